/*
 * Connects the devices to the application: queued reports are applied in the frame loop's input
 * phase, and a pause queues the release of everything.
 */
#include "platform/input/module.h"

#include "platform/input/devices.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

void SubsystemRegistration() {
    FrameLoop::Add(Phase::Input, Devices::ApplyReports);
    Application::PauseChanged.Subscribe([](bool paused) {
        if (paused) Devices::ReleaseAll();
    });
}

}  // namespace

Module DevicesModule() { return {.subsystemRegistration = SubsystemRegistration}; }

}  // namespace Qwyn
