#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "platform/runtime/ref.h"
#include "platform/runtime/wait.h"

namespace Qwyn {

/// A coroutine on the frame loop. It starts at once and goes on when its component is gone: a member task keeps the
/// memory of `this`, while every `Ref` to it already tests false. Take arguments by value, and never make a capturing
/// lambda a coroutine.
///
/// `co_await` a task to wait for it and receive its failure, or drop it to start and forget. A failure that nobody
/// received is logged as unhandled once the last copy of the task is gone.
class Task {
    struct Outcome;

public:
    class promise_type {
    public:
        template <class... Arguments>
        explicit promise_type(Arguments&... arguments) : _pin(arguments...) {}

        Task get_return_object();
        std::suspend_never initial_suspend() const noexcept { return {}; }
        auto final_suspend() noexcept { return Finish{}; }
        void return_void() const {}
        void unhandled_exception();
        void Suspend(const Wait& wait);

    private:
        struct Finish : std::suspend_always {
            void await_suspend(std::coroutine_handle<promise_type> coroutine) const noexcept;
        };

        Detail::SelfPin _pin;
        std::shared_ptr<Outcome> _outcome;
    };

    /// A task that has already succeeded.
    Task() = default;

    bool IsDone() const;

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<promise_type> waiter) const;
    void await_resume() const;

private:
    friend class Engine;
    friend class FrameLoop;

    static void ResumeDue(WaitPoint point);
    static void DestroyAll();

    std::shared_ptr<Outcome> _outcome;
};

}  // namespace Qwyn
