#pragma once

#include <bitset>
#include <string_view>

#include "platform/input/reports.h"

namespace Qwyn {

/// The mouse with its left button, the pen or the primary touch: the one that is held, or else the last that was used.
///
/// A quick tap sets `wasPressed` and `wasReleased` in one frame, and then the press came first. A release can fall
/// into a pause and pass unseen, so whoever remembers a press also lets go of it when `isHeld` is false.
struct PrimaryPointer {
    DeviceKind device = DeviceKind::Mouse;
    Vec2 position;       ///< Pixels from the bottom-left corner.
    Vec2 pressPosition;  ///< Where it last went down.
    Vec2 delta;          ///< Movement in this frame. A press starts it afresh, so a finger that lands has not moved.
    bool isHeld = false;
    bool wasPressed = false;   ///< In this frame.
    bool wasReleased = false;  ///< In this frame.
    bool wasCanceled = false;  ///< That release came from `Devices::ReleaseAll` and is no click.
};

/// What the devices did in this frame, for code that asks instead of listening to input actions.
class Input {
public:
    static const PrimaryPointer& Pointer() { return _pointer; }

    /// Whether the key went down in this frame, even if it is up again.
    static bool KeyWentDown(Key key) { return _keysPressed.test(static_cast<std::size_t>(key)); }

    /// "Mouse X" is the primary pointer's horizontal movement in this frame, in pixels. "Horizontal" and "Vertical" are
    /// -1, 0 or 1, from the arrow keys and W, A, S and D. Any other name is an error.
    static float Axis(std::string_view name);

private:
    friend class Devices;

    static inline PrimaryPointer _pointer;
    static inline std::bitset<kKeyCount> _keysPressed;
};

}  // namespace Qwyn
