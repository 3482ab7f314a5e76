#pragma once

#include <array>
#include <cstdint>

#include "platform/input/reports.h"
#include "platform/runtime/event.h"

namespace Qwyn {

struct MouseState {
    Vec2 position;
    bool leftButton = false;
    bool rightButton = false;
    bool middleButton = false;
    Vec2 scroll;  ///< Back at zero as soon as its report has been raised.
};

/// A slot keeps the id and the position of its last finger until the next one takes it.
struct TouchState {
    bool press = false;
    std::int32_t touchId = 0;
    Vec2 position;
    float pressure = 0;
    Vec2 radius;
};

/// All devices, as the reports so far have left them.
struct DeviceStates {
    MouseState mouse;
    PenReport pen;
    std::array<TouchState, 10> touches;  ///< A new finger takes the first free slot.
    TouchState primaryTouch;             ///< Follows a finger that lands while it follows none.
    std::array<bool, kKeyCount> keys{};
};

/// The mouse, the pen, the touch screen and the keyboard. The window, scripts and tests all feed them with reports.
///
///     Devices::Queue(MouseReport{.position = Vec2(270, 480), .leftButton = true});
class Devices {
public:
    /// Reports take effect in order, at the beginning of the next frame. A frame takes one press of the primary pointer
    /// and one of each key: a further one waits for the frame after, with all behind it, so that none is lost.
    static void Queue(const DeviceReport& report);

    /// Queues the release of everything that is down by then. Pausing the application does this.
    static void ReleaseAll();

    /// Lets go of everything and drops every report from then on, those already queued too: nothing takes input any
    /// more, neither the pointer nor a key, whoever reports them.
    static void Shut();

    static const DeviceStates& State();

    /// Raised after each report, when all that it changes has changed.
    static inline Event<DeviceKind> Reported;
    /// Raised once a frame, before its reports.
    static inline Event<> FrameBegan;

    /// The frame loop's input phase.
    static void ApplyReports();

private:
    static void Apply(const DeviceReport& report);
    static void ApplyReleases();
};

}  // namespace Qwyn
