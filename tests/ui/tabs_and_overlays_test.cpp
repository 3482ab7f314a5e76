/*
 * Drives the tab and frame-rate widgets through whole engine frames and checks where they come to
 * rest. The Tabs fixture builds a bar from JSON, and its tests act by clicks, calls or queued
 * mouse reports, which take effect as later frames are stepped. RestingPage therefore steps two
 * seconds before it reads the content's position. The remaining tests open plain tabs directly and
 * feed the counters frames of chosen length, so the expected figures follow from those lengths.
 */
#include <fmt/format.h>

#include "platform/canvas/gui.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/content/resources.h"
#include "platform/input/devices.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/frame_loop.h"
#include "support/engine_test.h"
#include "ui/tab_bar.h"
#include "ui/tab_navigation.h"
#include "ui/ui_manager.h"

namespace Qwyn {
namespace {

using State = QwynTabUI::StateTab;

// D has no window, which is what makes its tab disabled and keeps taps and drags from ending on
// page 3.
constexpr std::string_view kFourPages = R"([
    {"nameTab": "A", "window": {"prefabWindow": {}}}, {"nameTab": "B", "window": {"prefabWindow": {}}},
    {"nameTab": "C", "window": {"prefabWindow": {}}}, {"nameTab": "D"}])";

/// Four pages by default, of which the last has no window.
class Tabs : public StartedEngineTest {
protected:
    /// The content starts at `contentX`.
    explicit Tabs(std::string_view pages = kFourPages, float contentX = 0) {
        QwynUiManager::InstantiateSingleton(true);
        Step();
        QwynUiManager::Instance()->InitWindows();
        Spawn(R"({"template": "ui/event_system"})");
        // The text passes through fmt, so doubled braces come out single and the two bare pairs
        // take the page list and the start position. Any brace added to this JSON must be doubled
        // as well.
        Spawn(fmt::format(R"({{"name": "Bar", "components": {{"Canvas": {{}}, "QwynTabBarNavigation": {{
                "content": "Pages", "contentTabBar": "Tabs", "slider": "Slider", "tagCast": "NoDrag", "sensScroll": 12,
                "pagePrefab": {{"components": {{"RectTransform": {{}}}}}}, "tabPrefab": "test_ui/tab", "page": {}}}}},
            "children": [{{"name": "Pages", "components": {{"RectTransform": {{"position": [{}, 0]}}}}}},
                         {{"name": "Slider", "components": {{"RectTransform": {{}}}}}},
                         {{"name": "Tabs", "components": {{"RectTransform": {{"anchor": "Bottom", "size": [540, 100]}},
                                                         "StackLayout": {{"expand": true}}}}}}]}})",
                          pages, contentX));
        StepSeconds(2);
    }

    /// The page that is in the middle once everything has come to rest.
    static float RestingPage() {
        // Pages lie 540 apart to the right, so the content moves left: a position of -1080 gives
        // page 2. Only the position is rounded, so content that stops between pages yields a
        // fraction and fails the comparison with a whole page.
        StepSeconds(2);
        return std::round(Find("Pages").Require<RectTransform>().AnchoredPosition().x) / -540;
    }

    // Presses at `from` and moves sideways in twenty equal parts, one frame each, so that the bar
    // sees a gradual movement: a distance of -450 is 22.5 to the left per frame.
    static void Drag(Vec2 from, float distance) {
        for (int i = 0; i <= 20; ++i) {
            Devices::Queue(
                MouseReport{.position = from + Vec2(distance * static_cast<float>(i) / 20, 0), .leftButton = true});
            Step();
        }
        // The release is merely queued here. It arrives with the next step, which in these tests
        // is the first one in RestingPage.
        Devices::Queue(MouseReport{.leftButton = false});
    }

    static QwynTabUI& Tab(std::string_view name) { return Find(name).Require<QwynTabUI>(); }
};

TEST_F(Tabs, ATapSlidesToItsPageUnlessThatHasNoWindow) {
    EXPECT_EQ(RestingPage(), 1);
    Tab("A").Click();
    Tab("D").Click();
    EXPECT_EQ(RestingPage(), 0);
    EXPECT_NEAR(Find("Slider").Pose().Position().x, Find("A").Pose().Position().x, 0.5);

    auto& bar = Find("Bar").Require<QwynTabBarNavigation>();
    // A call from code may go to page 3 although a tap on D may not. Index 4 is one past the last
    // page, and the throw leaves the bar on its way to page 3.
    bar.SetActiveWindow(3);
    EXPECT_THROW(bar.SetActiveWindow(4), ArgumentOutOfRange);
    EXPECT_EQ(RestingPage(), 3);
    // Going to D selects no tab, so A keeps its mark from the earlier tap. B was left when A was
    // tapped and is UnSelected, while C has never been chosen and is still Enabled.
    const std::vector states{Tab("A").CurrentStateTab(), Tab("B").CurrentStateTab(), Tab("C").CurrentStateTab(),
                             Tab("D").CurrentStateTab()};
    EXPECT_THAT(states, testing::ElementsAre(State::Selected, State::UnSelected, State::Enabled, State::Disabled));
}

