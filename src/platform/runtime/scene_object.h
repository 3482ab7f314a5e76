#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/transform.h"

namespace Qwyn {

class Component;
class Scene;

/// What the frame loop has learnt about one class of component.
struct ComponentKind {
    std::uint8_t unusedHooks = 0;
};

/// A named node of a scene. It owns its components and its children.
///
/// A tree outside any scene is dormant: none of its hooks run. Templates are such trees.
class SceneObject final : public EngineObject {
public:
    /// Makes an active object under `parent`, or at the top level of the active scene.
    static SceneObject& Create(std::string name, Ref<SceneObject> parent = {});
    /// Hands a dormant tree to `parent`, or to the active scene. It keeps its local placement, and wakes.
    static SceneObject& Adopt(std::unique_ptr<SceneObject> tree, Ref<SceneObject> parent = {});

    /// The root of a dormant tree.
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    Transform& Pose() { return _transform; }
    const Transform& Pose() const { return _transform; }

    /// The object's own switch.
    bool ActiveSelf() const { return _activeSelf; }
    /// In a scene, and switched on together with all its parents.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    /// Empty at the top level of a scene.
    Ref<SceneObject> Parent() const;
    /// An empty parent means the top level of the object's scene. Becoming one's own descendant is an error.
    void SetParent(Ref<SceneObject> parent, bool keepWorldPose = true);
    /// Valid until the children change.
    std::span<const std::unique_ptr<SceneObject>> Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const;
    /// The first direct child of that name.
    Ref<SceneObject> FindChild(std::string_view name) const;
    /// The object at a path such as "Arm/Hand" or "../Label". "." and the empty path are this object.
    Ref<SceneObject> FindPath(std::string_view path);
    /// Moves the object among its siblings; an index beyond the last means last.
    void SetSiblingIndex(std::size_t index);
    /// Empty while dormant.
    Ref<Scene> OwningScene() const;

    /// On an active object the new component's `OnCreate` and `OnActivate` run inside this call.
    template <class T>
    T& Add() {
        return Add<T>([](T&) {});
    }
    /// `configure` sets the component's fields before any of its hooks runs.
    template <class T, class Configure>
    T& Add(Configure configure) {
        const auto component = std::make_shared<T>();
        Own(*component, _kind<T>);
        configure(*component);
        Attach(component);
        return *component;
    }

    /// The first component that is a `T`.
    template <class T>
    Ref<T> Get() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return {};
    }
    /// As `Get`, but a missing component is a `NullReference` that names this object and the class.
    template <class T>
    T& Require() const {
        if (const Ref<T> component = Get<T>()) return *component;
        ThrowMissing(typeid(T));
    }
    /// The first `T` on this object or on the nearest parent that has one.
    template <class T>
    Ref<T> GetInParents() const {
        const Ref<T> own = Get<T>();
        return own || !_parent ? own : _parent->GetInParents<T>();
    }
    /// Valid until the components change.
    std::span<const std::shared_ptr<Component>> Components() const { return _components; }

    /// Calls `visit` for this object and all below it, parents first. It must not change the hierarchy.
    template <class Visit>
    void ForEachInTree(Visit&& visit) {
        visit(*this);
        for (const auto& child : _children) child->ForEachInTree(visit);
    }

    /// Runs `OnTriggerEnter` of every component that the object has now.
    void NotifyTriggerEnter(SceneObject& other);

private:
    friend class Destruction;
    friend class Scene;
    friend class Transform;

    template <class T>
    static inline ComponentKind _kind;

    void Own(Component& component, ComponentKind& kind);
    void Attach(const std::shared_ptr<Component>& component);
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
    std::unique_ptr<SceneObject> Detach();
    void RefreshActivity();
    void PropagateActivity(std::vector<Ref<Component>>& affected);
    /// Runs the last hooks of the whole tree and destroys the children.
    void TearDown();
    void DestroyNow();

    Transform _transform{*this};
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  ///< Set only on the hidden root that holds a scene's top level.
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isDying = false;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    std::string _name;
    std::string _tag = "Untagged";
};

}  // namespace Qwyn
