/*
 * Drives the running game with random input, one frame at a time. Before a frame it may queue
 * reports on the input devices, flip the pause, resize the screen or move the clock; then it steps
 * the frame loop. The choices come from the caller's dice, so the random seed decides them. Pause,
 * screen size and held inputs are global and outlast a session, so LetGo must run before a test
 * expects ordinary play.
 */
#include "endurance/monkey.h"

#include "platform/canvas/button.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/clock.h"
#include "platform/input/devices.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/scene.h"

namespace Qwyn {

void Monkey::Play(int frames) {
    constexpr double kOddFrames[] = {0, 1e-6, 1.0 / 240, 0.1, 30};
    // A frame gets half an act on average: one frame in three has at least one, one in nine at
    // least two.
    for (int frame = 0; frame < frames; ++frame) {
        while (_dice.OneIn(3)) Act();
        // A pause lasts about 5 frames and the play between two pauses about 100.
        if (_dice.OneIn(Application::IsPaused() ? 5 : 100)) Application::SetPaused(!Application::IsPaused());
        if (_dice.OneIn(60)) Resize();
        if (_dice.OneIn(300)) Clock::Advance(std::chrono::hours(static_cast<int>(_dice.Between(-30, 60))));
        FrameLoop::Step(_dice.OneIn(20) ? _dice.Among(kOddFrames) : 1.0 / 60);
    }
}

void Monkey::LetGo() {
    Devices::ReleaseAll();
    Application::SetPaused(false);
    Screen::Width = 540;
    Screen::Height = 960;
}

void Monkey::TapSomeButton() {
    std::vector<SceneObject*> buttons;
    Scenes::ForEachObject([&buttons](SceneObject& object) {
        if (object.ActiveInHierarchy() && object.Get<Button>()) buttons.push_back(&object);
    });
    // Among takes a remainder by the count, so an empty list must not reach it.
    if (!buttons.empty()) Tap(*_dice.Among(buttons));
}

void Monkey::Act() {
    constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Ended};
    // Three times in four this is finger 0 or 1, so that a Moved or Ended often meets a finger
    // that an earlier Began put down.
    const auto finger = static_cast<std::int32_t>(_dice.Below(_dice.OneIn(4) ? 12 : 2));
    switch (_dice.Below(8)) {
        case 0: return TapSomeButton();
        case 1: return Devices::Queue(MouseReport{.position = SomePoint(), .leftButton = _dice.OneIn(2)});
        case 2: return Devices::Queue(MouseReport{.position = SomePoint()});
        case 3: return Devices::Queue(MouseReport{.rightButton = _dice.OneIn(2), .scroll = Vec2(_dice.Between(-3, 3))});
        case 4: return Devices::Queue(PenReport{SomePoint(), _dice.OneIn(4), _dice.Between(0, 1)});
        case 5: return Devices::Queue(KeyReport{static_cast<Key>(_dice.Below(kKeyCount)), _dice.OneIn(2)});
        default: return Devices::Queue(TouchReport{finger, _dice.Among(kPhases), SomePoint(), 1});
    }
}

void Monkey::Resize() {
    constexpr std::pair<std::int32_t, std::int32_t> kSizes[] = {{1, 1},     {1, 700},   {900, 1},  {3, 2},
                                                                {320, 200}, {540, 960}, {271, 481}};
    std::tie(Screen::Width, Screen::Height) = _dice.Among(kSizes);
}

Vec2 Monkey::SomePoint() {
    const float beyond = _dice.OneIn(10) ? 3 : 0;  // A drag may leave the window.
    // With `beyond` at 3 the fraction runs from -3 to 4, which on a width of 540 is -1620 to 2160.
    const Vec2 fraction{_dice.Between(-beyond, 1 + beyond), _dice.Between(-beyond, 1 + beyond)};
    return fraction * Vec2(Screen::Width, Screen::Height);
}

void Tap(const SceneObject& object) {
    Devices::Queue(MouseReport{.position = RectTransform::OnScreen(object).Center(), .leftButton = true});
    Devices::Queue(MouseReport{.leftButton = false});
}

void DrawPicture() { Destroy(Graphics::CaptureFrame()); }

}  // namespace Qwyn
