/*
 * Queues objects with their deadlines in `Destroy` and destroys the due ones in `RunDue`. An
 * object queued twice goes once: its second entry then finds an empty reference.
 */
#include "platform/runtime/destruction.h"

#include <stdexcept>
#include <vector>

#include "platform/runtime/scene.h"
#include "platform/runtime/wait.h"

namespace Qwyn {
namespace {

struct Doom {
    Ref<SceneObject> object;
    Deadline deadline;
};

std::vector<Doom> doomed;

}  // namespace

void Destroy(SceneObject& object, float delay) {
    if (!object.OwningScene()) throw std::logic_error("an object of a template cannot be destroyed");
    doomed.push_back({object, Deadline({.point = WaitPoint::EndOfFrame, .frames = 0, .seconds = delay})});
}

void Destruction::RunDue() {
    // What a teardown hook dooms is appended, and goes in this same pass.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        // A copy, because a teardown hook may append to the list and so move its storage during
        // `DestroyNow`.
        const Doom doom = doomed[i];
        if (doom.object && doom.deadline.IsDue(WaitPoint::EndOfFrame)) doom.object->DestroyNow();
    }
    // Also drops entries whose object went another way, for instance with its parent.
    std::erase_if(doomed, [](const Doom& doom) { return !doom.object; });
}

}  // namespace Qwyn
