/*
 * Builds input sets of one action from JSON text, feeds them device reports and compares the
 * started, performed and canceled events that come out. Listen reads a set, hooks a recorder to
 * its action and enables it. After then queues one report, runs a frame and hands over what was
 * heard, so that a test reads as a chain of reports and their events. The malformed sets go
 * through Read alone and end at the error.
 */
#include "platform/input/action_set.h"

#include <fmt/format.h>

#include "platform/input/devices.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ActionSetTest : public StartedEngineTest {
protected:
    /// A set of the one action "Act", on line 2, with its bindings from line 3 on.
    static std::shared_ptr<InputActionSet> Read(std::string_view action, std::string_view bindings) {
        // The doubled braces come out of fmt as single ones. The line breaks inside the literal
        // matter: the expected error places count on them, so text added here must not shift the
        // lines.
        const std::string text = fmt::format(R"({{ "maps": [ {{ "name": "Map", "id": "1",
            "actions": [ {{ "name": "Act", {} }} ], "bindings": [
            {} ] }} ] }})",
                                             action, bindings);
        return InputActionSet::FromJson(text, "controls");
    }

    // The returned action is part of the set that the fixture holds. A second call replaces that
    // set, so a reference from the first call must not be used afterwards.
    InputAction& Listen(std::string_view action, std::string_view bindings) {
        set = Read(action, bindings);
        InputAction& act = set->Map("Map").Action("Act");
        act.Started.Subscribe([this](const ActionContext&) { _heard.push_back("started"); });
        act.Performed.Subscribe([this](const ActionContext&) { _heard.push_back("performed"); });
        act.Canceled.Subscribe([this](const ActionContext&) { _heard.push_back("canceled"); });
        // Enabling comes last, so that an event raised by enabling itself is recorded too.
        set->Enable();
        return act;
    }

    std::vector<std::string> After(const DeviceReport& report) {
        Devices::Queue(report);
        Step();
        // The exchange empties the record, so each call tells what was heard since the previous
        // one, which may include events from before its own report.
        return std::exchange(_heard, {});
    }

    std::shared_ptr<InputActionSet> set;

private:
    std::vector<std::string> _heard;
};

// The three bindings share one press. Enter starts it, two fingers join without an event, and
// lifting Enter and the first finger changes nothing, because the second finger still holds it.
// The trigger gets no report and does not stand in the way.
TEST_F(ActionSetTest, APressLastsFromTheFirstControlDownToTheLastUp) {
    Listen(R"("type": "PassThrough", "interactions": "Press")", R"(
        { "action": "Act", "path": "<Touchscreen>/touch*/press" },
        { "action": "Act", "path": "*/{Submit}" },
        { "action": "Act", "path": "<Gamepad>/trigger" })");

    EXPECT_THAT(After(KeyReport{Key::Enter, true}), ElementsAre("started", "performed"));
    EXPECT_THAT(After(TouchReport{1, TouchPhase::Began}), IsEmpty());
    EXPECT_THAT(After(TouchReport{2, TouchPhase::Began}), IsEmpty());
    EXPECT_THAT(After(KeyReport{Key::Enter, false}), IsEmpty());
    EXPECT_THAT(After(TouchReport{1, TouchPhase::Ended}), IsEmpty());
    EXPECT_THAT(After(TouchReport{2, TouchPhase::Ended}), ElementsAre("canceled"));
}

// Either of the two "up" keys is enough for that part. UpArrow alone makes (0, 1); with A it would
// be (-1, 1), which is brought to length one, so x is -1 / sqrt(2), about -0.7071. The action is
// canceled when the last part is let go, not when A is.
TEST_F(ActionSetTest, ACompositeMakesOneValueOfItsParts) {
    const InputAction& move = Listen(R"("type": "Value")", R"(
        { "action": "Act", "path": "2DVector", "isComposite": true },
        { "action": "Act", "name": "up", "path": "<Keyboard>/w", "isPartOfComposite": true },
        { "action": "Act", "name": "up", "path": "<Keyboard>/upArrow", "isPartOfComposite": true },
        { "action": "Act", "name": "left", "path": "<Keyboard>/a", "isPartOfComposite": true })");

    EXPECT_THAT(After(KeyReport{Key::UpArrow, true}), ElementsAre("started", "performed"));
    EXPECT_EQ(move.ReadValue<Vec2>(), Vec2(0, 1));
    EXPECT_THROW(move.ReadValue<float>(), InvalidCast);
    EXPECT_THAT(After(KeyReport{Key::A, true}), ElementsAre("performed"));
    EXPECT_NEAR(move.ReadValue<Vec2>().x, -0.7071, 1e-4);
    After(KeyReport{Key::A, false});
    EXPECT_THAT(After(KeyReport{Key::UpArrow, false}), ElementsAre("canceled"));
}

