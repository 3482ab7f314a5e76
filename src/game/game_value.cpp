/*
 * Holds a count of diamonds, read from the save store on construction and written back only by the
 * two Save calls, and a count of dollars that stays in memory.
 */
#include "game/game_value.h"

#include <algorithm>

#include "platform/runtime/math.h"
#include "platform/storage/save_store.h"

using namespace Qwyn;

namespace {

constexpr std::string_view kDiamondKey = "Dx_Diamond";

}  // namespace

GameValue::GameValue() : _diamond(SaveStore::GetCount(kDiamondKey, 0)) {}

void GameValue::AddDiamond(std::int32_t count) { _diamond = SaturatingAdd(_diamond, count); }

void GameValue::AddDollar(std::int32_t count) { _dollar = SaturatingAdd(_dollar, count); }

// The division drops the remainder: 13 dollars make 2 diamonds, and the other 3 go with the reset.
// A negative sum makes 0, so converting never costs diamonds.
std::int32_t GameValue::ConvertDollars() {
    const std::int32_t diamonds = std::max(_dollar / kDollarsPerDiamond, 0);
    AddDiamond(diamonds);
    ResetDollar();
    return diamonds;
}

void GameValue::Save() const { SaveStore::SetInt(kDiamondKey, _diamond); }

void GameValue::Save(std::pair<std::string_view, std::int32_t> alongside) const {
    SaveStore::SetInts({{kDiamondKey, _diamond}, alongside});
}