TEST_F(Tabs, ADragSnapsToTheNearestPageWithAWindow) {
    // With pages 540 apart, 150 is about 0.28 of a page and falls back to page 1, whereas the 450
    // used below is about 0.83 and is enough to reach the next one.
    Drag({500, 500}, -150);
    EXPECT_EQ(RestingPage(), 1);
    // The tab bar is 100 high at the bottom, so a press at height 50 starts on it and one at 500
    // starts on the pages.
    Drag({500, 50}, -450);
    EXPECT_EQ(RestingPage(), 1) << "the tab bar stops a drag";
    Drag({500, 500}, -450);
    EXPECT_EQ(RestingPage(), 2);
    // Page 3 would be the nearest now, but it has no window, so the content returns to page 2.
    Drag({500, 500}, -450);
    EXPECT_EQ(RestingPage(), 2);
    EXPECT_EQ(Tab("C").CurrentStateTab(), State::Selected);

    Find("EventSystem").SetActive(false);
    Drag({50, 500}, 450);
    EXPECT_EQ(RestingPage(), 1) << "a drag needs no event system";
}

/// Centred on a page without a window, between two with one.
class TabsBetweenTwoPages : public Tabs {
protected:
    // Starting at -540 puts B in the middle, with A and C both exactly one page away.
    TabsBetweenTwoPages()
        : Tabs(R"([{"nameTab": "A", "window": {"prefabWindow": {}}}, {"nameTab": "B"},
                   {"nameTab": "C", "window": {"prefabWindow": {}}}])",
               -540) {}
};

TEST_F(TabsBetweenTwoPages, ADragThatStaysHalfWayKeepsTheEarlierPage) {
    EXPECT_EQ(RestingPage(), 1);
    const Vec2 pointer(300, 500);
    // Reports are queued by hand because Drag keeps moving until it lets go. The release repeats
    // the last position, so it adds no movement that could break the tie between A and C.
    Devices::Queue(MouseReport{.position = pointer, .leftButton = true});
    Step();
    Devices::Queue(MouseReport{.position = pointer + Vec2(5, 0), .leftButton = true});
    Step(10);  // Held still, so the drag has begun but moves nothing.
    Devices::Queue(MouseReport{.position = pointer + Vec2(5, 0), .leftButton = false});
    EXPECT_EQ(RestingPage(), 0);
    EXPECT_EQ(Tab("A").CurrentStateTab(), State::Selected);
    EXPECT_EQ(Tab("C").CurrentStateTab(), State::Enabled);
}

using SimpleTabs = StartedEngineTest;

TEST_F(SimpleTabs, OneIsOpenAndAnIndexOutsideClosesAll) {
    QwynTabBar bar{Resources::Require<Sprite>("ui/star_on"), Resources::Require<Sprite>("ui/star_off")};
    for (int i = 0; i < 3; ++i)
        bar.tabs.push_back({SceneObject::Create("Button").Add<Image>(), SceneObject::Create("Page").Pose()});
    // Going from 0 to 2 shows that opening one tab closes the other. For 3 and -1 no `i` equals
    // `id`, so all three pages must be hidden and all three buttons must show the disabled sprite.
    for (const std::int32_t id : {0, 2, 3, -1}) {
        bar.OpenTab(id);
        for (std::int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(bar.tabs[i].activationObject->Object().ActiveSelf(), i == id) << id;
            EXPECT_EQ(bar.tabs[i].button->ShownSprite(), i == id ? bar.enabledTab : bar.disableTab) << id;
        }
    }
}

using Overlays = StartedEngineTest;

TEST_F(Overlays, TheLineShowsTheExtremesOfThePeriodsOwnFrames) {
    Spawn(R"({"components": {"QwynFps": {"refresh": 0.5}}})");
    Step();
    EXPECT_EQ(Gui::LabelText(0), "AVG:0; MIN:0; MAX:0");
    // Every frame is slower than the one before it, down to just over 20 a second.
    while (Gui::LabelText(0).ends_with("MAX:0")) FrameLoop::Step(0.049);
    EXPECT_THAT(std::string(Gui::LabelText(0)), testing::MatchesRegex("AVG:[23][0-9]; MIN:2[0-2]; MAX:(59|60)"));
    // The 200 frames last 1.98 seconds, several refresh periods of 0.5, so the slow start has left
    // the figures. One frame of 0.0099 seconds is a rate of 101.01, shown as 101.
    for (int i = 0; i < 200; ++i) FrameLoop::Step(0.0099);
    EXPECT_EQ(Gui::LabelText(0), "AVG:101; MIN:101; MAX:101");
    // One frame of 0.0198 seconds is a rate of 50.5 and the label says 50, so the fraction is
    // dropped, not rounded. A maximum kept over from before would still read 101.
    for (int i = 0; i < 200; ++i) FrameLoop::Step(0.0198);
    EXPECT_EQ(Gui::LabelText(0), "AVG:50; MIN:50; MAX:50") << "the faster period before is forgotten";
}

TEST_F(Overlays, TheCounterPairsEachRateWithItsFrameTime) {
    const Text& text =
        Spawn(R"({"components": {"Text": {}, "QwynFPSCounter": {"dynamicInfoText": "."}}})").Require<Text>();
    // Slow and quick frames alternate until the first text appears. The second and third lines are
    // the extremes, 25 a second at 40 ms and 100 at 10 ms. The last line is not a rate with its
    // own frame time: its values equal half the distance between the extremes, (100 - 25) / 2 =
    // 37.5 and (40 - 10) / 2 = 15.
    for (int i = 0; text.Value().empty(); ++i) FrameLoop::Step(i % 2 == 0 ? 0.04 : 0.01);
    EXPECT_EQ(text.Value(),
              "<color=#80FF00>39.4</color>; <color=#80FF00>25.4</color> \n"
              "<color=#FF8400>25.0</color>; <color=#FF8400>40.0</color> \n"
              "<color=#00A0FF>100.0</color>; <color=#00A0FF>10.0</color> \n"
              "<color=#DCEC00>37.5</color>; <color=#DCEC00>15.0</color>");
}

}  // namespace
}  // namespace Qwyn
