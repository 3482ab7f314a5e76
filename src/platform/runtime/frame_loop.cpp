/*
 * Drives one frame through a fixed sequence of system phases, component hooks, tasks and routines.
 * Systems registered with `Add` sit in one list per phase, and `Step` runs these lists between the
 * hook passes. A paused frame returns early and skips the hook passes, fixed steps and
 * destruction.
 */
#include "platform/runtime/frame_loop.h"

#include <array>
#include <deque>

#include "platform/runtime/application.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/task.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

/// A deque, because a system may add another while it runs.
std::array<std::deque<std::function<void()>>, static_cast<std::size_t>(Phase::DrawCanvas) + 1> systems;
bool isDrawing = false;

void RunSystems(Phase phase) {
    auto& list = systems[static_cast<std::size_t>(phase)];
    // The size is read again each round, so a system added to the running phase still runs in this
    // pass.
    for (std::size_t i = 0; i < list.size(); ++i) GuardedEachFrame(list[i]);
}

}  // namespace

void FrameLoop::Add(Phase phase, std::function<void()> system) {
    systems.at(static_cast<std::size_t>(phase)).push_back(std::move(system));
}

void FrameLoop::Step(double realSeconds) {
    Time::BeginFrame(realSeconds);
    RunSystems(Phase::Input);
    if (Application::IsPaused()) {
        RunSystems(Phase::Layout);
        if (isDrawing) Draw();
        return;
    }
    RunSystems(Phase::UiEvents);
    Scenes::FinishRequests();
    // Before the fixed steps, since a component joins the update passes only when it starts.
    Hooks::RunStarts();
    RunFixedSteps();

    Task::ResumeDue(WaitPoint::Update);
    Hooks::Run(Pass::Update);
    Routine::ResumeDue(WaitPoint::Update);

    RunSystems(Phase::Animation);
    Hooks::Run(Pass::LateUpdate);
    RunSystems(Phase::CameraRig);
    RunSystems(Phase::Layout);
    Hooks::Run(Pass::Gui);
    RunSystems(Phase::Audio);
    if (isDrawing) Draw();

    Task::ResumeDue(WaitPoint::EndOfFrame);
    Routine::ResumeDue(WaitPoint::EndOfFrame);
    // Last, so that doomed objects are still drawn and still there for what resumes at the end of
    // the frame.
    Destruction::RunDue();
}

bool FrameLoop::IsDrawing() { return isDrawing; }

void FrameLoop::SetDrawing(bool drawing) { isDrawing = drawing; }

void FrameLoop::Draw() {
    RunSystems(Phase::DrawWorld);
    RunSystems(Phase::DrawCanvas);
}

void FrameLoop::RunFixedSteps() {
    while (Time::NextFixedStep()) {
        Hooks::Run(Pass::FixedUpdate);
        RunSystems(Phase::Physics);
        Task::ResumeDue(WaitPoint::FixedStep);
        Routine::ResumeDue(WaitPoint::FixedStep);
    }
}

}  // namespace Qwyn
