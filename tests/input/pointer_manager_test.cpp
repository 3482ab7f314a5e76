/*
 * Checks how `PointerInputManager` turns mouse, pen and touch reports into pressed, dragged and
 * released events. The fixture notes each event with its pointer id and keeps the last sample, and
 * `After` returns just what one frame produced. Later tests cover handlers that throw, disabling
 * in the middle of a touch, subscribing from several threads, and the action sets in
 * `PointerControls`.
 */
#include "input/pointer_manager.h"

#include <fmt/format.h>

#include <thread>

#include "input/pointer_controls.h"
#include "platform/input/devices.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PointerManagerTest : public StartedEngineTest {
protected:
    PointerInputManager& AddManager(bool usePen = true) {
        constexpr auto kTemplate = R"({{ "components": {{ "PointerInputManager":
            {{ "m_UseMouse": true, "m_UsePen": {}, "m_UseTouch": true }} }} }})";
        // `fmt` writes a bool as true or false, which is valid JSON as it stands.
        auto& manager = Spawn(fmt::format(kTemplate, usePen)).Require<PointerInputManager>();
        manager.Pressed.Subscribe(Note("pressed"));
        manager.Dragged.Subscribe(Note("dragged"));
        manager.Released.Subscribe(Note("released"));
        return manager;
    }

    std::vector<std::string> After(std::initializer_list<DeviceReport> reports) {
        // The reports are delivered together in one frame, yet each can raise its own event.
        // `_heard` is emptied on return, while `last` keeps its sample across calls.
        for (const DeviceReport& report : reports) Devices::Queue(report);
        Step();
        return std::exchange(_heard, {});
    }

    PointerInput last;

private:
    Event<PointerInput, double>::Handler Note(const char* what) {
        return [this, what](const PointerInput& sample, double) {
            _heard.push_back(fmt::format("{} {}", what, sample.InputId));
            last = sample;
        };
    }

    std::vector<std::string> _heard;
};

