#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/singleton.h"

/// The game's entry into boot: it swaps the game scene in and tells the loader when that scene is active.
/// Levels are not scenes but templates, which the game manager instantiates.
class PjGameLoader final : public Qwyn::QwynSingleton<PjGameLoader> {
public:
    /// May be empty. It is never called when a scene fails to load.
    using Callback = std::function<void()>;

    /// Active while no game scene is.
    static constexpr const char* dmLoadingBetweenLevelsScene = "PjGameLoaderScene";

    static void SubsystemRegistration();
    static void GameStartActionAfterLoadCores(Callback callback);

    /// Loads the game scene; after a start from an editor, the scenes that were open there.
    void Load(Callback callback);
    void LoadCurrentLevel(Callback callback) { LoadingLevel(CurrenUserGameLevel(), std::move(callback)); }
    /// Replaces the first open game scene, if there is one, by the first that the settings list, whatever the level.
    void LoadingLevel(std::int32_t level, Callback callback);

    std::int32_t CurrenUserGameLevel() const { return 0; }
    /// Levels count from 1 and go round the game scenes.
    std::string GetSceneForLevelId(std::int32_t level) const;

    static void Log(std::string_view message);

private:
    void RestoreEditorScenes(Callback callback);
};
