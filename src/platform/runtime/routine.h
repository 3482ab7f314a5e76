#pragma once

#include <coroutine>
#include <memory>

#include "platform/runtime/ref.h"
#include "platform/runtime/wait.h"

namespace Qwyn {

class Component;

/// A coroutine that runs on a component. It does nothing until `Component::StartRoutine` runs its first step, and it
/// stops when the component is destroyed or its object is deactivated. Take arguments by value, and never make a
/// capturing lambda a coroutine.
///
/// A routine can `co_await` another, which then runs to its end first and hands on its failure. A failure that leaves
/// the outermost routine is logged as unhandled. Copies are handles to the same routine.
class Routine {
    struct State;

public:
    class promise_type {
    public:
        template <class... Arguments>
        explicit promise_type(Arguments&... arguments) : _pin(arguments...) {}

        Routine get_return_object();
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception();
        void Suspend(const Wait& wait);

    private:
        friend class Routine;

        Detail::SelfPin _pin;
        State* _state = nullptr;
    };

    /// A routine that has already ended.
    Routine() = default;

    /// Started, and neither ended nor stopped.
    bool IsRunning() const;
    bool IsRunningOn(const Component& host) const;
    /// A routine that stops itself goes on to its next wait and ends there.
    void Stop() const;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<promise_type> outer) const;
    void await_resume() const;

private:
    friend class Component;
    friend class FrameLoop;

    void StartOn(Component& host) const;
    static void StopAllOn(const Component& host);
    static void ResumeDue(WaitPoint point);

    std::shared_ptr<State> _state;
};

}  // namespace Qwyn
