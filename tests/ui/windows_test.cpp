/*
 * Checks the window manager and the widgets that live in its windows, from asset files to what is
 * visible, logged and saved. A test that needs its own windows first writes the settings asset
 * with UseGroups and then calls StartManager, which builds the windows from it. Results are read
 * from the active children of the main canvas, the log lines and the save store. The toggle,
 * canvas group and font tests spawn single objects and look at the order of events or the returned
 * values.
 */
#include "boot/user_settings.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/font.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/content/resources.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/storage/save_store.h"
#include "support/engine_test.h"
#include "ui/review.h"
#include "ui/ui_manager.h"
#include "ui/widgets.h"

namespace Qwyn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class Windows : public StartedEngineTest {
protected:
    // Creates the manager, gives it a frame and then builds the windows. Assets must be written or
    // removed before this call, since the windows are built during it.
    static QwynUiManager& StartManager() {
        QwynUiManager::InstantiateSingleton(true);
        Step();
        QwynUiManager::Instance()->InitWindows();
        return *QwynUiManager::Instance();
    }

    // Replaces the whole settings asset. `groups` is pasted in as the inside of a JSON array, so
    // it holds groups separated by commas, each an object or the quoted name of another asset.
    static void UseGroups(const std::string& groups) {
        WriteAsset("settings/QwynUiManagerSettings.json", R"({"type": "QwynUiManagerSettings",
            "mainCanvas": {"components": {"RectTransform": {}, "Canvas": {}}}, "windowGroups": [)" +
                                                              groups + "]}");
    }

    // Joins the names of the active windows in child order with nothing between them, so "Aa"
    // means that A and a are both open. An empty string means that none is.
    static std::string OpenWindows() {
        std::string names;
        for (const auto& window : QwynUiManager::Instance()->mainCanvas->Object().Children()) {
            if (window->ActiveSelf()) names += window->Name();
        }
        return names;
    }

    // Compares the start of each line, so a text without its ending, such as "Sound set state",
    // counts the lines for both values.
    std::ptrdiff_t CountLines(std::string_view text) const {
        return std::ranges::count_if(LogLines(), [text](const std::string& line) { return line.starts_with(text); });
    }
};

TEST_F(Windows, OneGroupIsOpenAndBackAlternatesUntilTheLobby) {
    WriteAsset("settings/Lobby.json",
               R"({"type": "QwynUiWindowGroup", "nameGroup": "home", "windows": [{"prefabWindow": {"name": "L"}}]})");
    // The first entry refers to the asset written above, whose group is called "home". Two groups
    // share the name "b" to show that the first one wins: asking for "b" opens B and never C.
    UseGroups(
        R"("Lobby", {"nameGroup": "a", "windows": [{"prefabWindow": {"name": "A"}}, {"prefabWindow": {"name": "a"}}]},
        {"nameGroup": "b", "windows": [{"prefabWindow": {"name": "B"}}]}, {"nameGroup": "b", "windows": [{"prefabWindow": {"name": "C"}}]})");
    QwynUiManager& manager = StartManager();
    EXPECT_EQ(manager.mainCanvas->Object().Parent(), Ref(manager.Object()));
    EXPECT_EQ(OpenWindows(), "");

    // The first "back" has no earlier group and changes nothing. After a and b, going back returns
    // to a, and going back again returns to b, because the group just left becomes the previous
    // one. Asking for b twice does not make b its own predecessor. From "home", back stays where
    // it is. "A" is the name of a window, not of a group, so it logs an error and leaves L open.
    const std::pair<std::string_view, std::string_view> steps[] = {{"a", "Aa"},   {"back", "Aa"}, {"b", "B"},
                                                                   {"b", "B"},    {"back", "Aa"}, {"back", "B"},
                                                                   {"home", "L"}, {"back", "L"},  {"A", "L"}};
    for (const auto& [step, open] : steps) {
        step == "back" ? manager.OpenLastWindow() : manager.InitWindowFindByName(step);
        EXPECT_EQ(OpenWindows(), open) << step;
    }
    // Groups a, b and home make three, however often they were opened again.
    EXPECT_EQ(manager.openWindowGroups.size(), 3);
    EXPECT_THAT(TakeErrors(), ElementsAre("<color=red>[QwynUiManager] Окно A не существует!</color>"));
}

