/*
 * Drives coroutines from the frame loop. Each state owns its coroutine frame and points to the
 * routine it waits for, so a chain of waits hangs from one outermost routine, and only outermost
 * ones are in `running`. `ResumeDue` advances those whose innermost wait is over. A failure is
 * kept in the state until the waiting routine rethrows it or, for an outermost one, the log takes
 * it.
 */
#include "platform/runtime/routine.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace Qwyn {

struct Routine::State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() { End(); }

    void Begin(Ref<Component> newHost) {
        // A second start would give one coroutine two drivers.
        if (std::exchange(isStarted, true)) throw std::logic_error("a routine can be started only once");
        host = newHost;
    }

    /// Runs until this routine, or the innermost one that it waits for, reaches a wait; or to its end.
    void Advance() {
        isAdvancing = true;
        while (coroutine && !mustStop) {
            if (inner) {
                inner->Advance();
                // A coroutine still present means that the inner routine is waiting, so the outer
                // one must wait too.
                if (inner->coroutine || mustStop) break;
                inner.reset();
            }
            coroutine.resume();
            if (coroutine.done()) End();
            // If the coroutine has just awaited another routine, the loop goes round to run that
            // one at once.
            if (!inner) break;
        }
        isAdvancing = false;
        if (mustStop) End();
    }

    /// Advances an outermost routine, whose failure has nobody to go to.
    void AdvanceOutermost() {
        Advance();
        if (failure) EngineLog::Unhandled(std::exchange(failure, {}));
    }

    void Stop() {
        mustStop = true;
        if (inner) inner->Stop();
        // A frame cannot be destroyed while it runs; `Advance` ends it after control returns.
        if (!isAdvancing) End();
    }

    void End() {
        inner.reset();
        // The handle is emptied first, so that destructors running in the frame already find the
        // routine ended.
        if (coroutine) std::exchange(coroutine, {}).destroy();
    }

    bool IsDue(WaitPoint point) const {
        // An inner routine that was stopped through its own handle makes the outer one due at any
        // point.
        return inner ? !inner->coroutine || inner->IsDue(point) : deadline.IsDue(point);
    }

    static inline std::vector<std::shared_ptr<State>> running;  ///< The outermost ones.

    std::coroutine_handle<> coroutine;  ///< Empty once ended.
    std::shared_ptr<State> inner;
    Ref<Component> host;
    Deadline deadline;
    std::exception_ptr failure;
    bool isStarted = false;
    bool isAdvancing = false;
    bool mustStop = false;
};

Routine Routine::promise_type::get_return_object() {
    Routine routine;
    routine._state = std::make_shared<State>();
    // A plain pointer, since the state owns the frame that holds this promise, and shared
    // ownership would be a cycle.
    _state = routine._state.get();
    _state->coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
    return routine;
}

void Routine::promise_type::unhandled_exception() { _state->failure = std::current_exception(); }

void Routine::promise_type::Suspend(const Wait& wait) { _state->deadline = Deadline(wait); }

bool Routine::IsRunning() const { return _state && _state->isStarted && _state->coroutine && !_state->mustStop; }

bool Routine::IsRunningOn(const Component& host) const { return IsRunning() && _state->host.Get() == &host; }

void Routine::Stop() const {
    // The copy keeps the state while the coroutine goes, which may take this handle's owner with it.
    if (const std::shared_ptr<State> state = _state) state->Stop();
}

bool Routine::await_ready() const { return !_state || !_state->coroutine; }

void Routine::await_suspend(std::coroutine_handle<promise_type> outer) const {
    State& outerState = *outer.promise()._state;
    _state->Begin(outerState.host);
    // Nothing is resumed here: the loop in `Advance` finds `inner` and runs it.
    outerState.inner = _state;
}

void Routine::await_resume() const {
    if (_state && _state->failure) std::rethrow_exception(std::exchange(_state->failure, {}));
}

void Routine::StartOn(Component& host) const {
    if (await_ready()) return;
    _state->Begin(host);
    // Listed before its first stretch runs, so that `StopAllOn` can already find it.
    State::running.push_back(_state);
    _state->AdvanceOutermost();
}

void Routine::StopAllOn(const Component& host) {
    for (std::size_t i = 0; i < State::running.size(); ++i) {
        // A host whose `Ref` tests false matches nothing, so this has to run before it is marked
        // destroyed.
        if (State::running[i]->host.Get() == &host) State::running[i]->Stop();
    }
}

void Routine::ResumeDue(WaitPoint point) {
    // The count is fixed, so routines started meanwhile wait for the next call. Indices stay valid
    // when such a start makes the vector grow.
    for (std::size_t i = 0, count = State::running.size(); i < count; ++i) {
        State& state = *State::running[i];
        if (state.coroutine && state.IsDue(point)) state.AdvanceOutermost();
    }
    std::erase_if(State::running, [](const std::shared_ptr<State>& state) { return !state->coroutine; });
}

}  // namespace Qwyn
