/*
 * Moves components through creation, activation, start, updates and teardown, and calls their
 * hooks under guards. `Synchronise` compares what a component should be with its flags and calls
 * what the difference asks for. A newly active component waits in `pendingStarts` until
 * `RunStarts` enrols it in the update passes, which `Run` then walks. Flags change before the
 * matching hook is called, because a hook may switch or destroy components and so re-enter this
 * code.
 */
#include "platform/runtime/hooks.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/log.h"
#include "platform/runtime/prefetch.h"
#include "platform/runtime/scene.h"

namespace Qwyn {
namespace {

constexpr std::array kPasses = {Pass::FixedUpdate, Pass::Update, Pass::LateUpdate, Pass::Gui};

/// Ends a chain of objects that each make the next when they start, which would otherwise never leave the frame.
constexpr std::int32_t kMostStartRounds = 16;

/// The started components that take part in one pass. One that has since become inactive leaves at the next pass.
struct Enrolment {
    std::vector<Ref<Component>> components;
    // Set by `Enrol` and cleared by `Run`, so a list is sorted only after something joined it.
    bool hasNewcomers = false;
};

std::array<Enrolment, kPasses.size()> enrolments;
// May hold a component twice, if it was switched off and on again before its start; `RunStarts`
// skips the second entry.
std::vector<Ref<Component>> pendingStarts;

constexpr std::uint8_t Bit(Pass pass) { return 1 << static_cast<int>(pass); }

Enrolment& EnrolmentOf(Pass pass) { return enrolments[static_cast<std::size_t>(pass)]; }

}  // namespace

// Reorders the caller's span. Each reference is tested in its turn, as an earlier component's hook
// may have destroyed a later one.
void Hooks::Synchronise(std::span<Ref<Component>> components) {
    SortByExecutionOrder(components);
    for (const Ref<Component>& component : components) {
        if (component) Synchronise(*component);
    }
}

void Hooks::Synchronise(Component& component) {
    // Evaluated afresh at each use, because `OnCreate` may deactivate or destroy the object.
    // `_isDying` is tested first: after a teardown `Object()` would throw.
    const auto isAwake = [&component] { return !component._isDying && component.Object().ActiveInHierarchy(); };
    if (isAwake() && !component._isCreated) {
        component._isCreated = true;
        Guarded([&component] { component.OnCreate(); });
    }
    if (!isAwake()) component.StopAllRoutines();

    const bool isActive = isAwake() && component._enabled;
    if (isActive == component._isActive) return;
    component._isActive = isActive;
    if (!isActive) return Guarded([&component] { component.OnDeactivate(); });

    // A component that has started before goes straight back to its passes, as `OnStart` runs only
    // once.
    if (component._isStarted) {
        Enrol(component);
    } else {
        pendingStarts.emplace_back(component);
    }
    Guarded([&component] { component.OnActivate(); });
}

void Hooks::TearDown(Component& component) {
    component._isDying = true;
    // With `_isDying` set, this can only switch off: it stops the routines and, if the component
    // was active, calls `OnDeactivate`.
    Synchronise(component);
    if (component._isCreated) Guarded([&component] { component.OnTeardown(); });
    // Again, for routines that the last hooks started. The object reference is cleared only
    // afterwards, so those hooks could still use it.
    component.StopAllRoutines();
    component._object = nullptr;
    component.MarkDestroyed();
}

void Hooks::RunStarts() {
    // What a start hook activates starts in the same frame, after those that were waiting.
    static std::vector<Ref<Component>> batch;
    for (std::int32_t round = 0; !pendingStarts.empty(); ++round) {
        batch.clear();
        batch.swap(pendingStarts);
        // Rounds 0 to 15 run their batches; a seventeenth batch is taken off the list and reported
        // instead of started.
        if (round == kMostStartRounds) {
            const ContentError endless("start hooks keep making objects whose start hooks make more");
            return EngineLog::Unhandled(std::make_exception_ptr(endless));
        }
        SortByExecutionOrder(batch);
        for (const Ref<Component>& component : batch) {
            // A component that was switched off while waiting is passed over unstarted, so its
            // next activation queues it again.
            if (!component || !component->_isActive || component->_isStarted) continue;
            component->_isStarted = true;
            Enrol(*component);
            Guarded([&component] { component->OnStart(); });
        }
    }
}

void Hooks::Run(Pass pass) {
    static constexpr std::array kHooks = {&Component::OnFixedUpdate, &Component::OnUpdate, &Component::OnLateUpdate,
                                          &Component::OnGui};
    const auto hook = kHooks[static_cast<std::size_t>(pass)];
    auto& [components, hasNewcomers] = EnrolmentOf(pass);
    if (std::exchange(hasNewcomers, false)) SortByExecutionOrder(components);

    // Compacts the list while walking it: components that stay move down to `kept`. Of 5 entries
    // with one dropped, `kept` ends at 4 and only index 4 is erased. Components enrolled by a hook
    // are appended from index 5 on, survive the erase and first run in the next pass of this kind.
    std::size_t kept = 0;
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        PrefetchAhead(i, count, [list = components.data()](std::size_t index) { return list[index].Get(); });
        Component* component = components[i].Get();
        if (!component) continue;
        if (!component->_isActive || (component->_kind->unusedHooks & Bit(pass))) {
            // Without its bit the component can be enrolled again. One that was off only between
            // two passes keeps its bit and its place, so it never stands in a list twice.
            component->_enrolledHooks &= ~Bit(pass);
            continue;
        }
        components[kept++] = components[i];
        GuardedEachFrame([component, hook] { (component->*hook)(); });
    }
    components.erase(components.begin() + static_cast<std::ptrdiff_t>(kept),
                     components.begin() + static_cast<std::ptrdiff_t>(count));
}

