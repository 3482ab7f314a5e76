#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/template.h"

class GameValue;
class Level;

/// The list of levels, and the player's saved place in it.
class PjLevelManager : public Qwyn::Asset {
public:
    static void Describe(Qwyn::Fields<PjLevelManager>& fields);

    /// Reads the saved place. Levels will be put under `parent`.
    void Init(Qwyn::SceneObject& parent);
    /// Instantiates the current level. Beyond the end of the list that is a random one, drawn anew at each call.
    Level& GetLevel() const;
    /// The number that the player sees: 1 for the first level.
    std::int32_t GetCurrentLevel() const;
    /// Moves on by one level, and saves the place and the diamonds of `value` in one write.
    void LevelComplete(const GameValue& value);

private:
    std::vector<Qwyn::Ref<Qwyn::Template>> levels;
    Qwyn::Ref<Qwyn::SceneObject> _parent;
    std::int32_t _currentLevel = 0;  ///< From 0. It keeps counting beyond the end of the list.
};
