/*
 * Keeps the tree of objects and works out which of them are active. A parent owns its children,
 * and the top level of a scene hangs below a hidden root, the one object that points to the scene.
 * A change of switch or parent ends in RefreshActivity, which first settles the flags of the whole
 * subtree and then runs hooks on a snapshot of the components concerned. Hooks may change the
 * tree, so code that runs after them must not rely on earlier positions or counts of children.
 */
#include "platform/runtime/scene_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/errors.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

/// A list of components that hooks cannot disturb. Lists are used again, so that a steady frame allocates nothing.
class Snapshot {
public:
    Snapshot() {
        if (_spare.empty()) return;
        components = std::move(_spare.back());
        _spare.pop_back();
    }
    ~Snapshot() {
        // Clearing drops the references but keeps the capacity, which is what the next snapshot
        // gains. Nested snapshots each hold a list of their own.
        components.clear();
        _spare.push_back(std::move(components));
    }

    std::vector<Ref<Component>> components;

private:
    static inline std::vector<std::vector<Ref<Component>>> _spare;
};

/// Searches from the back, where objects that come and go usually are.
auto PlaceAmong(std::vector<std::unique_ptr<SceneObject>>& siblings, const SceneObject& object) {
    const auto isObject = [&object](const auto& sibling) { return sibling.get() == &object; };
    // The base of a reverse iterator lies one past its element: for index 2 it is 3, and prev goes
    // back to 2. The object must be among the siblings, or this would step before the beginning.
    return std::prev(std::find_if(siblings.rbegin(), siblings.rend(), isObject).base());
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    return Adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> tree, Ref<SceneObject> parent) {
    SceneObject& owner = parent ? *parent : *Scenes::Active()._root;
    SceneObject& object = *owner._children.emplace_back(std::move(tree));
    object._parent = &owner;
    object._transform.Invalidate();
    object.RefreshActivity();
    return object;
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    _activeSelf = active;
    RefreshActivity();
}

Ref<SceneObject> SceneObject::Parent() const { return _parent && !_parent->_scene ? _parent : nullptr; }

void SceneObject::SetParent(Ref<SceneObject> parent, bool keepWorldPose) {
    if (!_parent) throw std::logic_error(fmt::format("\"{}\" is the root of a dormant tree", _name));
    // Without a parent the loop climbs to the topmost owner: the hidden root of the scene, or the
    // root of a dormant tree.
    SceneObject* owner = parent ? parent.Get() : _parent;
    while (!parent && owner->_parent) owner = owner->_parent;
    if (owner == _parent) return;
    // The walk begins at the new owner itself, so an object cannot become its own parent either.
    // It throws before anything has changed.
    for (const SceneObject* above = owner; above; above = above->_parent) {
        if (above == this) throw std::invalid_argument(fmt::format("\"{}\" cannot become its own descendant", _name));
    }

    // Both placements are read while the old parent still applies; after the move they could no
    // longer be worked out.
    const Placement world = _transform.World();
    const Placement worldBeforeStep = _transform.WorldBeforeStep();
    // Detach looks in the old parent's list, so `_parent` may change only after it.
    owner->_children.push_back(Detach());
    _parent = owner;
    _transform.Invalidate();
    if (keepWorldPose) _transform.Restore(world, worldBeforeStep);
    RefreshActivity();
}

SceneObject& SceneObject::Child(std::size_t index) const {
    if (index >= _children.size()) throw ArgumentOutOfRange(fmt::format("the child index of \"{}\"", _name), index);
    return *_children[index];
}

Ref<SceneObject> SceneObject::FindChild(std::string_view name) const {
    const auto child = std::ranges::find(_children, name, &SceneObject::_name);
    return child == _children.end() ? nullptr : child->get();
}

Ref<SceneObject> SceneObject::FindPath(std::string_view path) {
    if (path.empty()) return this;
    const std::string_view name = path.substr(0, path.find('/'));
    const Ref<SceneObject> next = name == "." ? this : name == ".." ? Parent() : FindChild(name);
    // For "../Label" the first call goes to the parent with "Label" left. There the name is 5
    // long, min(6, 5) leaves an empty path, and the empty path ends the search at that child.
    return next ? next->FindPath(path.substr(std::min(name.size() + 1, path.size()))) : nullptr;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    auto self = Detach();
    // The index counts the siblings without this object: in A, B, C, D, moving A to 2 gives B, C,
    // A, D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), std::move(self));
}

Ref<Scene> SceneObject::OwningScene() const { return _parent ? _parent->OwningScene() : _scene; }

void SceneObject::NotifyTriggerEnter(SceneObject& other) {
    // Components go only with their object, so the count is all the snapshot that is needed.
    for (std::size_t i = 0, count = _components.size(); i < count; ++i) Hooks::TriggerEnter(*_components[i], other);
}

void SceneObject::Own(Component& component, ComponentKind& kind) {
    component._object = this;
    component._kind = &kind;
}

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
    _components.push_back(component);
    if (_activeInHierarchy) Hooks::Synchronise(*component);
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
    throw NullReference(fmt::format("\"{}\" has no {}", _name, FullTypeName(type)));
}

// Hands over the ownership but leaves `_parent` as it was. The object dies with the result unless
// the caller stores it.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = PlaceAmong(_parent->_children, *this);
    std::unique_ptr<SceneObject> self = std::move(*place);
    _parent->_children.erase(place);
    return self;
}

void SceneObject::RefreshActivity() {
    Snapshot affected;
    PropagateActivity(affected.components);
    Hooks::Synchronise(affected.components);
}

void SceneObject::PropagateActivity(std::vector<Ref<Component>>& affected) {
    // A root without a scene is never active, which is what keeps a dormant tree dormant.
    const bool active = _activeSelf && !_isDying && (_parent ? _parent->_activeInHierarchy : _scene != nullptr);
    // The children depend on this object only through this flag, so if it stays the same, nothing
    // below needs a visit.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    for (const auto& component : _components) affected.emplace_back(*component);
    for (const auto& child : _children) child->PropagateActivity(affected);
}

void SceneObject::TearDown() {
    // Set first, so that the whole tree is switched off before any component is torn down, and a
    // hook that calls SetActive(true) cannot wake it again.
    _isDying = true;
    RefreshActivity();
    // Hooks may add, move and rescue objects meanwhile, so nothing is taken for granted between two of them.
    for (std::size_t i = 0; i < _components.size(); ++i) Hooks::TearDown(*_components[i]);
    while (!_children.empty()) _children.back()->DestroyNow();
}

void SceneObject::DestroyNow() {
    TearDown();
    // The returned owner is dropped at once, which deletes this object; nothing may touch it after
    // this line.
    Detach();
}

}  // namespace Qwyn
