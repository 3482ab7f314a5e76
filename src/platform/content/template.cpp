/*
 * Copies a template's dormant tree and puts the copy into a scene. TreeCopier walks the original
 * once to make every object and component, noting each pair of original and copy in one map, and
 * then lets each component's description copy the fields with that map at hand. Template::Copy
 * leaves the result unattached, while Instantiate hands it over to the scene.
 */
#include "platform/content/template.h"

#include <fmt/format.h>

#include "platform/content/types.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/scoped_count.h"

namespace Qwyn {
namespace {

/// Copies in two rounds: all objects and components first, so that the second finds every target of a reference.
class TreeCopier {
public:
    std::unique_ptr<SceneObject> Copy(const SceneObject& original) {
        auto root = std::make_unique<SceneObject>(original.Name());
        CopyShape(original, *root);
        for (const auto& [description, from, to] : _components) description->Copy(from, to, _copies);
        return root;
    }

private:
    // The pointers are untyped, so they come from dynamic_cast to void, which gives the address of
    // the complete object whatever base the component was reached through.
    struct ComponentCopy {
        const Description* description;
        const void* from;
        void* to;
    };

    void CopyShape(const SceneObject& original, SceneObject& copy) {
        copy.SetTag(original.Tag());
        copy.SetActive(original.ActiveSelf());
        copy.Pose().SetLocal(original.Pose().Local());
        _copies.Add(original, copy);
        _copies.Add(original.Pose(), copy.Pose());

        for (const auto& component : original.Components()) {
            const ContentType& type = Types::Of(*component);
            Component& added = type.addTo(copy);
            added.SetEnabled(component->Enabled());
            _copies.Add(*component, added);
            _components.push_back(
                {&type.describe(), dynamic_cast<const void*>(component.get()), dynamic_cast<void*>(&added)});
        }
        for (const auto& child : original.Children()) CopyShape(*child, SceneObject::Create(child->Name(), copy));
    }

    CopyMap _copies;
    std::vector<ComponentCopy> _components;
};

}  // namespace

std::unique_ptr<SceneObject> Template::Copy() const {
    if (!_root) throw NullReference(fmt::format("the template \"{}\" is empty", Name()));
    return TreeCopier().Copy(*_root);
}

SceneObject& Template::Instantiate(Ref<SceneObject> parent) const {
    // A copy whose hooks make another copy would otherwise overflow the stack.
    constexpr std::int32_t kDeepestChain = 12;
    // The count is shared by all templates, so two that create each other in turn form one chain.
    // Nested calls at depths 0 to 11 go through, and the thirteenth throws.
    static std::int32_t depth = 0;
    if (depth >= kDeepestChain) throw ContentError(fmt::format("the template \"{}\" makes copies without end", Name()));
    const ScopedCount nesting(depth);
    return SceneObject::Adopt(Copy(), parent);
}

}  // namespace Qwyn
