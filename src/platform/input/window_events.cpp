/*
 * Turns SDL's window events into device reports and queues them, so that nothing takes effect
 * before the frame's input phase. One switch sorts the events by type. Mouse and finger positions
 * become Screen pixels counted from the bottom-left corner, and keys are found by scancode. Losing
 * the focus queues a release of everything, since the window may not hear of what is let go
 * elsewhere.
 */
#include "platform/input/window_events.h"

#include <SDL_events.h>

#include <limits>
#include <optional>

#include "platform/input/devices.h"
#include "platform/runtime/application.h"

namespace Qwyn {
namespace {

/// `fraction` runs from the window's top-left corner.
Vec2 ToScreen(Vec2 fraction) { return Vec2(fraction.x, 1 - fraction.y) * Vec2(Screen::Width, Screen::Height); }

// In a window of 800 by 600, the point (200, 150) becomes the fraction (0.25, 0.25): a quarter of
// Screen's width and, counted from below, three quarters of its height. The lower bound of 1
// avoids a division by zero for a window without size.
Vec2 ToScreen(std::int32_t x, std::int32_t y, Vec2 windowSize) {
    return ToScreen(Vec2(x, y) / glm::max(windowSize, Vec2(1)));
}

std::optional<Key> KeyAt(SDL_Scancode place) {
    // SDL numbers the letters in a row, as Key does from 0, so D gives 3.
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return static_cast<Key>(place - SDL_SCANCODE_A);
    switch (place) {
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        default: return std::nullopt;
    }
}

// The library repeats each touch as a mouse event, and on phones each mouse event as a touch. The copies are dropped.

void QueueMotion(const SDL_MouseMotionEvent& event, Vec2 windowSize) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    Devices::Queue(MouseReport{.position = ToScreen(event.x, event.y, windowSize)});
}

void QueueButton(const SDL_MouseButtonEvent& event, Vec2 windowSize) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // Carries the position too, so that a press lands in the right place without a motion event
    // before it. Any other button reports the position alone.
    MouseReport report{.position = ToScreen(event.x, event.y, windowSize)};
    const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button == SDL_BUTTON_LEFT) report.leftButton = isDown;
    if (event.button == SDL_BUTTON_RIGHT) report.rightButton = isDown;
    if (event.button == SDL_BUTTON_MIDDLE) report.middleButton = isDown;
    Devices::Queue(report);
}

void QueueFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    // Negative pointer ids are kept for the mouse and the pen.
    const auto touchId = static_cast<std::int32_t>(event.fingerId & std::numeric_limits<std::int32_t>::max());
    Devices::Queue(TouchReport{touchId, phase, ToScreen(Vec2(event.x, event.y)), event.pressure});
}

void QueueKey(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = KeyAt(event.keysym.scancode);
    // SDL repeats the down event while a key is held, and those repeats are no presses.
    if (key && !event.repeat) Devices::Queue(KeyReport{*key, event.type == SDL_KEYDOWN});
}

}  // namespace

void QueueWindowEvent(const SDL_Event& event, Vec2 windowSize) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return QueueMotion(event.motion, windowSize);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return QueueButton(event.button, windowSize);
        case SDL_MOUSEWHEEL: return Devices::Queue(MouseReport{.scroll = Vec2(event.wheel.x, event.wheel.y)});
        case SDL_FINGERDOWN: return QueueFinger(event.tfinger, TouchPhase::Began);
        case SDL_FINGERMOTION: return QueueFinger(event.tfinger, TouchPhase::Moved);
        case SDL_FINGERUP: return QueueFinger(event.tfinger, TouchPhase::Ended);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return QueueKey(event.key);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Devices::ReleaseAll();
            return;
        default: return;
    }
}

}  // namespace Qwyn
