/*
 * Keeps the player's place in a list of level templates and builds the level for it. Init comes
 * first, since it supplies the parent and the saved index that GetLevel uses. LevelComplete
 * advances the index, and the next GetLevel follows it.
 */
#include "game/level_manager.h"

#include <fmt/format.h>

#include "game/game_value.h"
#include "game/level.h"
#include "platform/content/fields.h"
#include "platform/motion/track.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/random.h"
#include "platform/storage/save_store.h"

using namespace Qwyn;

namespace {

constexpr std::string_view kLevelKey = "Pj_level";

/// Before the level is built along it, so that the error names the level.
void CheckTrack(const Template& level) {
    const float length = level.Original()->Require<Level>().spline->Length();
    if (length >= Level::kShortestTrack && length <= Track::kLongestTrack) return;
    const std::string problem = fmt::format("expected a track from {} to {} units long, and this one is {:g}",
                                            Level::kShortestTrack, Track::kLongestTrack, length);
    // A template with a place in a file reports the problem there; the error below names the level
    // for one that has none.
    if (const Json* file = level.FilePlace()) file->Fail(problem);
    throw ContentError(fmt::format("the level \"{}\": {}", level.Name(), problem));
}

}  // namespace

void PjLevelManager::Describe(Fields<PjLevelManager>& fields) {
    // GetLevel draws a random index from the size of this list, so it must not be empty.
    fields.Add("levels", &PjLevelManager::levels).Required().NotEmpty().NeedsOnRoot({Holding<Level>()});
}

void PjLevelManager::Init(SceneObject& parent) {
    _parent = parent;
    _currentLevel = SaveStore::GetCount(kLevelKey, 0);
}

Level& PjLevelManager::GetLevel() const {
    const auto current = static_cast<std::size_t>(_currentLevel);
    // With 10 levels, an index of 9 gives the last one, and 10 or more gives a random one.
    const std::size_t index = current < levels.size() ? current : Random::Index(levels.size());
    CheckTrack(*levels[index]);
    return levels[index]->Instantiate(_parent).Require<Level>();
}

std::int32_t PjLevelManager::GetCurrentLevel() const { return SaturatingAdd(_currentLevel, 1); }

void PjLevelManager::LevelComplete(const GameValue& value) {
    _currentLevel = SaturatingAdd(_currentLevel, 1);
    value.Save({kLevelKey, _currentLevel});
}
