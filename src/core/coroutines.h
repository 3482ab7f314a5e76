#pragma once

#include <deque>
#include <functional>

#include "core/singleton.h"
#include "platform/runtime/routine.h"

namespace Qwyn {

/// The component on which routines run that belong to no other, or must outlive it.
class QwynCoroutines final : public QwynSingleton<QwynCoroutines> {
public:
    /// Does nothing unless the routine runs on this host.
    void Stop(const Routine& routine) const;
    /// Calls `action` once the wait is over.
    Routine StartInstruction(Wait instruction, std::function<void()> action);
};

/// Runs routines strictly one after another. A failing one is logged, and the next starts.
class QwynCoroutineQueue final : public QwynSingleton<QwynCoroutineQueue> {
public:
    /// An idle queue starts the routine at the end of the frame.
    void AddCoroutine(Routine coroutine);

private:
    void OnCreate() override;
    Routine Run();

    std::deque<Routine> _coroutineQueue;
};

/// The host and the queue for code that is not a component. While the application quits these calls do nothing, and
/// the routine that they return has ended.
class QwynCoroutine {
public:
    static Routine Start(Routine routine);
    static void Stop(const Routine& routine);
    static void AddCoroutineToQueue(Routine coroutine);

    static Routine WaitForEndOfFrame(std::function<void()> action);
    static Routine WaitForFixedUpdate(std::function<void()> action);
    /// In game time. The action never runs inside the call.
    static Routine WaitForSeconds(float seconds, std::function<void()> action);
    static Routine WaitForSecondsRandom(float min, float max, std::function<void()> action);
};

}  // namespace Qwyn
