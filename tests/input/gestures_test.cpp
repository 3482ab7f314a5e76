/*
 * Runs the input stack from its staged start-up to the gestures it reports. One fixture spawns an
 * object whose input components are disabled and lets the delay starter switch them on over
 * several frames. A second fixture builds on it, waits until that is done, and then plays strokes
 * on a mouse, a pen or a touchscreen. The gesture events append to one string, so a single
 * comparison covers which events came, how often and in what order.
 */
#include <fmt/format.h>

#include "input/delay_starter.h"
#include "input/gesture_controller.h"
#include "input/pointer_manager.h"
#include "platform/canvas/event_system.h"
#include "platform/input/devices.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class InputStartUpTest : public StartedEngineTest {
protected:
    // The doubled braces are `fmt` escapes for literal JSON braces. `controller` is inserted as
    // raw JSON, so a caller passes a quoted "." for the object itself or a bare null. The starter
    // is the one component not disabled here.
    SceneObject& SpawnInput(std::string_view controller = R"(".")") {
        return Spawn(fmt::format(R"({{ "components": {{
            "EventSystem": {{ "enabled": false }},
            "UiInputModule": {{ "enabled": false }},
            "PointerInputManager": {{ "enabled": false, "m_UseMouse": true, "m_UsePen": true, "m_UseTouch": true }},
            "QwynGestureController": {{ "enabled": false, "inputManager": "." }},
            "QwynInputDelayStarter":
                {{ "eventSystem": ".", "uiInputModule": ".", "pointerInput": ".", "controller": {} }} }} }})",
                                 controller));
    }
};

TEST_F(InputStartUpTest, EnablesOneComponentEveryTwoFramesAndRemovesRivals) {
    // The `Ref` turns false once its object is destroyed, which is how the test sees that a rival
    // is gone.
    const auto addRival = []() -> Ref<SceneObject> { return SceneObject::Create("Rival").Add<EventSystem>().Object(); };
    const Ref<SceneObject> early = addRival();
    const SceneObject& input = SpawnInput();
    Step();
    EXPECT_FALSE(early);
    const Ref<SceneObject> late = addRival();

    std::vector<std::string> frames;
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        // One character per component, in the order of the template, with the starter last. The
        // first sample is the second frame after spawning, so "++++-" is frame nine: the starter
        // switches itself off in the frame in which it enables the controller.
        std::string& switches = frames.emplace_back();
        for (const auto& component : input.Components()) switches += component->Enabled() ? '+' : '-';
    }
    EXPECT_THAT(frames, ElementsAre("----+", "+---+", "+---+", "++--+", "++--+", "+++-+", "+++-+", "++++-"));
    EXPECT_FALSE(late);
    EXPECT_EQ(EventSystem::Current(), input.Get<EventSystem>());
    EXPECT_THAT(LogLines(), Contains("Starting input done"));
}

TEST_F(InputStartUpTest, AFailureNamesItsStepAndItsCause) {
    // A step that would meet nothing is refused where it is written.
    EXPECT_THAT([this] { SpawnInput("null"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("controller: expected a value other than null")));

    SceneObject& doomed = SpawnInput();
    Step(3);
    // The object goes away halfway through the start-up. Nine more frames yield a single error, so
    // the sequence ends at the step that failed.
    Destroy(doomed);
    Step(9);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("QwynInputDelayStarter + 3")));
}

class GesturesTest : public InputStartUpTest {
protected:
    GesturesTest() {
        // Start-up takes nine frames, so the controller is enabled by now. `gestures` is already
        // bound here, because member initializers run before the constructor body.
        Step(10);
        gestures.Pressed.Subscribe([this](const TapInput&) { heard += "pressed "; });
        gestures.UpdatePressed.Subscribe([this](const TapInput&) { heard += "."; });
        gestures.PotentiallySwiped.Subscribe([this](const SwipeInput&) { heard += "!"; });
        gestures.Tapped.Subscribe([this](const TapInput&) { heard += " tapped"; });
        gestures.Released.Subscribe([this](const TapInput&) { heard += " released"; });
        gestures.Swiped.Subscribe([this](const SwipeInput& input) {
            heard += " swiped";
            swipe = input;
        });
    }

