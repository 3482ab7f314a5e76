#include "core/main_thread_dispatcher.h"

#include <deque>
#include <memory>
#include <mutex>

namespace Qwyn {
namespace {

struct ActionQueue {
    std::recursive_mutex lock;  ///< Held for a whole drain, during which actions may post further ones.
    std::deque<std::function<void()>> actions;
};

/// Never destroyed, since another thread may post while the process exits.
ActionQueue& Queue() {
    static auto* const queue = new ActionQueue;
    return *queue;
}

Routine ActionWrapper(std::function<void()> action) {
    action();
    co_await NextFrame();
}

}  // namespace

void QwynMainThreadDispatcherPlayMode::Enqueue(std::function<void()> action) {
    const std::scoped_lock lock(Queue().lock);
    Queue().actions.push_back(std::move(action));
}

void QwynMainThreadDispatcherPlayMode::Enqueue(Routine action) {
    Enqueue([routine = std::move(action)] { Instance()->StartRoutine(routine); });
}

std::future<bool> QwynMainThreadDispatcherPlayMode::EnqueueAsync(std::function<void()> action) {
    auto completion = std::make_shared<std::promise<bool>>();
    std::future<bool> result = completion->get_future();
    Enqueue(ActionWrapper([completion = std::move(completion), action = std::move(action)] {
        try {
            action();
            completion->set_value(true);
        } catch (...) {
            completion->set_exception(std::current_exception());
        }
    }));
    return result;
}

void QwynMainThreadDispatcherPlayMode::Shutdown() {
    const std::scoped_lock lock(Queue().lock);
    Queue().actions.clear();
}

void QwynMainThreadDispatcherPlayMode::OnUpdate() {
    const std::scoped_lock lock(Queue().lock);
    auto& actions = Queue().actions;
    while (!actions.empty()) {
        const std::function<void()> action = std::move(actions.front());
        actions.pop_front();
        if (action) action();
    }
}

}  // namespace Qwyn
