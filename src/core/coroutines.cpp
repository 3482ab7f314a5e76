/*
 * Runs routines and delayed actions on two singleton components. The static calls look up the
 * instance and pass the work on, or do nothing when there is none; the `WaitFor` calls wrap their
 * action in `CallAfter` and start it on the host. The queue has one long-lived routine, `Run`,
 * that takes queued routines from the front and awaits each before the next.
 */
#include "core/coroutines.h"

#include "platform/runtime/random.h"

namespace Qwyn {
namespace {

// Both parameters are taken by value so that they live in the routine's frame; references could
// dangle while it waits.
Routine CallAfter(Wait instruction, std::function<void()> action) {
    co_await instruction;
    action();
}

}  // namespace

void QwynCoroutines::Stop(const Routine& routine) const {
    if (routine.IsRunningOn(*this)) routine.Stop();
}

Routine QwynCoroutines::StartInstruction(Wait instruction, std::function<void()> action) {
    return StartRoutine(CallAfter(instruction, std::move(action)));
}

void QwynCoroutineQueue::AddCoroutine(Routine coroutine) { _coroutineQueue.push_back(std::move(coroutine)); }

void QwynCoroutineQueue::OnCreate() {
    QwynSingleton::OnCreate();
    StartRoutine(Run());
}

Routine QwynCoroutineQueue::Run() {
    // The first look waits too: until this instance is activated, the type may still be in its quitting state.
    co_await EndOfFrame();
    // Looked at between routines only, so quitting does not by itself break off the one being
    // awaited.
    while (!SApplicationIsQuitting) {
        if (_coroutineQueue.empty()) {
            co_await EndOfFrame();
            continue;
        }
        // Taken off the queue before the wait, so a routine that fails is not picked again.
        const Routine next = std::move(_coroutineQueue.front());
        _coroutineQueue.pop_front();
        // An exception that left this loop would end `Run`, and nothing queued later would start.
        try {
            co_await next;
        } catch (...) {
            EngineLog::Unhandled(std::current_exception());
        }
    }
}

Routine QwynCoroutine::Start(Routine routine) {
    const Ref<QwynCoroutines> host = QwynCoroutines::Instance();
    return host ? host->StartRoutine(std::move(routine)) : Routine();
}

void QwynCoroutine::Stop(const Routine& routine) {
    if (const Ref<QwynCoroutines> host = QwynCoroutines::Instance()) host->Stop(routine);
}

void QwynCoroutine::AddCoroutineToQueue(Routine coroutine) {
    if (const Ref<QwynCoroutineQueue> queue = QwynCoroutineQueue::Instance()) queue->AddCoroutine(std::move(coroutine));
}

Routine QwynCoroutine::WaitForEndOfFrame(std::function<void()> action) {
    return Start(CallAfter(EndOfFrame(), std::move(action)));
}

Routine QwynCoroutine::WaitForFixedUpdate(std::function<void()> action) {
    return Start(CallAfter(NextFixedStep(), std::move(action)));
}

Routine QwynCoroutine::WaitForSeconds(float seconds, std::function<void()> action) {
    return Start(CallAfter(Seconds(seconds), std::move(action)));
}

Routine QwynCoroutine::WaitForSecondsRandom(float min, float max, std::function<void()> action) {
    // The delay is drawn once, during the call.
    return WaitForSeconds(Random::Range(min, max), std::move(action));
}

}  // namespace Qwyn
