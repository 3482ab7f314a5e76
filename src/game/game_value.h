#pragma once

#include <cstdint>

/// The dollars of the current level, and the diamonds that earlier levels have paid.
class GameValue {
public:
    /// Reads the saved diamonds.
    GameValue();

    std::int32_t GetDiamond() const { return _diamond; }
    std::int32_t GetDollar() const { return _dollar; }
    void AddDiamond(std::int32_t count);
    void AddDollar(std::int32_t count);
    void ResetDollar() { _dollar = 0; }

    /// Stores the diamonds. Dollars last for one run only.
    void Save() const;

private:
    std::int32_t _diamond;
    std::int32_t _dollar = 0;
};
