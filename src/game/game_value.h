#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

/// The dollars of the current level, and the diamonds that earlier levels have paid.
class GameValue {
public:
    static constexpr std::int32_t kDollarsPerDiamond = 5;

    /// Reads the saved diamonds.
    GameValue();

    std::int32_t GetDiamond() const { return _diamond; }
    std::int32_t GetDollar() const { return _dollar; }
    void AddDiamond(std::int32_t count);
    void AddDollar(std::int32_t count);
    void ResetDollar() { _dollar = 0; }
    /// Pays the dollars in diamonds, one for every five, and returns the diamonds that they made.
    std::int32_t ConvertDollars();

    /// Stores the diamonds. Dollars last for one run only.
    void Save() const;
    /// Stores the diamonds and another value in one write.
    void Save(std::pair<std::string_view, std::int32_t> alongside) const;

private:
    std::int32_t _diamond;
    std::int32_t _dollar = 0;
};
