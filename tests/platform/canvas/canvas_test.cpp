/*
 * Checks the placing, drawing and pointer handling of the user interface in a running engine.
 * Tests spawn canvases from JSON, step a frame so that layout takes effect, and compare the
 * resulting rectangles in pixels. Pointer tests add an event system, queue device reports and step
 * again, so that input travels the same way as in play; button events are gathered in a string
 * that shows their order. Positions assume a window of 540 by 960, where one canvas unit is one
 * pixel and y grows upwards.
 */
#include "platform/canvas/canvas.h"

#include "platform/canvas/dropdown.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/devices.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

class CanvasTest : public StartedEngineTest {
protected:
    SceneObject& SpawnCanvas(std::string_view children, std::int32_t sortOrder = 0) {
        // The children are pasted in as raw JSON, so several may be given, separated by commas.
        // Doubled braces come out as single ones.
        SceneObject& canvas = Spawn(fmt::format(
            R"({{ "name": "Canvas", "components": {{ "Canvas": {{ "sortOrder": {} }} }}, "children": [{}] }})",
            sortOrder, children));
        // Gives layout a frame to place the children before a test reads their rectangles.
        Step();
        return canvas;
    }

    static void Resize(std::int32_t width, std::int32_t height) {
        Screen::Width = width;
        Screen::Height = height;
        Step();
    }

    /// Left, bottom, right and top in pixels.
    static void ExpectAt(std::string_view name, std::vector<float> sides) {
        const Rect rect = RectTransform::OnScreen(Find(name));
        EXPECT_THAT((std::vector{rect.min.x, rect.min.y, rect.max.x, rect.max.y}), Pointwise(FloatNear(0.01f), sides))
            << name;
    }
};

TEST_F(CanvasTest, AnchorsHoldInEveryShapeOfWindow) {
    SpawnCanvas(R"(
        { "name": "Corner", "template": "ui/image", "anchor": "TopRight", "at": [-10, -20], "size": [100, 50] },
        { "name": "Bar", "template": "ui/image", "anchor": "StretchBottom", "size": [-40, 60] },
        { "name": "Column", "components": { "RectTransform": { "anchor": "Column" } }, "children": [
            { "name": "Plain", "children": [ { "name": "Inner", "template": "ui/image", "anchor": "Left", "size": 100 } ] } ] })");
    ExpectAt("Corner", {430, 890, 530, 940});
    ExpectAt("Bar", {20, 0, 520, 60});

    // The scale is the smaller of 1080/540 and 2400/960, so 2: the corner's margins of 10 and 20
    // become 20 and 40 pixels, and its size 200 by 100.
    Resize(1080, 2400);
    ExpectAt("Corner", {860, 2260, 1060, 2360});
    ExpectAt("Inner", {0, 1100, 200, 1300});

    // Height now limits the scale, to 0.5. The bar still stretches across the whole window, while
    // the column keeps the width of 540 units, 270 pixels, centred from 365 to 635.
    Resize(1000, 480);
    ExpectAt("Bar", {10, 0, 990, 30});
    ExpectAt("Column", {365, 0, 635, 480});
    ExpectAt("Inner", {365, 215, 415, 265});

    // A window without any area must leave nothing behind: back at the first size, the corner has
    // to return to exactly its first place.
    Resize(0, 0);
    Resize(540, 960);
    ExpectAt("Corner", {430, 890, 530, 940});
}

TEST_F(CanvasTest, AMoveThroughTheTransformIsTakenUp) {
    SpawnCanvas(R"({ "name": "Mark", "template": "ui/image", "anchor": "TopLeft", "at": [5, -5], "size": 20 })");
    auto& mark = Find("Mark").Require<RectTransform>();

    // Writes the pose behind the anchor's back. The next step turns it into an offset from the top
    // left corner: 900 - 960 = -60. That offset then holds when the window grows, putting the top
    // edge at 1200 - 60 = 1140.
    mark.Pose().SetPosition({100, 900, 0});
    Step();
    EXPECT_EQ(mark.AnchoredPosition(), Vec2(100, -60));
    Resize(540, 1200);
    ExpectAt("Mark", {100, 1120, 120, 1140});

    mark.Pose().SetPosition({1, 1, 0});
    // No step follows, so the pose must be current as soon as the anchored position is set, and
    // the earlier move must not win later.
    mark.SetAnchoredPosition({30, 0});
    EXPECT_EQ(mark.Pose().Position(), Vec3(30, 1200, 0)) << "the later of the two holds, and at once";
}

