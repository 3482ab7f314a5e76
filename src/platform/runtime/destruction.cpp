#include "platform/runtime/destruction.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/wait.h"

namespace Qwyn {
namespace {

/// One of the two is set.
struct Doom {
    Ref<SceneObject> object;
    Ref<Component> component;
    Deadline deadline;
};

std::vector<Doom> doomed;

Deadline EndOfFrameAfter(float delay) {
    return Deadline({.point = WaitPoint::EndOfFrame, .frames = 0, .seconds = delay});
}

}  // namespace

void Destroy(SceneObject& object, float delay) {
    if (!object.OwningScene()) throw std::logic_error("an object of a template cannot be destroyed");
    doomed.push_back({object, {}, EndOfFrameAfter(delay)});
}

void Destroy(Component& component) { doomed.push_back({{}, component, EndOfFrameAfter(0)}); }

void Destruction::RunDue() {
    // What a teardown hook dooms is appended, and goes in this same pass.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        const Doom doom = doomed[i];
        if (!doom.deadline.IsDue(WaitPoint::EndOfFrame)) continue;
        if (doom.object) doom.object->DestroyNow();
        if (doom.component) doom.component->Object().Remove(*doom.component);
    }
    std::erase_if(doomed, [](const Doom& doom) { return !doom.object && !doom.component; });
}

}  // namespace Qwyn