TEST_F(PointerManagerTest, ASampleHoldsWhatItsOwnDeviceMeasures) {
    AddManager();
    After({MouseReport{.position = Vec2(500, 900)}});

    EXPECT_THAT(After({PenReport{{10, 20}, true, 0.5f, {0.25f, 0}, 30}}), ElementsAre("pressed -2147483648"));
    EXPECT_EQ(std::tie(last.Position, last.Pressure, last.Tilt, last.Twist, last.Radius),
              std::tuple(Vec2(10, 20), 0.5f, Vec2(0.25f, 0), 30.0f, std::nullopt));
    // The sample now comes from the mouse, so none of the pen's pressure, tilt or twist may linger
    // in it.
    After({MouseReport{.position = Vec2(1, 1)}});
    EXPECT_EQ(last.Position, Vec2(1, 1));
    EXPECT_FALSE(last.Contact || last.Pressure || last.Tilt || last.Twist);

    After({PenReport{{10, 20}, false, 0, {1e-6f, 0}, -30}});
    EXPECT_FALSE(last.Pressure || last.Tilt || last.Twist);
    After({TouchReport{2'000'000'001, TouchPhase::Began, {3, 4}, 1, {6, 6}}});
    // The id has to travel as an integer: a float would round it to 2'000'000'000.
    EXPECT_EQ(last.InputId, 2'000'000'001);
    EXPECT_EQ(last.Radius, Vec2(6, 6));
}

TEST_F(PointerManagerTest, TheMaskShutsOutAKindOfPointer) {
    AddManager(false);
    EXPECT_THAT(After({PenReport{{5, 5}, true}, PenReport{{5, 5}, false}}), IsEmpty());
    // At the origin the release leaves every control at zero, which cancels the action.
    EXPECT_THAT(After({MouseReport{Vec2(9), true}, MouseReport{Vec2(0)}, MouseReport{.leftButton = false}}),
                ElementsAre("pressed -1", "dragged -1", "released -1"));
    EXPECT_THAT(After({TouchReport{4, TouchPhase::Began}}), ElementsAre("pressed 4"));
}

TEST_F(PointerManagerTest, FiveFingersShareOneContactFlag) {
    AddManager();
    // Twelve fingers go down but five are followed. They share one contact flag, so the first sets
    // it and the other four count as drags.
    for (std::int32_t id = 1; id <= 12; ++id) Devices::Queue(TouchReport{id, TouchPhase::Began});
    EXPECT_THAT(After({}), ElementsAre("pressed 1", "dragged 2", "dragged 3", "dragged 4", "dragged 5"));
    // Lifting finger 2 clears the shared flag even though others are still down. The next movement
    // of finger 1 then sets it again and is reported as a press.
    EXPECT_THAT(After({TouchReport{2, TouchPhase::Ended}, TouchReport{1, TouchPhase::Moved, {1, 1}}}),
                ElementsAre("released 2", "pressed 1"));
}

TEST_F(PointerManagerTest, APressWhoseHandlerFailsIsRaisedAgain) {
    PointerInputManager& manager = AddManager();
    const Subscription failing =
        manager.Pressed.Subscribe([](const PointerInput&, double) { throw std::runtime_error("busy"); });
    // The noting handler was subscribed first, so it hears the press before the other one throws.
    // The exception ends up as a logged error and the press does not count as raised.
    EXPECT_THAT(After({MouseReport{Vec2(1), true}}), ElementsAre("pressed -1"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("busy")));
    manager.Pressed.Unsubscribe(failing);
    // With the failing handler gone, the next report raises the press again, and the one after it
    // is a drag.
    EXPECT_THAT(After({MouseReport{Vec2(2)}, MouseReport{Vec2(3)}}), ElementsAre("pressed -1", "dragged -1"));
}

TEST_F(PointerManagerTest, ATouchThatEndsWhileItIsDisabledDoesNotSwallowTheNextPress) {
    PointerInputManager& manager = AddManager();
    After({TouchReport{1, TouchPhase::Began, {5, 5}}});
    manager.SetEnabled(false);
    EXPECT_THAT(After({TouchReport{1, TouchPhase::Ended, {5, 5}}}), IsEmpty());
    manager.SetEnabled(true);
    // The end of touch 1 went by unheard, so the manager still holds it as pressed. Its release is
    // made up for first; otherwise touch 2 would come out as a drag.
    EXPECT_THAT(After({TouchReport{2, TouchPhase::Began, {9, 9}}}), ElementsAre("released 1", "pressed 2"));
}

TEST_F(PointerManagerTest, ThreadsThatSubscribeAtOnceLoseNoHandler) {
    ConcurrentEvent<> event;
    int calls = 0;
    {
        // The inner scope joins the threads before `Raise`, so `calls` is only touched by the main
        // thread and needs no lock. Each thread drops its 100 even-numbered subscriptions and
        // keeps 100, which makes 400 over the four.
        std::jthread threads[4];
        for (std::jthread& thread : threads) {
            thread = std::jthread([&] {
                for (int i = 0; i < 200; ++i) {
                    const Subscription subscription = event.Subscribe([&calls] { ++calls; });
                    if (i % 2 == 0) event.Unsubscribe(subscription);
                }
            });
        }
    }
    event.Raise();
    EXPECT_EQ(calls, 400);
}

TEST_F(PointerManagerTest, EachActionSetStandsAloneUntilItIsDisposed) {
    struct Counter : PointerControls::IPointerActions {
        void OnPoint(const ActionContext&) override { ++calls; }
        // Both counters are declared before the controls that receive their addresses, so they are
        // destroyed after them.
        int calls = 0;
    } heard, unheard;
    PointerControls enabled;
    PointerControls idle;
    enabled.Pointer().SetCallbacks(&unheard);
    // The second call replaces the first. `unheard` must stay at zero for two reasons: it was
    // replaced on the enabled set, and the other set it is given to is never enabled.
    enabled.Pointer().SetCallbacks(&heard);
    idle.Pointer().SetCallbacks(&unheard);
    enabled.Enable();
    EXPECT_EQ(enabled.TouchScheme().devices.at(0).devicePath, "<Touchscreen>");

    After({MouseReport{Vec2(1)}});
    enabled.Dispose();
    After({MouseReport{Vec2(2)}});
    EXPECT_EQ(heard.calls, 2);  // Started and performed.
    EXPECT_EQ(unheard.calls, 0);
    EXPECT_THROW(enabled.Player().Run(), NullReference);
}

}  // namespace
}  // namespace Qwyn