TEST_F(ActionSetTest, WhatIsHeldAlreadyCountsOnlyWithTheInitialStateCheck) {
    const char* binding = R"({ "action": "Act", "path": "<Mouse>/press" })";
    // The button goes down before a set exists. The later reports leave the button out, and it
    // stays held, which is why the second set can still find it.
    After(MouseReport{.leftButton = true});

    Listen(R"("type": "Button")", binding);
    EXPECT_THAT(After(MouseReport{.position = Vec2(5)}), IsEmpty());
    Listen(R"("type": "Button", "initialStateCheck": true)", binding);
    // The empty key report is there to run a frame; the press comes from the mouse button.
    EXPECT_THAT(After(KeyReport{}), ElementsAre("started", "performed"));
}

// Under the mask, the binding with "Mouse" among its groups is heard and the one without groups is
// not. One scroll report counts as two performances here.
TEST_F(ActionSetTest, MasksAndDeviceListsShutBindingsOut) {
    Listen(R"("type": "PassThrough")", R"(
        { "action": "Act", "path": "<Mouse>/scroll/y", "groups": ";Desk;Mouse" },
        { "action": "Act", "path": "<Pen>/twist", "groups": "" })");

    set->SetMask(BindingMask{{"", "Mouse"}});
    EXPECT_THAT(After(PenReport{.twist = 1}), IsEmpty());
    EXPECT_THAT(After(MouseReport{.scroll = {0, 1}}), ElementsAre("performed", "performed"));

    set->SetMask(std::nullopt);
    set->SetDeviceList(std::vector{DeviceKind::Pen});
    // The masked report already brought the pen to 1, so the twist goes on to 2 to be a change.
    EXPECT_THAT(After(PenReport{.twist = 2}), ElementsAre("performed"));
    EXPECT_THAT(After(MouseReport{.scroll = {0, 1}}), IsEmpty());
}

// This listener runs after the recorder of Listen. Although it drops the set and throws, the press
// is still performed, and the exception ends up among the errors. Lifting the tip is then silent,
// as the set is gone, and the reference to the action must not be used any more.
TEST_F(ActionSetTest, AListenerMayFailOrDropTheSet) {
    InputAction& act = Listen(R"("type": "Button")", R"({ "action": "Act", "path": "<Pen>/tip" })");
    act.Started.Subscribe([this](const ActionContext&) {
        set.reset();
        throw std::runtime_error("broken listener");
    });

    EXPECT_THAT(After(PenReport{.tip = true}), ElementsAre("started", "performed"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken listener")));
    EXPECT_THAT(After(PenReport{}), IsEmpty());
}

TEST_F(ActionSetTest, AMalformedSetIsAnErrorWithItsPlace) {
    const char* button = R"("type": "Button", "expectedControlType": "Button")";
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"("type": "Lever")", "", "controls:2: type"},
        {R"("type": "Button", "interactions": "Hold")", "", "controls:2: interactions"},
        {R"("type": "Button", "processors": "Invert")", "", "controls:2: processors"},
        {R"("type": "Button", "id": "1")", "", "controls:2: id"},
        {button, R"({ "action": "Other", "path": "<Pen>/tip" })", "controls:3: action"},
        {button, R"({ "action": "Act", "path": "<Pen>/top" })", "controls:3: path"},
        {button, R"({ "action": "Act", "path": "Pen/tip" })", "controls:3: path"},
        {button, R"({ "action": "Act", "path": "" })", "controls:3: path"},
        {button, R"({ "action": "Act", "path": "<Pen>/tilt" })", "controls:3: path: expected a Button"},
        {button, R"({ "action": "Act", "path": "Chord", "isComposite": true })", "controls:3: path"},
        {button, R"({ "action": "Act", "path": "<Pen>/tip", "isPartOfComposite": true })", "controls:3: isPartOf"},
        {button, R"({ "action": "Act", "path": "2DVector", "isComposite": true },
                    { "action": "Act", "name": "in", "path": "<Pen>/tip", "isPartOfComposite": true })",
         "controls:4: name"},
        {button, "{", "controls:3"}};
    for (const auto& [action, bindings, place] : cases) {
        EXPECT_THAT(([&] { Read(action, bindings); }), testing::ThrowsMessage<ContentError>(HasSubstr(place)));
    }
}

}  // namespace
}  // namespace Qwyn
