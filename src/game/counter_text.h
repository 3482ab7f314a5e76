#pragma once

#include <cstdint>
#include <string>

class DxFormatNumber {
public:
    /// From 1,000 on three digits at most and a letter, rounded down: "999", "1K", "1.99K", "12.3M".
    static std::string FormatNumber(std::uint32_t n);
};

/// What every counter of the game shows: "x" and the abbreviated count, which is read as unsigned.
std::string CounterText(std::int32_t count);