TEST_F(CanvasTest, WhatMovesInFixedStepsIsDrawnEvenly) {
    SpawnCanvas(R"({ "name": "ByAnchor", "template": "ui/image", "anchor": "Left" },
                   { "name": "ByPose", "template": "ui/image", "anchor": "Left" })");
    auto& byAnchor = Find("ByAnchor").Require<RectTransform>();
    Transform& byPose = Find("ByPose").Pose();
    // Moves both marks by 1.2 in each physics step, one through its anchor and one through its
    // pose. An even 1 per drawn frame means that five physics steps span six frames and that the
    // drawn position is blended between steps.
    FrameLoop::Add(Phase::Physics, [&] {
        byAnchor.SetAnchoredPosition(byAnchor.AnchoredPosition() + Vec2(1.2f, 0));
        byPose.SetPosition(byPose.Position() + Vec3(1.2f, 0, 0));
    });
    // Lets a few frames pass first, so that there is movement to blend before measuring begins.
    Step(3);
    for (int frame = 0; frame < 12; ++frame) {
        // Holds two separate x positions: the anchored mark's in x, the posed mark's in y.
        const Vec2 before(byAnchor.Pose().Drawn().position.x, byPose.Drawn().position.x);
        Step();
        EXPECT_NEAR(byAnchor.Pose().Drawn().position.x - before.x, 1, 0.01f);
        EXPECT_NEAR(byPose.Drawn().position.x - before.y, 1, 0.01f);
    }
}

TEST_F(CanvasTest, LayoutsPlaceTheActiveChildrenInOrder) {
    SpawnCanvas(R"(
        { "components": { "StackLayout": { "spacing": 10, "alignment": "Bottom" } }, "each": { "template": "ui/image" }, "children": [
            { "name": "Row1", "size": [100, 40] }, { "active": false, "size": 70 },
            { "name": "Row2", "size": [50, 20], "anchor": "TopRight" } ] },
        { "components": { "StackLayout": { "direction": "Column", "expand": true, "spacing": 20, "padding": [1, 30, 2, 10] } },
          "each": { "template": "ui/image" }, "children": [ { "name": "Upper" }, { "name": "Lower" } ] },
        { "components": { "GridLayout": { "cellSize": [200, 100], "spacing": 20 } }, "each": { "template": "ui/image" },
          "children": [ { "name": "Cell1" }, { "name": "Cell2" }, { "name": "Cell3" } ] })");
    // The row is 100 + 10 + 50 = 160 wide and centred, so it starts at (540 - 160) / 2 = 190. The
    // inactive child takes neither room nor spacing, and Row2's own anchor gives way to the
    // layout.
    ExpectAt("Row1", {190, 0, 290, 40});
    ExpectAt("Row2", {300, 0, 350, 20});
    // Padding runs left, bottom, right, top. That leaves 960 - 30 - 10 = 920 in height; less the
    // spacing of 20, each child gets 450.
    ExpectAt("Upper", {1, 500, 538, 950});
    ExpectAt("Lower", {1, 30, 538, 480});
    // Two cells and a gap take 420 of the 540, and a third would not fit. The grid is centred from
    // 60, and Cell3 wraps to the second row.
    ExpectAt("Cell2", {280, 860, 480, 960});
    ExpectAt("Cell3", {60, 740, 260, 840});

    // Order among siblings decides the cell, so Cell3 moves to the first one after the next step.
    Find("Cell3").SetSiblingIndex(0);
    Step();
    ExpectAt("Cell3", {60, 860, 260, 960});
}

class PointerTest : public CanvasTest {
protected:
    PointerTest() { Spawn(R"({ "template": "ui/event_system" })"); }

    static void Point(Vec2 position, bool isDown) {
        Devices::Queue(MouseReport{.position = position, .leftButton = isDown});
        Step();
    }

