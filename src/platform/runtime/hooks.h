#pragma once

#include <cstdint>
#include <span>

#include "platform/runtime/component.h"

namespace Qwyn {

/// The hooks that the frame loop calls again and again.
enum class Pass : std::int32_t { FixedUpdate, Update, LateUpdate, Gui };

/// The runtime's way of calling components: it alone knows when a hook is due, and guards every call.
class Hooks {
public:
    /// Runs the create, activate or deactivate hooks that the components owe after a change of activity.
    static void Synchronise(std::span<Ref<Component>> components);
    static void Synchronise(Component& component);
    /// Runs the last hooks, after which every `Ref` to the component tests false.
    static void TearDown(Component& component);

    static void RunStarts();
    static void Run(Pass pass);
    /// The component's class does not override the hook of this pass.
    static void NoteUnused(Component& component, Pass pass);

    static void TriggerEnter(Component& component, SceneObject& other);
    static void Pause(bool paused);
    static void Quit();

private:
    static void SortByExecutionOrder(std::span<Ref<Component>> components);
    static void Enrol(Component& component);
    /// Calls `hook` for each created component on an active object, from a snapshot.
    template <class Hook>
    static void Broadcast(Hook hook);
};

}  // namespace Qwyn
