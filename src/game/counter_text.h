#pragma once

#include <cstdint>
#include <string>

class DxFormatNumber {
public:
    /// From 1,000 on three digits at most and a letter, rounded down: "999", "1K", "1.99K", "12.3M".
    static std::string FormatNumber(std::uint32_t n);
    /// A count below zero shows as 0: read as unsigned, -1 would show as "4.29B".
    static std::string FormatNumber(std::int32_t n);
};

/// What every counter of the game shows: "x" and the abbreviated count, 0 for one below zero.
std::string CounterText(std::int32_t count);