// Noted on the kind, so one call of the base version frees all components of that kind from the
// pass.
void Hooks::NoteUnused(Component& component, Pass pass) { component._kind->unusedHooks |= Bit(pass); }

void Hooks::TriggerEnter(Component& component, SceneObject& other) {
    // Asks only that the component has been created, so a disabled one is told as well.
    if (component._isCreated) Guarded([&] { component.OnTriggerEnter(other); });
}

// Reaches the created components of active objects, enabled or not. The snapshot lets hooks add or
// destroy objects meanwhile; what is destroyed before its turn is skipped.
template <class Hook>
void Hooks::Broadcast(Hook hook) {
    std::vector<Ref<Component>> snapshot;
    Scenes::ForEachObject([&snapshot](SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (const auto& component : object.Components()) snapshot.emplace_back(*component);
    });
    SortByExecutionOrder(snapshot);
    for (const Ref<Component>& component : snapshot) {
        if (component && component->_isCreated) Guarded([&] { hook(*component); });
    }
}

void Hooks::Pause(bool paused) {
    Broadcast([paused](Component& component) { component.OnPause(paused); });
}

void Hooks::Quit() {
    Broadcast([](Component& component) { component.OnQuit(); });
}

void Hooks::SortByExecutionOrder(std::span<Ref<Component>> components) {
    // An insertion sort: it is stable, allocates nothing, and nearly every component has the default order.
    // The last of the sorted part has its highest order, so each component is asked once on the common path.
    const auto order = [](const Ref<Component>& component) {
        const Component* target = component.Get();
        return target ? target->ExecutionOrder() : 0;
    };
    std::int32_t highest = 0;
    for (auto next = components.begin(); next != components.end(); ++next) {
        const std::int32_t current = order(*next);
        if (next == components.begin() || highest <= current) {
            highest = current;
            continue;
        }
        // Moves the component in front of the first one with a higher order, and so behind its
        // equals. For orders 0, 10, 0 the last goes between the other two, and `highest` stays 10.
        std::rotate(std::ranges::upper_bound(components.begin(), next, current, {}, order), next, next + 1);
    }
}

void Hooks::Enrol(Component& component) {
    for (const Pass pass : kPasses) {
        if ((component._enrolledHooks | component._kind->unusedHooks) & Bit(pass)) continue;
        component._enrolledHooks |= Bit(pass);
        EnrolmentOf(pass).components.emplace_back(component);
        EnrolmentOf(pass).hasNewcomers = true;
    }
}

}  // namespace Qwyn
