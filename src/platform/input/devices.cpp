/*
 * Device reports wait in a queue until the frame's input phase, when ApplyReports takes them in
 * order and turns them into device state, the primary pointer and the keys pressed in this frame.
 * Apply is where a report takes effect: it compares the device's contact before and after the
 * update, moves the pointer if the contact changed, and then raises Reported. Releases go the same
 * way, as ordinary reports made from whatever is still down. A report that would press again ends
 * the frame's share early, and the rest goes back to the front of the queue.
 */
#include "platform/input/devices.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

DeviceStates states;
/// An empty entry asks for the release of everything.
std::vector<std::optional<DeviceReport>> queue;
// Set by Shut and not cleared again here.
bool isShut = false;

bool Follows(const TouchState& touch, std::int32_t touchId) { return touch.press && touch.touchId == touchId; }

void Update(const MouseReport& report) {
    MouseState& mouse = states.mouse;
    mouse.position = report.position.value_or(mouse.position);
    mouse.leftButton = report.leftButton.value_or(mouse.leftButton);
    mouse.rightButton = report.rightButton.value_or(mouse.rightButton);
    mouse.middleButton = report.middleButton.value_or(mouse.middleButton);
    mouse.scroll = report.scroll;
}

void Update(const PenReport& report) { states.pen = report; }

// A finger that begins under an id that is still down reuses its slot. With all ten slots taken, a
// new finger is dropped.
void Update(const TouchReport& report) {
    const bool began = report.phase == TouchPhase::Began;
    auto slot = std::ranges::find_if(states.touches, [&](const auto& touch) { return Follows(touch, report.touchId); });
    if (slot == states.touches.end() && began) slot = std::ranges::find(states.touches, false, &TouchState::press);
    if (slot == states.touches.end()) return;

    *slot = {report.phase != TouchPhase::Ended, report.touchId, report.position, report.pressure, report.radius};
    TouchState& primary = states.primaryTouch;
    // Lifting the followed finger does not hand the primary touch to another that is already down.
    // With 1 and 2 down and 1 lifted, moves of 2 leave it alone, and the next finger to begin
    // takes it.
    if (Follows(primary, report.touchId) || (began && !primary.press)) primary = *slot;
}

void Update(const KeyReport& report) { states.keys.at(static_cast<std::size_t>(report.key)) = report.isDown; }

/// The side of a device that can be the primary pointer.
struct Contact {
    friend bool operator==(const Contact&, const Contact&) = default;

    Vec2 position;
    bool isDown = false;
};

Contact ContactOf(DeviceKind device) {
    switch (device) {
        case DeviceKind::Mouse: return {states.mouse.position, states.mouse.leftButton};
        case DeviceKind::Pen: return {states.pen.position, states.pen.tip};
        case DeviceKind::Touchscreen: return {states.primaryTouch.position, states.primaryTouch.press};
        // The keyboard has no contact, so before and after are equal and a key does not reach
        // Follow.
        default: return {};
    }
}

void Follow(PrimaryPointer& pointer, DeviceKind device, const Contact& contact) {
    if (pointer.isHeld && pointer.device != device) return;

    // The movements of all reports in a frame add up. A change of device adds nothing, because the
    // distance between two devices' positions is no movement.
    if (pointer.isHeld || (pointer.device == device && !contact.isDown)) {
        pointer.delta += contact.position - pointer.position;
    }
    if (contact.isDown && !pointer.isHeld) {
        pointer.wasPressed = true;
        pointer.pressPosition = contact.position;
        pointer.delta = {};
    }
    // Needs the old isHeld, so it comes before the assignments below.
    pointer.wasReleased |= pointer.isHeld && !contact.isDown;
    pointer.device = device;
    pointer.position = contact.position;
    pointer.isHeld = contact.isDown;
}

