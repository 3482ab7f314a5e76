#pragma once

#include <functional>
#include <future>

#include "core/singleton.h"
#include "platform/runtime/routine.h"

namespace Qwyn {

/// Runs on the main thread, once a frame and in order, what any thread has posted. Posting never touches the
/// component, so it is safe before the dispatcher exists and after the application has quit.
class QwynMainThreadDispatcherPlayMode final : public QwynSingleton<QwynMainThreadDispatcherPlayMode> {
public:
    /// A failing action is logged, and those behind it wait for the next frame.
    static void Enqueue(std::function<void()> action);
    /// Starts the routine on the dispatcher.
    static void Enqueue(Routine action);
    /// The future holds true once the action has run, or else its failure, which goes nowhere else.
    static std::future<bool> EnqueueAsync(std::function<void()> action);

    /// Drops what has not run; its futures report a broken promise.
    static void Shutdown();

private:
    void OnUpdate() override;
};

class VbMainThreadDispatcher {
public:
    /// There is nothing to prepare: boot creates the dispatcher.
    static void Initialize() {}
    static void Enqueue(std::function<void()> action) { QwynMainThreadDispatcherPlayMode::Enqueue(std::move(action)); }
};

}  // namespace Qwyn
