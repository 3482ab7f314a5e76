/*
 * Runs the program as a process, from the setup of log, signals and culture to the exit status.
 * `Host::Run` creates the frames, starts the engine and lets `Play` drive it, either freely or by
 * a script. Both ways go through `Frames::NextFrame`, which paces, steps and presents one frame.
 * The window belongs to `Frames`, so it outlives the engine's shutdown.
 */
#include "platform/host/host.h"

#include <fmt/format.h>

#include <csignal>

#include "platform/host/console.h"
#include "platform/host/culture.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/frame_stats.h"
#include "platform/host/script_runner.h"
#include "platform/host/window.h"
#include "platform/render/graphics.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60;
constexpr std::int32_t kPausedFrameRate = 20;

void QuitOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { Application::SignalEnd(); });
    // A closed pipe and a file that may not grow are then plain write errors.
    for (const int signal : {SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_IGN);
}

/// The frames of one run.
class Frames final : public FrameSource {
public:
    explicit Frames(const RunOptions& options) {
        if (options.printsStats) _stats.emplace();
        // Waiting for the display cannot be told from work, so a measured run does without.
        if (!Application::Info.isHeadless) _window.emplace(options.title, !options.printsStats);
    }

    bool IsOver() const override { return Application::IsEnding() || Application::WantsToQuit(); }

    void NextFrame() override {
        // Without a window nothing sleeps: each frame counts as 1/60 s however long it really
        // takes, so 60 frames make one second of engine time.
        const double seconds = _window ? _pacer.AwaitFrame(FrameRate()) : kHeadlessFrame;
        // Work is measured from here, after the pacer's sleep, so waiting for the frame's due time
        // does not count.
        if (_stats) _stats->BeginWork();
        if (_window) _window->PumpEvents();
        // Must come before the step. A window that is not visible still gets its frames, but they
        // are not drawn or presented.
        FrameLoop::SetDrawing(_window && _window->IsVisible());
        FrameLoop::Step(seconds);
        if (FrameLoop::IsDrawing()) Graphics::Present();
        if (_stats) _stats->EndWork();
    }

    void PrintStats() {
        if (_stats) Console::Print(_stats->Summary());
    }

private:
    // Called only when there is a window, which the last line relies on. A pause overrides the
    // target rate, and a target of zero or less means the display's own rate.
    std::int32_t FrameRate() const {
        if (Application::IsPaused()) return kPausedFrameRate;
        return Application::TargetFrameRate > 0 ? Application::TargetFrameRate : _window->RefreshRate();
    }

    std::optional<FrameStats> _stats;
    std::optional<Window> _window;
    FramePacer _pacer;
};

/// False when a script went wrong.
bool Play(Frames& frames, const RunOptions& options) {
    if (!options.script) {
        // A window keeps showing what went wrong until it is closed; nobody would see it otherwise.
        const bool isHeadless = Application::Info.isHeadless;
        if (isHeadless) EngineLog::Info("There is no window and no script: Ctrl+C ends this run.");
        while (!frames.IsOver() && !(isHeadless && EngineLog::HasFailed())) frames.NextFrame();
        // True even if the log holds errors.
        return true;
    }
    try {
        // Opening the script can throw a `ScriptError` too, so it belongs inside the `try`.
        Script script(*options.script);
        ScriptRunner(frames, options.pictureFolder).Play(script);
        return true;
    } catch (const ScriptError& error) {
        EngineLog::Error(error.what());
        return false;
    }
}

}  // namespace

bool Host::HasDisplay() { return Window::HasDisplay(); }

int Host::Run(std::span<const Module> modules, const RunOptions& options) {
    // Comes first, so that a failure to create the window below is already shown.
    Console::ShowLog();
    QuitOnSignals();
    Culture::SetFromDevice();

    // Optional, so that it can be built inside the `try` and still live until the end of the run.
    std::optional<Frames> frames;
    try {
        frames.emplace(options);
    } catch (const std::runtime_error& error) {
        EngineLog::Error(error.what());
        return EXIT_FAILURE;
    }

    Engine::Start(modules);
    const bool hasPlayed = Play(*frames, options);
    Engine::Shutdown();
    Graphics::Detach();
    frames->PrintStats();

    // In a scripted run a logged failure is enough to fail the process, even if the script played
    // to its end.
    const bool hasFailed = !hasPlayed || (Application::Info.isScripted && EngineLog::HasFailed());
    return hasFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace Qwyn
