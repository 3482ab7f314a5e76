#include "platform/input/module.h"

#include "platform/input/devices.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

void PlugIn() {
    FrameLoop::Add(Phase::Input, Devices::ApplyReports);
    Application::PauseChanged.Subscribe([](bool paused) {
        if (paused) Devices::ReleaseAll();
    });
}

}  // namespace

Module DevicesModule() { return {.subsystemRegistration = PlugIn}; }

}  // namespace Qwyn