    // Press and release fall in separate frames; the touch test covers both within one.
    static void Tap(Vec2 position) {
        Point(position, true);
        Point(position, false);
    }

    static void Tap(std::string_view name) { Tap(RectTransform::OnScreen(Find(name)).Center()); }

    Button& SpawnButton() {
        SpawnCanvas(
            R"({ "components": { "CanvasGroup": {} }, "children": [ { "template": "ui/button", "size": [400, 80] } ] })");
        auto& button = Find("Button").Require<Button>();
        // These subscribe before anything a test adds, so "down " is noted even when a later
        // subscriber destroys the button.
        button.onPointerDown.Subscribe([this] { heard += "down "; });
        button.onClick.Subscribe([this] { heard += "click "; });
        return button;
    }

    // Empties the record, so the next check sees just what happened since this one.
    std::string TakeHeard() { return std::exchange(heard, ""); }

    const Vec2 middle{270, 480};
    std::string heard;
};

TEST_F(PointerTest, RaycastsFindTheFrontmostTarget) {
    // Spawned first, yet in front by its sort order of 1.
    SpawnCanvas(R"({ "name": "Front", "template": "ui/panel", "anchor": "BottomLeft", "size": 50 })", 1);
    SpawnCanvas(R"(
        { "name": "Back", "template": "ui/panel", "anchor": "StretchBottom", "size": [0, 500] },
        { "name": "Turned", "template": "ui/panel", "size": [200, 20], "rotation": [0, 0, 90] },
        { "name": "Shrunk", "template": "ui/panel", "size": 900, "scale": 0 },
        { "template": "ui/label", "anchor": "Stretch" },
        { "components": { "CanvasGroup": { "blocksRaycasts": false } }, "children": [ { "components": { "Image": {} } } ] },
        { "components": { "Canvas": { "enabled": false } }, "children": [ { "components": { "Image": {} } } ] },
        { "template": "ui/image", "anchor": "TopLeft", "size": 100, "components": { "RectClip": {} },
          "children": [ { "name": "Clipped", "template": "ui/panel", "size": 400 } ] })");
    // Turned covers x 260 to 280 and y 380 to 580, so it is hit at (270, 570) but not at (350,
    // 480), where it would lie without its rotation. Clipped reaches x = 250, but its parent cuts
    // it off at 100, so (110, 900) hits nothing.
    const std::pair<Vec2, std::string> cases[] = {{{10, 10}, "Front"},  {{60, 10}, "Back"},     {{270, 570}, "Turned"},
                                                  {{350, 480}, "Back"}, {{90, 900}, "Clipped"}, {{110, 900}, ""}};
    for (const auto& [point, name] : cases) {
        const Ref<SceneObject> hit = EventSystem::Current()->Raycast(point);
        EXPECT_EQ(hit ? hit->Name() : "", name) << point.x << ", " << point.y;
        // Raycast takes its point directly, but IsPointerOverUi depends on the pointer, which has
        // to be moved there first.
        Point(point, false);
        EXPECT_EQ(EventSystem::Current()->IsPointerOverUi(), !name.empty());
    }
}

TEST_F(PointerTest, AButtonClicksOnlyWhenReleasedWhereItWasPressed) {
    const Button& button = SpawnButton();
    Point(middle, true);
    Step(5);
    EXPECT_EQ(TakeHeard(), "down ");
    EXPECT_LT(button.DrawnScale(), 0.95f);
    Point(middle, false);
    // Enough frames for the button to grow back to exactly its full size.
    Step(10);
    EXPECT_EQ(TakeHeard(), "click ");
    EXPECT_EQ(button.DrawnScale(), 1);

    // The button reaches 40 above its middle and 200 to the side. So 45 up lies outside it, while
    // 150 across is still on it but too far to count as a click.
    for (const Vec2& away : {Vec2(0, 45), Vec2(150, 0)}) {  // Off the button, and a drag along it.
        Point(middle, true);
        Point(middle + away, false);
        EXPECT_EQ(TakeHeard(), "down ");
    }
    Point(middle + Vec2(0, 45), true);
    Point(middle, false);
    EXPECT_EQ(TakeHeard(), "");

    // Both reports are queued before a single step, so neither may swallow the other.
    Devices::Queue(TouchReport{.touchId = 1, .phase = TouchPhase::Began, .position = middle});
    Devices::Queue(TouchReport{.touchId = 1, .phase = TouchPhase::Ended, .position = middle});
    Step();
    EXPECT_EQ(TakeHeard(), "down click ") << "a finger that taps within one frame";

    Point(middle, true);
    // Pausing drops the press under way: the button returns to full size without a click.
    Application::SetPaused(true);
    Step();
    Application::SetPaused(false);
    Step(10);
    EXPECT_EQ(TakeHeard(), "down ") << "a pause is no click";
    EXPECT_EQ(button.DrawnScale(), 1);
}

