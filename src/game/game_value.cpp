#include "game/game_value.h"

#include "platform/runtime/math.h"
#include "platform/storage/save_store.h"

using namespace Qwyn;

namespace {

constexpr std::string_view kDiamondKey = "Dx_Diamond";

}  // namespace

GameValue::GameValue() : _diamond(SaveStore::GetInt(kDiamondKey, 0)) {}

void GameValue::AddDiamond(std::int32_t count) { _diamond = SaturatingAdd(_diamond, count); }

void GameValue::AddDollar(std::int32_t count) { _dollar = SaturatingAdd(_dollar, count); }

void GameValue::Save() const { SaveStore::SetInt(kDiamondKey, _diamond); }
