/*
 * Feeds mouse and touch reports to a `QwynInputSystem` and checks the drag it reads from them. A
 * report waits in the device queue until the next frame, which is why the fixture queues and steps
 * in one call. The axis values are the pointer's distance from an anchor, counted in halves of the
 * screen size, and they fall back to zero when the drag ends or is interrupted.
 */
#include "input/drag_axis.h"

#include "platform/input/devices.h"
#include "platform/runtime/application.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

class DragAxisTest : public StartedEngineTest {
protected:
    static QwynInputSystem& AddAxis() { return SceneObject::Create("Runner").Add<QwynInputSystem>(); }

    static void Feed(const DeviceReport& report) {
        Devices::Queue(report);
        Step();
    }
};

TEST_F(DragAxisTest, MeasuresHalfScreensFromATrailingAnchor) {
    const QwynInputSystem& axis = AddAxis();
    Screen::Width = 1000;  // The size at creation goes on counting.
    Feed(TouchReport{1, TouchPhase::Began, {0, 300}});
    Step(3);
    EXPECT_TRUE(axis.IsDownTouch());
    EXPECT_EQ(axis.Horizontal(), 0);

    Devices::Queue(TouchReport{2, TouchPhase::Began, {100, 900}});
    // Finger 2 is queued first and still must not take over the drag. The results fit a 540 by 960
    // screen: 540 / 270 is 2 and (60 - 300) / 480 is -0.5.
    Feed(TouchReport{1, TouchPhase::Moved, {540, 60}});
    EXPECT_FLOAT_EQ(axis.Horizontal(), 2);
    EXPECT_FLOAT_EQ(axis.Vertical(), -0.5f);
    Step();
    // In a frame without movement the anchor closes 2/60 of the gap, so 2 shrinks to about 1.933.
    EXPECT_NEAR(axis.Horizontal(), 2 * (1 - 2.0 / 60), 1e-5);

    Feed(TouchReport{1, TouchPhase::Ended, {540, 60}});
    EXPECT_FALSE(axis.IsDownTouch());
    EXPECT_EQ(Vec2(axis.Horizontal(), axis.Vertical()), Vec2());
}

TEST_F(DragAxisTest, AnchorsAtTheDeviceThatPressedEvenIfItHasNotMoved) {
    Feed(MouseReport{.position = Vec2(400, 400)});
    const QwynInputSystem& axis = AddAxis();

    for (int round = 0; round < 2; ++round) {
        // The press carries no position, so the anchor has to come from where the mouse already
        // was: (265 - 400) / 270 is -0.5. In the second round a touch at (20, 20) came in between;
        // an anchor there would give about 0.91.
        Feed(MouseReport{.leftButton = true});
        Feed(MouseReport{.position = Vec2(265, 400)});
        EXPECT_FLOAT_EQ(axis.Horizontal(), -0.5f) << round;
        Feed(MouseReport{.position = Vec2(400, 400), .leftButton = false});
        Feed(TouchReport{1, TouchPhase::Began, {20, 20}});
        Feed(TouchReport{1, TouchPhase::Ended, {20, 20}});
    }
}

TEST_F(DragAxisTest, DisablingOrPausingLetsGoOfTheDrag) {
    QwynInputSystem& axis = AddAxis();
    const std::function<void(bool)> interruptions[] = {[&axis](bool on) { axis.SetEnabled(!on); },
                                                       Application::SetPaused};
    for (const auto& interrupt : interruptions) {
        Feed(MouseReport{.position = Vec2(0), .leftButton = true});
        Feed(MouseReport{.position = Vec2(270)});
        EXPECT_EQ(axis.Horizontal(), 1);

        interrupt(true);
        interrupt(false);
        // The button is still held, but moving must not resume the drag. The release below makes
        // the next round's press a new one.
        Feed(MouseReport{.position = Vec2(300)});
        EXPECT_FALSE(axis.IsDownTouch());
        EXPECT_EQ(axis.Horizontal(), 0);
        Feed(MouseReport{.leftButton = false});
    }
}

TEST_F(DragAxisTest, AScreenWithoutASizeGivesZero) {
    // This has to precede the creation of the axis, which takes its screen size then.
    Screen::Width = Screen::Height = 0;
    const QwynInputSystem& axis = AddAxis();
    Feed(MouseReport{.leftButton = true});
    Feed(MouseReport{.position = Vec2(10, 0)});
    EXPECT_EQ(Vec2(axis.Horizontal(), axis.Vertical()), Vec2());
}

}  // namespace
}  // namespace Qwyn