TEST_F(PointerTest, AButtonIsDeafWhileAnyOfItsSwitchesIsOff) {
    Button& button = SpawnButton();
    const std::function<void(bool)> switches[] = {
        [&](bool on) { button.SetEnabled(on); },
        [&](bool on) { button.Object().GetInParents<CanvasGroup>()->SetInteractable(on); },
        [](bool on) { Find("EventSystem").Require<UiInputModule>().SetEnabled(on); },
        [](bool on) { Find("EventSystem").Require<EventSystem>().SetEnabled(on); }};
    // Tapping again after switching back on shows that the ignored tap left nothing behind.
    for (const auto& set : switches) {
        set(false);
        Tap(middle);
        EXPECT_EQ(TakeHeard(), "");
        set(true);
        Tap(middle);
        EXPECT_EQ(TakeHeard(), "down click ");
    }

    // Destroys the button from within its own event. The release that follows must cope with the
    // missing target and report no click.
    button.onPointerDown.Subscribe([&] { Destroy(button.Object()); });
    Tap(middle);
    EXPECT_EQ(TakeHeard(), "down ");
}

TEST_F(PointerTest, OnlyTheCurrentOfTwoEventSystemsWorks) {
    const Ref<EventSystem> first = EventSystem::Current();
    auto& second = Spawn(R"({ "template": "ui/event_system" })").Require<EventSystem>();
    SpawnButton();
    EXPECT_EQ(EventSystem::Current(), first);
    EventSystem::SetCurrent(second);
    EXPECT_EQ(EventSystem::Current(), Ref(second));
    // A single pair of events shows that the system that is not current stays idle; otherwise the
    // tap would be heard twice.
    Tap(middle);
    EXPECT_EQ(TakeHeard(), "down click ");

    Destroy(second.Object());
    Step();
    EXPECT_EQ(EventSystem::Current(), first);
}

TEST_F(PointerTest, ADropdownListsItsOptionsOnScreenAndReportsChanges) {
    SpawnCanvas(
        R"({ "template": "ui/dropdown", "anchor": "Bottom", "options": ["Low", "Medium", "High"], "value": 1 })");
    auto& dropdown = Find("Dropdown").Require<Dropdown>();
    const auto& caption = Find("Caption").Require<Text>();
    std::vector<std::int32_t> values;
    dropdown.onValueChanged.Subscribe([&](std::int32_t value) { values.push_back(value); });
    EXPECT_EQ(caption.Value(), "Medium");

    Tap("Dropdown");
    // Taps the centre of the option on the screen, so the list must open within the window
    // although the dropdown sits at its bottom edge.
    Tap("High");
    EXPECT_EQ(caption.Value(), "High");
    EXPECT_FALSE(Scenes::FindObject("Low"));

    Tap("Dropdown");
    Tap(middle);
    EXPECT_FALSE(Scenes::FindObject("Low")) << "a tap beside the list closes it";

    // 99 is clamped to the last option, 2, which is already chosen and so goes unreported; -1 is
    // clamped to 0 and is reported.
    dropdown.SetValue(99);
    dropdown.SetValue(-1);
    EXPECT_THAT(values, ElementsAre(2, 0));

    Tap("Dropdown");
    // The open list has to go together with the dropdown that opened it.
    Destroy(dropdown.Object());
    Step(2);
    EXPECT_FALSE(Scenes::FindObject("Low"));
}

}  // namespace
}  // namespace Qwyn
