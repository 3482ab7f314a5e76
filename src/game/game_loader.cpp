/*
 * Registers a start hook with the boot loader; the hook leads to Load, which either restores the
 * editor's scenes or swaps the game scene. The swap is a chain of callbacks: the loading scene
 * comes in and turns active, an open game scene goes, the first listed one comes in and turns
 * active, and the loading scene goes last. The caller's callback is handed to that last step, so
 * it depends on all the earlier ones getting through.
 */
#include "game/game_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "boot/game_core.h"
#include "boot/game_settings.h"
#include "boot/loader.h"
#include "boot/scene_manager.h"
#include "game/game_manager.h"
#include "platform/runtime/errors.h"

using namespace Qwyn;

namespace {

using Callback = PjGameLoader::Callback;

const std::vector<std::string>& GameScenes() { return QwynGameSettings::Values().GameScenes(); }

/// Whether some object of the scene holds the game manager, which brings the lobby.
bool HoldsTheGame(const Scene& scene) {
    bool holds = false;
    for (const auto& object : scene.TopLevel()) {
        // The walk goes on after a find; `holds ||` keeps a later object without the manager from
        // resetting the result.
        object->ForEachInTree([&holds](const SceneObject& each) { holds = holds || each.Get<PjGameManager>(); });
    }
    return holds;
}

bool IsListed(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

void UnloadOpenGameScene(const Callback& then) {
    for (std::size_t index = 0; index < Scenes::Count(); ++index) {
        // Only the first match is unloaded, and the return keeps `then` from running a second time
        // below.
        if (IsListed(GameScenes(), Scenes::At(index).Name())) return QwynSceneManager::Unload(Scenes::At(index), then);
    }
    then();
}

void EnterGameScene(const Callback& callback) {
    const auto onLoaded = [callback](Scene& game) {
        // Before the scene is made active: the loading window stays over it, with the error.
        if (!HoldsTheGame(game)) {
            QwynGameSettings::Values().FailAtGameScenes(
                fmt::format("expected a scene that holds a PjGameManager, and \"{}\" holds none", game.Name()));
        }
        Scenes::SetActive(game);
        QwynSceneManager::Unload(PjGameLoader::dmLoadingBetweenLevelsScene, callback);
    };
    QwynSceneManager::LoadAdditively(GameScenes().front(), onLoaded, false);
}

/// Loads the scenes that were open in the editor beside the active one, which is there already.
void LoadAdditionalScenes(const Callback& then) {
    std::vector<std::string> names = QwynGameCore::AdditionalScenesInEditor;
    std::erase(names, QwynGameCore::ActiveSceneNameInEditor);
    // With nothing to load, no callback would ever count down to zero, so `then` has to run here.
    if (names.empty()) return then();

    // The count is shared because copies of this callback must all lower the same number; with
    // three names, the third load to finish runs `then`.
    const auto onLoaded = [then, missing = std::make_shared<std::size_t>(names.size())](Scene& scene) {
        PjGameLoader::Log("Editor recover:" + scene.Name() + " - loaded");
        if (--*missing == 0) then();
    };
    for (const std::string& name : names) QwynSceneManager::LoadAdditively(name, onLoaded, false);
}

}  // namespace

void PjGameLoader::SubsystemRegistration() {
    Log("SubsystemRegistration");
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add([] {
        Log("Starting...");
        InstantiateSingleton(true);
        // The hook goes through Instance(), so it is set only after the singleton has been
        // created.
        QwynLoader::GameStartActionAfterLoadCores = GameStartActionAfterLoadCores;
        Log("Started");
    });
}

void PjGameLoader::GameStartActionAfterLoadCores(Callback callback) { Instance()->Load(std::move(callback)); }

void PjGameLoader::Load(Callback callback) {
    if (QwynGameCore::isEditorStart) return RestoreEditorScenes(std::move(callback));
    LoadCurrentLevel(std::move(callback));
}

void PjGameLoader::LoadingLevel(std::int32_t /*level*/, Callback callback) {
    const auto onLoaded = [callback = std::move(callback)](Scene& between) {
        Scenes::SetActive(between);
        UnloadOpenGameScene([callback] { EnterGameScene(callback); });
    };
    QwynSceneManager::LoadAdditively(dmLoadingBetweenLevelsScene, onLoaded, false);
}

std::string PjGameLoader::GetSceneForLevelId(std::int32_t level) const {
    if (level < 1) throw ArgumentOutOfRange("level", level);
    // With three scenes, level 1 gives index 0 and level 4 gives 3 % 3 = 0 again. The list must
    // not be empty, as its size is the divisor.
    return GameScenes()[static_cast<std::size_t>(level - 1) % GameScenes().size()];
}

void PjGameLoader::Log(std::string_view message) { QwynLog::Log("PjGameLoader", message); }

void PjGameLoader::RestoreEditorScenes(Callback callback) {
    const std::string& name = QwynGameCore::ActiveSceneNameInEditor;
    // An active scene that is among the additional ones or is a game scene stays; after any other,
    // the normal level load follows once the editor's scenes are back.
    const bool staysActive = IsListed(QwynGameCore::AdditionalScenesInEditor, name) || IsListed(GameScenes(), name);

    const auto onLoaded = [self = Ref(*this), staysActive, callback = std::move(callback)](Scene& scene) {
        Scenes::SetActive(scene);
        Log(scene.Name() + " - loaded");
        LoadAdditionalScenes([self, staysActive, callback, active = Ref(scene)] {
            if (!staysActive) return self->LoadCurrentLevel(callback);
            Scenes::SetActive(*active);
            if (callback) callback();
        });
    };
    QwynSceneManager::LoadAdditively(name, onLoaded, true);
}
