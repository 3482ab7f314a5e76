/*
 * Queues device reports and SDL window events, runs frames and checks the resulting device states,
 * axes and primary pointer. Reports wait in a queue until a frame takes them, so the order of
 * queueing and stepping is what the tests are about. The references to the pointer and to the
 * states are taken once and read again after later frames.
 */
#include "platform/input/devices.h"

#include <SDL_events.h>

#include "platform/input/input.h"
#include "platform/input/window_events.h"
#include "platform/runtime/application.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using DevicesTest = StartedEngineTest;

// Two full strokes and taps wait before the first frame, and each gets a frame of its own. In the
// first, the press is at (10, 5) and the release at (13, 5); the second shows those of 200. S
// counts as down and gives -1 on the axis even though it is up again within the same frame.
TEST_F(DevicesTest, TapsAndKeyStrokesBetweenTwoFramesAreAllSeen) {
    for (float x : {10.0f, 200.0f}) {
        Devices::Queue(KeyReport{Key::S, true});
        Devices::Queue(KeyReport{Key::S, false});
        Devices::Queue(MouseReport{.position = Vec2(x, 5), .leftButton = true});
        Devices::Queue(MouseReport{.position = Vec2(x + 3, 5), .leftButton = false});
    }
    const PrimaryPointer& pointer = Input::Pointer();
    // Queueing alone changes nothing; the pointer moves on with the next step.
    EXPECT_FALSE(pointer.wasPressed);

    for (float x : {10.0f, 200.0f}) {
        Step();
        EXPECT_TRUE(Input::KeyWentDown(Key::S));
        EXPECT_EQ(Input::Axis("Vertical"), -1);
        EXPECT_TRUE(pointer.wasPressed && pointer.wasReleased && !pointer.isHeld && !pointer.wasCanceled);
        EXPECT_EQ(pointer.pressPosition, Vec2(x, 5));
        EXPECT_EQ(pointer.position, Vec2(x + 3, 5));
    }
    Step();
    EXPECT_FALSE(Input::KeyWentDown(Key::S) || pointer.wasPressed || pointer.wasReleased);
    EXPECT_EQ(Input::Axis("Vertical"), 0);
}

TEST_F(DevicesTest, TheFirstFingerIsThePointerUntilItLifts) {
    Devices::Queue(TouchReport{7, TouchPhase::Began, {300, 100}});
    Step();
    EXPECT_EQ(Input::Axis("Mouse X"), 0);

    Devices::Queue(TouchReport{8, TouchPhase::Began, {50, 50}});
    Devices::Queue(MouseReport{.position = Vec2(1, 1), .leftButton = true});
    Devices::Queue(TouchReport{7, TouchPhase::Moved, {290, 100}});
    Devices::Queue(TouchReport{7, TouchPhase::Moved, {275, 100}});
    Step();
    // The two moves within the frame add up: 290 - 300 is -10 and 275 - 290 is -15, together -25.
    // The second finger and the mouse add nothing.
    EXPECT_EQ(Input::Axis("Mouse X"), -25);
    EXPECT_EQ(Input::Pointer().position, Vec2(275, 100));

    Devices::Queue(TouchReport{7, TouchPhase::Ended, {275, 100}});
    Devices::Queue(TouchReport{8, TouchPhase::Moved, {60, 50}});
    Devices::Queue(MouseReport{.position = Vec2(2, 2)});
    Step();
    EXPECT_TRUE(Input::Pointer().wasReleased && !Input::Pointer().isHeld);
    // The second finger, still down, does not take over in the frame of the release, nor does the
    // mouse, so the position stays where the first finger lifted.
    EXPECT_EQ(Input::Pointer().position, Vec2(275, 100));
}

TEST_F(DevicesTest, APauseLeavesNothingDown) {
    Devices::Queue(TouchReport{1, TouchPhase::Began, {9, 9}});
    Devices::Queue(MouseReport{.leftButton = true, .rightButton = true});
    Devices::Queue(PenReport{.tip = true});
    Devices::Queue(KeyReport{Key::RightArrow, true});
    Step(2);
    EXPECT_EQ(Input::Axis("Horizontal"), 1);

    Application::SetPaused(true);
    Step();
    // The pause itself ends the press, and marks it as canceled so that it can be told from a real
    // release.
    EXPECT_TRUE(Input::Pointer().wasReleased && Input::Pointer().wasCanceled);
    Application::SetPaused(false);
    // The finger moves on after the pause without a new Began, which must not bring its press
    // back.
    Devices::Queue(TouchReport{1, TouchPhase::Moved, {20, 9}});
    Step();

    const DeviceStates& state = Devices::State();
    EXPECT_FALSE(state.mouse.leftButton || state.mouse.rightButton || state.pen.tip || state.touches[0].press);
    EXPECT_FALSE(Input::Pointer().isHeld);
    EXPECT_EQ(Input::Axis("Horizontal"), 0);
}

TEST_F(DevicesTest, WindowEventsArriveInPixelsFromTheBottomLeftAndOnlyOnce) {
    const Vec2 window(270, 480);  // Two pixels to a unit.
    const DeviceStates& state = Devices::State();

    // SDL gives fingers as fractions from the top left. The window has 540 by 960 pixels, so x is
    // 0.5 * 540 = 270 and y is (1 - 0.25) * 960 = 720. The id of -1 has to come out as one that is
    // not negative.
    QueueWindowEvent({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = -1, .x = 0.5f, .y = 0.25f}},
                     window);
    // SDL also sends a finger as a mouse click and a mouse click as a finger, under these special
    // ids. Such doubles are dropped, or one press would count twice.
    QueueWindowEvent({.button = {.type = SDL_MOUSEBUTTONDOWN, .which = SDL_TOUCH_MOUSEID, .button = SDL_BUTTON_LEFT}},
                     window);
    Step();
    EXPECT_EQ(state.primaryTouch.position, Vec2(270, 720));
    EXPECT_GE(state.primaryTouch.touchId, 0);
    EXPECT_FALSE(state.mouse.leftButton);

    // Mouse events come in window units: 135 * 2 = 270, and (480 - 360) * 2 = 240 from the bottom.
    QueueWindowEvent({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 135, .y = 360}}, window);
    QueueWindowEvent({.tfinger = {.type = SDL_FINGERDOWN, .touchId = SDL_MOUSE_TOUCHID}}, window);
    QueueWindowEvent({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_AC_BACK}}}, window);
    QueueWindowEvent({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_Z}}}, window);
    Step();
    EXPECT_EQ(state.mouse.position, Vec2(270, 240));
    EXPECT_TRUE(state.mouse.leftButton);
    EXPECT_FALSE(state.touches[1].press);
    EXPECT_TRUE(Input::KeyWentDown(Key::Escape) && Input::KeyWentDown(Key::Z));

    QueueWindowEvent({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}}, window);
    // The lost focus has let go of everything. A repeat from a key that is still held must not
    // count as a new stroke.
    QueueWindowEvent({.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.scancode = SDL_SCANCODE_Z}}}, window);
    Step();
    EXPECT_FALSE(state.mouse.leftButton || state.primaryTouch.press || Input::KeyWentDown(Key::Z));
}

}  // namespace
}  // namespace Qwyn
