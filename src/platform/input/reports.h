#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "platform/runtime/math.h"

namespace Qwyn {

/// A key by its place on the keyboard, whatever the layout. `EnumFromName<Key>` finds one by name.
// clang-format off
enum class Key : std::int32_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftArrow, RightArrow, UpArrow, DownArrow, Space, Enter,
    Escape,  ///< Also a phone's back key.
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Escape) + 1;

// Positions are in pixels of the picture, from its bottom-left corner.

/// What is left out stays as it is.
struct MouseReport {
    std::optional<Vec2> position;
    std::optional<bool> leftButton;
    std::optional<bool> rightButton;
    std::optional<bool> middleButton;
    Vec2 scroll;  ///< Notches of the wheel since the last report.
};

/// The pen's whole state.
struct PenReport {
    Vec2 position;
    bool tip = false;
    float pressure = 0;
    Vec2 tilt;
    float twist = 0;
};

enum class TouchPhase : std::int32_t { Began, Moved, Ended };

/// One finger. A finger that has not begun cannot move or end: such a report is dropped.
struct TouchReport {
    std::int32_t touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    float pressure = 0;
    Vec2 radius;
};

struct KeyReport {
    Key key = Key::A;
    bool isDown = false;
};

/// In the order of `DeviceReport`'s alternatives.
enum class DeviceKind : std::int32_t { Mouse, Pen, Touchscreen, Keyboard };

using DeviceReport = std::variant<MouseReport, PenReport, TouchReport, KeyReport>;

}  // namespace Qwyn
