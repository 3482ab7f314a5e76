/*
 * Keeps a queue of behaviours and updates them once a frame. Remove only raises a counter, and Run
 * sweeps the queue before and after each pass, so entries leave between passes and the indices
 * stay valid while behaviours run.
 */
#include "core/update_loop.h"

namespace Qwyn {
namespace {

constexpr std::size_t kInitialSlots = 128;

}  // namespace

void QwynUpdateLoop::Add(IQwynBehaviourUpdate& behaviorUpdate) {
    if (behaviorUpdate._isInUpdateQueue) {
        // Enabled again before its entry was removed: the entry stays, and the removal is called off.
        if (_countInUpdateQueueForRemove > 0) --_countInUpdateQueueForRemove;
        return;
    }
    UpdateQueue.reserve(kInitialSlots);
    UpdateQueue.push_back({&behaviorUpdate, dynamic_cast<EngineObject&>(behaviorUpdate).Life()});
    behaviorUpdate._isInUpdateQueue = true;
}

void QwynUpdateLoop::OnCreate() {
    QwynSingleton::OnCreate();
    Run();
}

Task QwynUpdateLoop::Run() {
    while (true) {
        co_await NextFrame();
        PrepareQueue();
        UpdateAll(0, UpdateQueue.size());
        PrepareQueue();
    }
}

void QwynUpdateLoop::UpdateAll(std::size_t index, std::size_t count) {
    for (; index < count; ++index) {
        // A copy, since the update may call Add, and a push_back that reallocates would leave a
        // reference dangling.
        const Entry entry = UpdateQueue[index];
        if (entry.life.IsAlive()) QwynLog::Catch([&entry] { entry.behaviour->QwynUpdate(); });
    }
}

void QwynUpdateLoop::PrepareQueue() {
    for (std::size_t slot = 0; _countInUpdateQueueForRemove > 0 && slot < UpdateQueue.size(); ++slot) {
        // With A, b, C, d queued and b and d disabled, d is dropped first, then C swaps with b,
        // which leaves A, C and a counter of zero.
        if (UpdateQueue[slot].IsEnabled()) continue;
        while (UpdateQueue.size() > slot + 1 && !UpdateQueue.back().IsEnabled()) DropLast();
        std::swap(UpdateQueue[slot], UpdateQueue.back());
        DropLast();
    }
    if (_countInUpdateQueueForRemove > 0) {
        QwynLog::LogError("QwynUpdateLoop", "Not all removed or remove counter wrong");
    }
}

void QwynUpdateLoop::DropLast() {
    // The behaviour of a dead entry is gone, so its flag must not be touched.
    if (const Entry& last = UpdateQueue.back(); last.life.IsAlive()) last.behaviour->_isInUpdateQueue = false;
    UpdateQueue.pop_back();
    --_countInUpdateQueueForRemove;
}

}  // namespace Qwyn