    // A mouse or pen has just a pressed flag, so Began and Moved both become true and Ended
    // becomes false. A touch passes the phase on, under the fixed id 3.
    static DeviceReport Report(DeviceKind device, TouchPhase phase, Vec2 position) {
        if (device == DeviceKind::Mouse) return MouseReport{position, phase != TouchPhase::Ended};
        if (device == DeviceKind::Pen) return PenReport{position, phase != TouchPhase::Ended};
        return TouchReport{3, phase, position};
    }

    /// Presses at `from`, moves right by one step a frame, and lifts `frames` after the press.
    static void Stroke(DeviceKind device, const std::vector<float>& steps, int frames, Vec2 from = {100, 200}) {
        // Reports are queued before the step that delivers them, so the press arrives in the first
        // frame and each move one frame later. The remaining steps place the lift exactly `frames`
        // after the press. With `{5}` and 11, the press lands in frame 1, the move in frame 2 and
        // the lift in frame 12. `frames` must not be less than the number of steps; 0 with no
        // steps puts press and lift into the same frame.
        Vec2 position = from;
        Devices::Queue(Report(device, TouchPhase::Began, position));
        for (float step : steps) {
            Step();
            position.x += step;
            Devices::Queue(Report(device, TouchPhase::Moved, position));
        }
        Step(frames - static_cast<int>(steps.size()));
        Devices::Queue(Report(device, TouchPhase::Ended, position));
        Step();
    }

    QwynGestureController& gestures = SpawnInput().Require<QwynGestureController>();
    std::string heard;
    std::optional<SwipeInput> swipe;
};

TEST_F(GesturesTest, EachDeviceTapsSwipesAndReleases) {
    // The cases sit on both sides of the limits. A drift of 5 is still a tap and 6 is not; 13
    // frames are 0.217 s, past the 0.2 s for a tap. 29 frames are 0.483 s and 31 are 0.517 s,
    // around the 0.5 s for a swipe. The "!" first appears once 10 pixels have been travelled. The
    // last two cases cover enough distance but turn back, which spoils the sameness of direction.
    const std::tuple<std::vector<float>, int, const char*> cases[] = {
        {{}, 0, "pressed  tapped"},
        {{5}, 11, "pressed . tapped"},
        {{6}, 2, "pressed . released"},
        {{}, 13, "pressed  released"},
        {{5, 5, 90}, 29, "pressed ..!.! swiped"},
        {{5, 5, 90}, 31, "pressed ..!.! released"},
        {{50, -50}, 6, "pressed .!. released"},
        {{40, -10, 40, -10}, 6, "pressed .!... released"}};
    for (DeviceKind device : {DeviceKind::Mouse, DeviceKind::Pen, DeviceKind::Touchscreen}) {
        for (const auto& [steps, frames, events] : cases) {
            Stroke(device, steps, frames);
            // `exchange` empties the log, so each case starts clean. The double space in some
            // expected texts comes from "pressed " meeting " tapped" with no update in between.
            EXPECT_EQ(std::exchange(heard, {}), events) << "device " << static_cast<int>(device);
        }
    }
}

TEST_F(GesturesTest, EveryBoundIsInclusive) {
    ActiveGesture gesture(0, {}, 0);
    gesture.SubmitPoint({5, 0}, 0.2f);
    EXPECT_TRUE(gestures.IsValidTap(gesture));
    gesture.SubmitPoint({10, 0}, 0.5);
    // Both points lie on one line, so the sameness is set by hand to bring it down to its limit.
    gesture.SwipeDirectionSameness = 0.6f;
    EXPECT_TRUE(gestures.IsValidSwipe(gesture));
}

TEST_F(GesturesTest, EachRecordTellsWhetherThePointerIsOverTheUiWhenItIsBuilt) {
    Spawn(R"({"components": {"Canvas": {}},
              "children": [{"template": "ui/panel", "anchor": "BottomLeft", "size": 50}]})");
    // The panel covers the 50 pixels at the bottom left corner: (20, 20) is over it and (80, 20)
    // is not. Moving by 100 ends at 120, and moving by -60 ends at 20, so press and lift can
    // disagree.
    std::string seen;
    const auto see = [&seen](std::string_view event, bool isOverUi) {
        seen += fmt::format("{} {} ", event, isOverUi ? "over" : "off");
    };
    gestures.Pressed.Subscribe([&](const TapInput& input) { see("pressed", input.IsPointerOverUi); });
    gestures.Tapped.Subscribe([&](const TapInput& input) { see("tapped", input.IsPointerOverUi); });
    gestures.Swiped.Subscribe([&](const SwipeInput& input) { see("swiped", input.IsPointerOverUi); });
    const std::tuple<std::vector<float>, Vec2, const char*> cases[] = {
        {{}, {20, 20}, "pressed over tapped over "},
        {{}, {80, 20}, "pressed off tapped off "},
        {{100}, {20, 20}, "pressed over swiped off "},   // Lifted beside the panel.
        {{-60}, {80, 20}, "pressed off swiped over "}};  // Lifted over it.
    for (DeviceKind device : {DeviceKind::Mouse, DeviceKind::Touchscreen}) {
        for (const auto& [steps, from, events] : cases) {
            Stroke(device, steps, 5, from);
            EXPECT_EQ(std::exchange(seen, {}), events) << "device " << static_cast<int>(device);
        }
    }
}