/// Whether the report may press what has already been pressed or released in this frame.
bool PressesAgain(const DeviceReport& report) {
    if (const auto* key = std::get_if<KeyReport>(&report)) return key->isDown && Input::KeyWentDown(key->key);
    // Any pointer press waits once a release was seen in this frame, even one that ended an older
    // press. Otherwise both flags could be set with the release first.
    if (!Input::Pointer().wasReleased) return false;
    if (const auto* mouse = std::get_if<MouseReport>(&report)) return mouse->leftButton == true;
    if (const auto* pen = std::get_if<PenReport>(&report)) return pen->tip;
    return std::get<TouchReport>(report).phase == TouchPhase::Began;
}

}  // namespace

void Devices::Queue(const DeviceReport& report) {
    if (!isShut) queue.emplace_back(report);
}

void Devices::ReleaseAll() { queue.emplace_back(); }

void Devices::Shut() {
    isShut = true;
    queue.clear();
    // Comes after the clearing, which would drop it. ReleaseAll does not look at isShut, so the
    // release still gets in.
    ReleaseAll();
}

const DeviceStates& Devices::State() { return states; }

void Devices::ApplyReports() {
    PrimaryPointer& pointer = Input::_pointer;
    pointer.delta = {};
    pointer.wasPressed = pointer.wasReleased = pointer.wasCanceled = false;
    Input::_keysPressed.reset();
    FrameBegan.Raise();

    // What a handler queues meanwhile waits for the next frame. A failure that shuts the devices meanwhile drops what
    // this frame has left, and leaves the release that it queued for the next.
    const bool wasShut = isShut;
    std::vector<std::optional<DeviceReport>> due = std::exchange(queue, {});
    std::size_t applied = 0;
    for (; applied < due.size() && isShut == wasShut; ++applied) {
        const std::optional<DeviceReport>& report = due[applied];
        if (report && PressesAgain(*report)) break;
        Guarded([&report] { report ? Apply(*report) : ApplyReleases(); });
    }
    // Goes in front of what handlers have queued, which keeps the order. If the third of five
    // reports is held back, applied is 2 and the last three return.
    if (isShut == wasShut) queue.insert(queue.begin(), due.begin() + static_cast<std::ptrdiff_t>(applied), due.end());
}

void Devices::Apply(const DeviceReport& report) {
    if (const auto* key = std::get_if<KeyReport>(&report); key && key->isDown) {
        const auto index = static_cast<std::size_t>(key->key);
        // Read before Update changes the key: a report that a held key is down is no new press.
        Input::_keysPressed[index] = !states.keys.at(index);
    }

    const auto device = static_cast<DeviceKind>(report.index());
    const Contact before = ContactOf(device);
    std::visit([](const auto& alternative) { Update(alternative); }, report);
    const Contact after = ContactOf(device);
    // A pointer that went down while another was held stays out of it until it is lifted.
    const bool isLatecomer = before.isDown && !Input::_pointer.isHeld;
    if (after != before && !isLatecomer) Follow(Input::_pointer, device, after);

    Reported.Raise(device);
    // The empty report has no scroll, which sets the wheel back to zero and ends the recursion.
    // Listeners hear of the mouse a second time.
    if (states.mouse.scroll != Vec2()) Apply(MouseReport{});
}

void Devices::ApplyReleases() {
    // Set before the releases, so that listeners to Reported already see it.
    Input::_pointer.wasCanceled |= Input::_pointer.isHeld;

    const MouseState& mouse = states.mouse;
    if (mouse.leftButton || mouse.rightButton || mouse.middleButton) {
        Apply(MouseReport{.leftButton = false, .rightButton = false, .middleButton = false});
    }
    // Keeps the position, so that the release does not move the pointer.
    if (states.pen.tip) Apply(PenReport{.position = states.pen.position});
    for (const TouchState& touch : states.touches) {
        if (touch.press) Apply(TouchReport{touch.touchId, TouchPhase::Ended, touch.position});
    }
    for (std::size_t key = 0; key < kKeyCount; ++key) {
        if (states.keys[key]) Apply(KeyReport{static_cast<Key>(key), false});
    }
}

}  // namespace Qwyn
