#include "platform/input/input.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/input/devices.h"

namespace Qwyn {
namespace {

/// A key that was down only between two frames still counts for one.
bool Counts(Key key) { return Devices::State().keys[static_cast<std::size_t>(key)] || Input::KeyWentDown(key); }

float Pull(Key letter, Key arrow) { return Counts(letter) || Counts(arrow) ? 1.0f : 0.0f; }

}  // namespace

float Input::Axis(std::string_view name) {
    if (name == "Mouse X") return _pointer.delta.x;
    if (name == "Horizontal") return Pull(Key::D, Key::RightArrow) - Pull(Key::A, Key::LeftArrow);
    if (name == "Vertical") return Pull(Key::W, Key::UpArrow) - Pull(Key::S, Key::DownArrow);
    throw std::invalid_argument(fmt::format("There is no input axis \"{}\"", name));
}

}  // namespace Qwyn