TEST_F(GesturesTest, AGestureOutlastsASecondFinger) {
    Devices::Queue(TouchReport{1, TouchPhase::Began, {100, 100}});
    Devices::Queue(TouchReport{2, TouchPhase::Began, {400, 400}});
    Devices::Queue(TouchReport{2, TouchPhase::Ended, {400, 400}});
    Devices::Queue(TouchReport{1, TouchPhase::Moved, {100, 150}});
    Step(18);
    // The lift arrives 18 frames after the press, which is 0.3 s, and brings a new position
    // itself. The 100 pixels from start to end therefore give 100 / 0.3, or about 333.3 pixels a
    // second.
    Devices::Queue(TouchReport{1, TouchPhase::Ended, {100, 200}});
    Step();

    EXPECT_EQ(heard, "pressed .! swiped");
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->StartPosition, Vec2(100, 100));
    EXPECT_NEAR(swipe->SwipeVelocity, 333.3, 0.1);
}

TEST_F(GesturesTest, RecordsDescribeTheGesture) {
    const auto gesture = std::make_shared<ActiveGesture>(7, Vec2(12, 3.5f), 1);
    gesture->SubmitPoint({15, 3.5f}, 1.125);
    gesture->SubmitPoint({15, 7.5f}, 1.25);
    // A repeated position adds no distance and leaves `PreviousPosition` alone, but it does extend
    // the duration to 0.5 s. The travel is 3 + 4 = 7, hence a velocity of 14, while the direction
    // is the straight line (3, 4) / 5.
    gesture->SubmitPoint({15, 7.5f}, 1.5);
    // 0.7 is the mean of 0.6 and 0.8, the dot products of the two moves, right and up, with the
    // overall direction (0.6, 0.8). It is then set to exactly `0.7f` so that rounding can't show
    // in the text.
    EXPECT_NEAR(gesture->SwipeDirectionSameness, 0.7, 1e-6);
    gesture->SwipeDirectionSameness = 0.7f;

    EXPECT_EQ(TapInput(gesture).ToString(),
              "Qwyn.TapInput PressPosition:(12.0, 3.5) ReleasePosition(15.0, 7.5) TapDuration0.5 TapDrift7 "
              "TimeStamp1.5 IsPointerOverUiFalse");
    EXPECT_EQ(SwipeInput(gesture).ToString(),
              "Qwyn.SwipeInput InputId7 StartPosition(12.0, 3.5) PreviousPosition(15.0, 3.5) EndPosition(15.0, 7.5) "
              "SwipeDirection(0.6, 0.8) SwipeDuration0.5 TravelDistance7 SwipeSameness0.7 "
              "IsPointerOverUiFalse SwipeDirectionRightTop(0.6, 0.8) SwipeVelocity14");
}

TEST_F(InputStartUpTest, GesturesThatNobodyHearsNeedNoEventSystem) {
    struct Listener : Component {
        void OnPressed(const TapInput&) { ADD_FAILURE() << "it has been destroyed"; }
    };
    const SceneObject& input = SpawnInput();
    Listener& listener = SceneObject::Create("Listener").Add<Listener>();
    input.Require<QwynGestureController>().Pressed.Subscribe(&listener, &Listener::OnPressed);
    Destroy(listener.Object());
    Step(10);
    // The starter would enable the event system again, so this waits until start-up is over. With
    // the one listener destroyed, no record has to be built, and nothing asks whether the pointer
    // is over the UI.
    input.Require<EventSystem>().SetEnabled(false);
    Devices::Queue(MouseReport{Vec2(1), true});
    Devices::Queue(MouseReport{Vec2(90), false});
    Step();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Qwyn
