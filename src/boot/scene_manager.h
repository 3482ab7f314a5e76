#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/event.h"
#include "platform/runtime/scene.h"

namespace Qwyn {

/// Loads and unloads scenes additively by name. Requests for one scene that overlap share one load or unload, and
/// their callbacks, which may be empty, run in the order of the requests.
class QwynSceneManager {
public:
    using LoadCallback = std::function<void(Scene&)>;
    using UnloadCallback = std::function<void()>;

    /// Starts listening to the engine's scene events.
    static void Init();

    /// `sceneName` may also be the scene's path without its extension. An open scene is loaded once more, unless
    /// `notLoadIfLoaded` is set. When there is no such scene an error is logged and the callback never runs.
    static void LoadAdditively(const std::string& sceneName, LoadCallback callback, bool notLoadIfLoaded);
    /// For a scene that is not open the callback runs at once.
    static void Unload(const std::string& sceneName, UnloadCallback callback = {});
    static void Unload(const Scene& scene, UnloadCallback callback = {});

    static Ref<Scene> GetSceneIfOpen(std::string_view sceneName) { return Scenes::Find(sceneName); }
    /// Every scene that has been reported loaded, until its unload is requested here.
    static const std::vector<Ref<Scene>>& AdditiveScenes() { return _additiveScenes; }

    static void Log(std::string_view message);

    // Raised for every scene, whoever asked for it.
    static inline Event<std::string, LoadSceneMode> SceneLoadCompleted;
    static inline Event<std::string> SceneUnloadCompleted;
    static inline Event<Ref<Scene>, Ref<Scene>> ActiveSceneChanged;

private:
    static void AdditiveSceneLoaded(Ref<Scene> scene, LoadSceneMode mode);
    static void SceneUnloadComplete(Ref<Scene> scene);
    static void SceneManagerOnactiveSceneChanged(Ref<Scene> previous, Ref<Scene> next);

    static inline std::vector<Ref<Scene>> _additiveScenes;
    static inline std::map<std::string, std::vector<LoadCallback>> LoadSceneRequests;
    static inline std::map<std::string, std::vector<UnloadCallback>> UnloadSceneCallbacks;
};

}  // namespace Qwyn
