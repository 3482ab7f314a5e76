/*
 * Runs tasks whose coroutines free themselves at their end, while the result lives on in an
 * Outcome shared with the copies of the task. A coroutine that waits for a time lies in `sleepers`
 * until ResumeDue finds it due; one that awaits another task lies among the waiters of that task's
 * outcome and is resumed directly when it finishes. DestroyAll ends whatever is left without
 * resuming it.
 */
#include "platform/runtime/task.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

struct Sleeper {
    std::coroutine_handle<> coroutine;
    Deadline deadline;
};

std::vector<Sleeper> sleepers;
std::unordered_set<void*> unfinished;  ///< The address of every task's coroutine, whatever it waits for.

}  // namespace

struct Task::Outcome {
    ~Outcome() {
        if (failure && !isObserved) EngineLog::Unhandled(failure);
    }

    bool isDone = false;
    bool isObserved = false;
    std::exception_ptr failure;
    std::vector<std::coroutine_handle<>> waiters;
};

Task Task::promise_type::get_return_object() {
    unfinished.insert(std::coroutine_handle<promise_type>::from_promise(*this).address());
    Task task;
    task._outcome = _outcome = std::make_shared<Outcome>();
    return task;
}

void Task::promise_type::unhandled_exception() { _outcome->failure = std::current_exception(); }

void Task::promise_type::Suspend(const Wait& wait) {
    sleepers.push_back({std::coroutine_handle<promise_type>::from_promise(*this), Deadline(wait)});
}

void Task::promise_type::Finish::await_suspend(std::coroutine_handle<promise_type> coroutine) const noexcept {
    // Moved to a local because destroy frees the promise. The coroutine's arguments and pin are
    // thus gone before a waiter goes on.
    const std::shared_ptr<Outcome> outcome = std::move(coroutine.promise()._outcome);
    unfinished.erase(coroutine.address());
    coroutine.destroy();

    outcome->isDone = true;
    for (const auto waiter : std::exchange(outcome->waiters, {})) waiter.resume();
}

bool Task::IsDone() const { return !_outcome || _outcome->isDone; }

void Task::await_suspend(std::coroutine_handle<promise_type> waiter) const { _outcome->waiters.push_back(waiter); }

void Task::await_resume() const {
    if (!_outcome || !_outcome->failure) return;
    _outcome->isObserved = true;
    std::rethrow_exception(_outcome->failure);
}

void Task::ResumeDue(WaitPoint point) {
    // Tasks that go to sleep during this pass are appended, and lie beyond the count.
    for (std::size_t i = 0, count = sleepers.size(); i < count; ++i) {
        // The handle is taken out before the resume, since the coroutine may go to sleep again and
        // make the list reallocate. The empty handle marks the entry for removal below.
        if (sleepers[i].deadline.IsDue(point)) std::exchange(sleepers[i].coroutine, {}).resume();
    }
    std::erase_if(sleepers, [](const Sleeper& sleeper) { return !sleeper.coroutine; });
}

void Task::DestroyAll() {
    // Each address leaves the set before its coroutine is destroyed, and the set is looked at
    // afresh each time, because destructors that run here may change it.
    while (!unfinished.empty()) {
        std::coroutine_handle<>::from_address(unfinished.extract(unfinished.begin()).value()).destroy();
    }
    sleepers.clear();
}

}  // namespace Qwyn