TEST_F(Windows, ASecondCreationMakesANewCanvasAndLeavesTheWindowsWhereTheyAre) {
    UseGroups(R"({"windows": [{"prefabWindow": {}}]})");
    QwynUiManager& manager = StartManager();
    // The reference is taken before the second call, because `mainCanvas` points to the new canvas
    // afterwards and the old one could no longer be reached through it.
    const SceneObject& first = manager.mainCanvas->Object();
    manager.InitWindows();
    EXPECT_TRUE(manager.AwaitInitAllWindow());
    EXPECT_EQ(first.ChildCount(), 1);
    EXPECT_EQ(manager.mainCanvas->Object().ChildCount(), 0);
}

TEST_F(Windows, ElementsAreTheDirectChildrenOfThatNameAndKind) {
    // The first "score" carries no Text and must be passed over for the second, which reads 7.
    // "deep" does have a Text but sits one level further down, so the lookup returns null.
    UseGroups(R"({"windows": [{"prefabWindow": {"children": [
        {"components": {"QwynUiElement": {"nameElements": "score"}},
         "children": [{"components": {"Text": {}, "QwynUiElement": {"nameElements": "deep"}}}]},
        {"components": {"Text": {"text": "7"}, "QwynUiElement": {"nameElements": "score"}}}]}}]})");
    const QwynUiManager& manager = StartManager();
    EXPECT_EQ(manager.GetUiElement<Text>("score")->Value(), "7");
    EXPECT_FALSE(manager.GetUiElement<Text>("deep"));
}

TEST_F(Windows, AMissingAssetOrTemplateIsAnErrorThatNamesIt) {
    RemoveAsset("settings/QwynUiManagerSettings.json");
    QwynUiManager& manager = StartManager();
    // Without settings the manager still exists and can be asked. It reports failure by returning
    // false and logging an error, not by throwing.
    EXPECT_FALSE(manager.AwaitInitAllWindow());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("QwynUiSettings Not Loaded == null")));

    WriteAsset("settings/Shop.json", R"({"type": "QwynUiWindow"})");
    UseGroups(R"({"windows": ["Shop"]})");
    // The call sits in a lambda because ThrowsMessage runs it and catches the exception itself.
    // The message must name Shop.json, where the field is absent, and not the settings asset that
    // was asked for and merely refers to it.
    EXPECT_THAT(
        [] { Resources::Load<QwynUiManagerSettings>("QwynUiManagerSettings"); },
        testing::ThrowsMessage<ContentError>(HasSubstr("settings/Shop.json:1: expected the field \"prefabWindow\"")));
}

TEST_F(Windows, RatingsLeadToTheStoreOfAPhoneOnly) {
    StartManager();
    QwynReview::ShowReview();
    auto& review = Find("ReviewWindow").Require<QwynUiWindowReview>();
    for (const PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Android, PlatformKind::Ios}) {
        Application::Info.platform = platform;
        // Of the twelve calls just two may open a link, one on each phone system. The values 0 and
        // 6 lie outside the five stars and must do no harm. 4 comes last, so the stars checked at
        // the end are those of a rating of 4: the fourth is lit and the fifth is not.
        for (const std::int32_t rating : {0, 6, 3, 4}) review.ShowEnabledStar(rating);
    }
    EXPECT_EQ(CountLines("Open link"), 2);
    EXPECT_THAT(LogLines(), Contains("Open link: market://details?id=org.example.tornadorunner"));
    EXPECT_THAT(LogLines(), Contains(testing::EndsWith("/app/id?action=write-review")));
    EXPECT_EQ(Find("Star4").Require<Image>().ShownSprite()->Name(), "star_on");
    EXPECT_EQ(Find("Star5").Require<Image>().ShownSprite()->Name(), "star_off");
}

