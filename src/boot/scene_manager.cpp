/*
 * Loads and unloads scenes by name and calls back when each is done. Requests wait in two maps
 * keyed by the requested name, and an entry there, even without callbacks, means that the
 * operation is under way. The engine's scene events, which Init connects, take the entries out
 * again and answer them.
 */
#include "boot/scene_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/log.h"

namespace Qwyn {
namespace {

/// Whether `request` is the scene's path without its extension, whole or without the leading "Assets/".
bool NamesPathOf(std::string_view request, const Scene& scene) {
    const std::string file = fmt::format("{}{}", request, Scene::kExtension);
    return scene.Path() == file || scene.Path() == "Assets/" + file;
}

}  // namespace

void QwynSceneManager::Init() {
    static bool isListening = false;
    // Each load and unload calls Init, and the exchange lets only the first call subscribe;
    // otherwise every event would be handled several times.
    if (!std::exchange(isListening, true)) {
        Scenes::Loaded.Subscribe(AdditiveSceneLoaded);
        // Drops the waiting callbacks uncalled. If the entry stayed, a later request for the scene
        // would join it and never start a load.
        Scenes::LoadFailed.Subscribe([](const std::string& sceneName) { LoadSceneRequests.erase(sceneName); });
        Scenes::Unloaded.Subscribe(SceneUnloadComplete);
        Scenes::ActiveChanged.Subscribe(SceneManagerOnactiveSceneChanged);
    }
    Log("init");
}

void QwynSceneManager::LoadAdditively(const std::string& sceneName, LoadCallback callback, bool notLoadIfLoaded) {
    Init();
    if (const Ref<Scene> open = GetSceneIfOpen(sceneName); open && notLoadIfLoaded) {
        if (callback) callback(*open);
        return;
    }
    // A second request for a name that is still loading adds its callback to the first one, and
    // only the first starts the load.
    const auto [request, isNew] = LoadSceneRequests.try_emplace(sceneName);
    if (callback) request->second.push_back(std::move(callback));
    if (isNew) Scenes::LoadAdditively(sceneName);
}

void QwynSceneManager::Unload(const std::string& sceneName, UnloadCallback callback) {
    Init();
    if (!UnloadSceneCallbacks.contains(sceneName)) {
        const auto listed = std::ranges::find_if(
            _additiveScenes, [&sceneName](const Ref<Scene>& scene) { return scene && scene->Name() == sceneName; });
        if (listed != _additiveScenes.end()) _additiveScenes.erase(listed);

        // Nothing is open to unload, so the callback runs before this call returns.
        if (!GetSceneIfOpen(sceneName)) {
            if (callback) callback();
            return;
        }
        Scenes::Unload(sceneName);
    }
    // Entered after the unload was asked for, so a throw there leaves no entry that later calls
    // would wait on.
    std::vector<UnloadCallback>& callbacks = UnloadSceneCallbacks[sceneName];
    if (callback) callbacks.push_back(std::move(callback));
}

void QwynSceneManager::Unload(const Scene& scene, UnloadCallback callback) {
    Unload(scene.Name(), std::move(callback));
}

void QwynSceneManager::Log(std::string_view message) { QwynLog::Log("blue", "[qwyn] SceneManager", message); }

void QwynSceneManager::AdditiveSceneLoaded(Ref<Scene> scene, LoadSceneMode mode) {
    _additiveScenes.push_back(scene);
    SceneLoadCompleted.Raise(scene->Name(), mode);

    auto request = LoadSceneRequests.find(scene->Name());
    if (request == LoadSceneRequests.end()) {
        // The scene reports its name, but the request may have used its path, so paths are tried
        // when the name finds nothing.
        request = std::ranges::find_if(LoadSceneRequests,
                                       [&scene](const auto& entry) { return NamesPathOf(entry.first, *scene); });
    }
    if (request == LoadSceneRequests.end()) return;

    // Taken out first: a callback may fail, or ask for the same scene again.
    const auto answered = LoadSceneRequests.extract(request);
    for (const LoadCallback& callback : answered.mapped()) callback(*scene);
}

void QwynSceneManager::SceneUnloadComplete(Ref<Scene> scene) {
    SceneUnloadCompleted.Raise(scene->Name());
    // The handle is empty when nobody asked for this unload. Taking the entry out first lets a
    // callback ask for the same scene again.
    if (const auto answered = UnloadSceneCallbacks.extract(scene->Name())) {
        for (const UnloadCallback& callback : answered.mapped()) callback();
    }
}

void QwynSceneManager::SceneManagerOnactiveSceneChanged(Ref<Scene> previous, Ref<Scene> next) {
    Log(fmt::format("Change:{} to:{}", previous ? previous->Name() : "", next->Name()));
    ActiveSceneChanged.Raise(previous, next);
}

}  // namespace Qwyn
