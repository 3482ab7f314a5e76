#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace Qwyn {

enum class LoadSceneMode : std::int32_t { Single, Additive };

/// A set of objects that are loaded and unloaded together.
class Scene final : public EngineObject {
public:
    static constexpr std::string_view kExtension = ".json";

    /// The children of the dormant `tree` become the top level. They stay dormant until the scene is opened.
    Scene(std::string name, std::string path, std::unique_ptr<SceneObject> tree);

    const std::string& Name() const { return _name; }
    /// Such as "Assets/scenes/Game.json"; empty for a scene without a file.
    const std::string& Path() const { return _path; }
    /// Valid until the top level changes.
    std::span<const std::unique_ptr<SceneObject>> TopLevel() const { return _root->Children(); }

private:
    friend class SceneObject;
    friend class Scenes;

    void Wake();
    void TearDown() { _root->TearDown(); }

    std::string _name;
    std::string _path;
    std::unique_ptr<SceneObject> _root;
};

/// The open scenes. Loads and unloads finish at the beginning of the next frame, in the order asked for.
class Scenes {
public:
    /// Builds the scene of that name or path. Throws `ContentError` when there is none, or its file is wrong.
    using Source = std::function<std::unique_ptr<Scene>(const std::string& name)>;
    static void SetSource(Source source);

    /// `name` is the scene's name, or its path without the extension, whole or without the leading "Assets/".
    static void LoadAdditively(std::string name);
    /// Unloads the first open scene of that name, if there is one by then.
    static void Unload(std::string name);

    static std::size_t Count();
    static Scene& At(std::size_t index);
    /// The first open scene of that name.
    static Ref<Scene> Find(std::string_view name);

    /// The scene that receives new top-level objects. Before the first scene opens it is the one that is never
    /// unloaded.
    static Scene& Active();
    static void SetActive(Scene& scene);

    /// Moves the object to the top level of the scene that is never unloaded, which does not count as open.
    static void KeepAcrossScenes(SceneObject& object);

    /// Visits every object, those that are kept across scenes first. `visit` must not change the hierarchy.
    static void ForEachObject(const std::function<void(SceneObject&)>& visit);
    /// The first object of that name that is active in the hierarchy.
    static Ref<SceneObject> FindObject(std::string_view name);
    /// The first `T` on an object that is active in the hierarchy.
    template <class T>
    static Ref<T> FindComponent() {
        Ref<T> found;
        ForEachObject([&found](SceneObject& object) {
            if (!found && object.ActiveInHierarchy()) found = object.Get<T>();
        });
        return found;
    }

    /// Raised after the scene's create and activate hooks, and before its start hooks.
    static inline Event<Ref<Scene>, LoadSceneMode> Loaded;
    /// Raised, after the error has been logged, with the text that was given to `LoadAdditively`.
    static inline Event<std::string> LoadFailed;
    /// Raised when the scene's objects are gone. The scene itself lives until the handlers have returned.
    static inline Event<Ref<Scene>> Unloaded;
    /// The previous scene, empty for the first, and the new one.
    static inline Event<Ref<Scene>, Ref<Scene>> ActiveChanged;

private:
    friend class Engine;
    friend class FrameLoop;

    static Scene& Kept();
    static void OpenFirst();
    static void Open(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    static void FinishLoad(const std::string& name);
    static void FinishUnload(const std::string& name);
    static void FinishRequests();
    static void CloseAll();
};

}  // namespace Qwyn