TEST_F(Windows, ASettingsRowShowsItsStateAndSavesOnceForEachClick) {
    // Saved before the settings object is created, so that the row has a stored value of false to
    // pick up.
    SaveStore::SetBool("Qwyn_vibration", false);
    QwynUsesGameSettings::InstantiateSingleton(true);
    Step();
    SceneObject& menu = Spawn(R"({"template": "ui/settings_window"})");
    Step();
    EXPECT_EQ(CountLines("Sound set state"), 1) << "binding a row saves nothing";
    EXPECT_FALSE(Find("Vibration").Require<QwynUiToggle>().StateToggle());

    // Hiding and showing the menu must not connect the row a second time. If it did, the single
    // click below would save twice and log two lines.
    menu.SetActive(false);
    menu.SetActive(true);
    Find("Sound").Require<QwynUiToggle>().Click();
    EXPECT_EQ(CountLines("Sound set state False"), 1);
    // The fallback is true, so false can only come from a value that was really stored.
    EXPECT_FALSE(SaveStore::GetBool("Qwyn_sound", true));
    EXPECT_EQ(Find("Sound").FindChild("Switch")->Require<Image>().ShownSprite()->Name(), "toggle_off");
}

TEST_F(Windows, ARowBuiltOutOfSightSavesOnceForEachClick) {
    QwynUsesGameSettings::InstantiateSingleton(true);
    Step();
    // Here the frame that holds the rows is inactive from the start and is shown a step later, so
    // a row first becomes active after its menu was built. One click must still give one save.
    const SceneObject& menu =
        Spawn(R"({"template": "ui/settings_window", "children": [{"name": "Frame", "active": false}]})");
    Step();
    menu.FindChild("Frame")->SetActive(true);
    Find("Sound").Require<QwynUiToggle>().Click();
    EXPECT_EQ(CountLines("Sound set state False"), 1);
}

TEST_F(Windows, AToggleAnnouncesBeforeItStores) {
    auto& toggle = Spawn(R"({"template": "ui/toggle_row", "children": [{"name": "On"}, {"name": "Off"}],
        "components": {"QwynOnOffUi": {"on": "On", "off": "Off"}},
        "onChange": [{"target": ".", "call": "QwynOnOffUi.OnOff"}]})")
                       .Require<QwynUiToggle>();
    std::vector<bool> seen;
    // The listener reads the state from the toggle and ignores its argument, which reveals the
    // order. The click turns false into true but the listener still sees false, so the value is
    // stored after the announcement. Setting true again announces once more, and by then the
    // stored value is true.
    toggle.handleState.Subscribe([&](bool) { seen.push_back(toggle.StateToggle()); });
    toggle.Click();
    toggle.SetStateToggle(true);
    EXPECT_THAT(seen, ElementsAre(false, true));
    // The lookup finds On but not Off, so the handler named in the JSON has switched the pair to
    // match the new state.
    EXPECT_TRUE(Scenes::FindObject("On") && !Scenes::FindObject("Off"));
}

TEST_F(Windows, ACanvasGroupStartsHiddenAndReportsItsSpeedForRealChanges) {
    const SceneObject& object =
        Spawn(R"({"components": {"CanvasGroup": {}, "QwynShowHideCanvasGroup": {"hideSpeed": 9}}})");
    auto& widget = object.Require<QwynShowHideCanvasGroup>();
    const auto& group = object.Require<CanvasGroup>();
    EXPECT_TRUE(group.Alpha() == 0 && !group.BlocksRaycasts() && !group.Interactable());
    // A braced list is evaluated from left to right, so these calls happen in the order written.
    // Hiding what is hidden and showing what is shown give 0. The first real show gives 250, as no
    // show speed is set, and the real hide gives the 9 from the JSON. The last show does change
    // the group, but passing true makes it report 0.
    const std::vector<std::int32_t> speeds{widget.Hide(false), widget.Show(false), widget.Show(false),
                                           widget.Hide(false), widget.Show(true)};
    EXPECT_THAT(speeds, ElementsAre(0, 250, 0, 9, 0));
    EXPECT_TRUE(group.Alpha() == 1 && group.BlocksRaycasts() && group.Interactable());
}

TEST_F(Windows, TextTakesTheFontOfTheSettingsOnceThereIsAManager) {
    constexpr std::string_view kText = R"({"components": {"Text": {}, "QwynUIText": {}}})";
    // This text gets its frame before there is a manager and stays without a font even after one
    // starts. The later text goes through the same steps with the manager present and takes the
    // font from its settings.
    const Text& early = Spawn(kText).Require<Text>();
    Step();
    const QwynUiManager& manager = StartManager();
    const Text& late = Spawn(kText).Require<Text>();
    Step();
    EXPECT_FALSE(early.Style().font);
    EXPECT_TRUE(late.Style().font && late.Style().font == manager.settings->fontAsset);
}

}  // namespace
}  // namespace Qwyn
