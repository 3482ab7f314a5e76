#include "game/level_manager.h"

#include "game/game_value.h"
#include "game/level.h"
#include "platform/content/fields.h"
#include "platform/runtime/random.h"
#include "platform/storage/save_store.h"

using namespace Qwyn;

namespace {

constexpr std::string_view kLevelKey = "Pj_level";

}  // namespace

void PjLevelManager::Describe(Fields<PjLevelManager>& fields) {
    fields.Add("levels", &PjLevelManager::levels).Required().NotEmpty().NeedsOnRoot({Holding<Level>()});
}

void PjLevelManager::Init(SceneObject& parent) {
    _parent = parent;
    _currentLevel = SaveStore::GetCount(kLevelKey, 0);
}

Level& PjLevelManager::GetLevel() const {
    const auto current = static_cast<std::size_t>(_currentLevel);
    const std::size_t index = current < levels.size() ? current : Random::Index(levels.size());
    return levels[index]->Instantiate(_parent).Require<Level>();
}

std::int32_t PjLevelManager::GetCurrentLevel() const { return SaturatingAdd(_currentLevel, 1); }

void PjLevelManager::LevelComplete(const GameValue& value) {
    _currentLevel = SaturatingAdd(_currentLevel, 1);
    value.Save({kLevelKey, _currentLevel});
}
