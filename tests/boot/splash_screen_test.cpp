/*
 * Follows the splash screen from boot to the moment it gives way, and the loading window with its
 * status line, spinner and logo. The first tests boot the engine themselves, because they alter
 * the scene file beforehand, and wait on the flag that releases the loader. The window tests start
 * from a running engine and spawn the window with chosen fields. Failures logged through the
 * engine reach the window's status line, which then stays as it is, and input is cut off for
 * whatever lies under the window.
 */
#include <fmt/format.h>

#include <filesystem>
#include <functional>

#include "boot/game_settings.h"
#include "boot/loader.h"
#include "core/log.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/input/devices.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/runtime/application.h"
#include "platform/runtime/enum_names.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Qwyn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Reads the settings singleton without a check, so it may be called only once boot has created it.
bool IsLoaderReleased() { return QwynGameSettings::Instance()->splashScreenLoaded; }

class SplashScreenTest : public EngineTest {
protected:
    /// Boots with one text of the shipped splash scene replaced.
    void BootWith(std::string_view original, std::string_view replacement) {
        const std::string file = fmt::format("scenes/{}.json", QwynGameSettingsSo::SplashScreenSceneName);
        std::string scene = ReadFile(Application::Info.assetsFolder / file);
        // The original text must occur in the scene: when find fails, replace throws
        // std::out_of_range and the test stops here instead of booting an unchanged scene. Only
        // the first occurrence is replaced, and the file has to be written before Boot reads it.
        WriteAsset(file, scene.replace(scene.find(original), original.size(), replacement));
        Boot();
    }

    std::vector<std::string> VideoLines() const {
        std::vector<std::string> lines = LogLines();
        std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Qwyn Video"); });
        return lines;
    }
};

TEST_F(SplashScreenTest, WithoutVideoTheWindowComesAtOnceAndShowsTheStatus) {
    Boot();
    ASSERT_TRUE(StepUntil(IsLoaderReleased, 0.05));
    // A Ref turns false once its object is destroyed, which the loop below relies on to notice the
    // end of the window. A plain reference would dangle there.
    const Ref<Text> status = Find("Status").Get<Text>();
    std::vector<std::string> texts{status->Value()};
    ASSERT_TRUE(StepUntil([&] {
        // A text is recorded when it differs from the last one seen, checked once per step. Texts
        // in between may vary, so the check below asks only that the two named ones are among
        // them.
        if (status && status->Value() != texts.back()) texts.push_back(status->Value());
        return !status;
    }));
    EXPECT_THAT(texts, testing::IsSupersetOf({"Загрузка...", "Проверка обновлений..."}));
    EXPECT_THAT(VideoLines(), testing::IsEmpty());
}

TEST_F(SplashScreenTest, TheEndOfTheVideoReleasesTheLoader) {
    BootWith(R"("disableVideoLogo": true)", R"("disableVideoLogo": false)");
    Step(2);
    // The video object does not exist yet after two frames; until it does, the splash is a plain
    // image in the color from the settings.
    EXPECT_FALSE(Scenes::FindObject("Video"));
    EXPECT_EQ(Find("StartSplash").Require<Image>().Tint(), QwynGameSettings::Instance()->SplashScreenColor());

    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Scenes::FindObject("Video")); }));
    EXPECT_TRUE(Find("Video").Require<RawImage>().ShownTexture());
    // While the video plays, the loader is held back and no loading window exists. Both change
    // only when the video reaches its end.
    EXPECT_FALSE(IsLoaderReleased());
    EXPECT_FALSE(Scenes::FindObject("LoadingWindow"));

    ASSERT_TRUE(StepUntil(IsLoaderReleased));
    Step();
    EXPECT_TRUE(Scenes::FindObject("LoadingWindow"));
    EXPECT_FALSE(Scenes::FindObject("StartSplash"));
    EXPECT_THAT(VideoLines(), ElementsAre("Qwyn Video Prepare", "Qwyn Video prepared", "Qwyn Video Play",
                                          "Qwyn Video started", "Qwyn VideoPlayerOnLoopPointReached"));
    // The scene outlives the release of the loader for a while, so its removal is awaited rather
    // than expected at once.
    EXPECT_TRUE(StepUntil([] { return !Scenes::Find(QwynGameSettingsSo::SplashScreenSceneName); }));
}

TEST_F(SplashScreenTest, AWindowThatCannotBeReadLeavesAPlainOneWithTheError) {
    // The window is pointed at a template that does not exist, which makes loading it fail.
    BootWith(R"("prefabWindowLoaded": "boot/loading_window")",
             R"("prefabWindowLoaded": { "template": "boot/nothing" })");
    Step(3);
    EXPECT_FALSE(Scenes::Find(QwynGameSettingsSo::SplashScreenSceneName));
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_THAT(errors, ElementsAre(testing::HasSubstr("there is no template \"boot/nothing\"")));
    // The logged error may carry a prefix in front of the text shown in the window, so only its
    // end is compared.
    EXPECT_THAT(errors[0], testing::EndsWith(Find("Status").Require<Text>().Value()));
    EXPECT_EQ(Find("Status").Parent()->Name(), "LoadingWindow");
}

class LoadingWindowTest : public StartedEngineTest {
protected:
    // The fields are JSON members without the outer braces and are merged into the component of
    // the template; an empty string leaves the template's own values. Doubled braces are how fmt
    // writes a single one.
    SceneObject& SpawnWindow(std::string_view fields) {
        return Spawn(fmt::format(
            R"({{ "template": "boot/loading_window", "components": {{ "QwynSplashScreen": {{ {} }} }} }})", fields));
    }
};

// With four sprites the cycle is 1, 2, 3 and then 1 again, so seven frames give "1231231". A
// single sprite is the exception and stays visible. With none the spinner is inactive and nothing
// is collected.
TEST_F(LoadingWindowTest, TheSpinnerNeverShowsTheLastOfSeveralSprites) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("splash/spinner_1", "splash/spinner_2", "splash/spinner_3", "splash/spinner_4")", "1231231"},
        {R"("splash/spinner_5")", "5555555"},
        {"", ""}};
    for (const auto& [sprites, expected] : cases) {
        SceneObject& window =
            SpawnWindow(fmt::format(R"("speedUpdateSpinner": 0.01, "spriteProgress": [{}])", sprites));
        const auto& spinner = Find("Spinner").Require<Image>();
        std::string shown;
        for (int frame = 0; frame < 7; ++frame) {
            Step();
            // The sprite names end in their digit, so the last character tells which one is shown.
            if (spinner.IsActive()) shown += spinner.ShownSprite()->Name().back();
        }
        EXPECT_EQ(shown, expected);
        // The window has to be gone before the next round, or Find could return the spinner of the
        // old one.
        Destroy(window);
        Step();
    }
    // The update is a static call that may come when no window is left to receive it.
    EXPECT_NO_THROW(QwynLoader::UpdateStateLoader("for windows that are gone"));
}

TEST_F(LoadingWindowTest, AFailureTakesThePlaceOfTheStatusAndTheSpinnerForGood) {
    SpawnWindow("");
    Step();
    const auto& status = Find("Status").Require<Text>();
    const auto& spinner = Find("Spinner").Require<Image>();
    QwynLoader::UpdateStateLoader("Загрузка...");
    // A logged error and an ordinary exception are recorded but do not touch the window. Only the
    // ContentError further down replaces the status and hides the spinner.
    QwynLog::LogError("Loader", "the boot goes on");
    QwynLog::LogException(std::make_exception_ptr(std::runtime_error("caught")));
    EXPECT_EQ(status.Value(), "Загрузка...");
    EXPECT_TRUE(spinner.IsActive());

    QwynLog::LogException(std::make_exception_ptr(ContentError("levels/01.json:3: broken")));
    // A status that arrives after the failure must not overwrite it.
    QwynLoader::UpdateStateLoader("Актуальная версия клиента!");
    EXPECT_EQ(status.Value(), "ContentError: levels/01.json:3: broken");
    EXPECT_FALSE(spinner.IsActive());
    EXPECT_THAT(TakeErrors(), testing::SizeIs(3));
}

TEST_F(LoadingWindowTest, ShowsAFailureFromBeforeIt) {
    // The failure is logged before any window exists, so the window has to pick it up when it
    // starts. The color tags are stripped from the shown text.
    EngineLog::Failure("<color=red>[Settings] gone</color>");
    SpawnWindow("");
    Step();
    EXPECT_EQ(Find("Status").Require<Text>().Value(), "[Settings] gone");
    EXPECT_FALSE(Find("Spinner").Require<Image>().IsActive());
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

TEST_F(LoadingWindowTest, TellsOfAFontThatCannotBeReadInAFaceThatTheCodeDraws) {
    const std::filesystem::path font = Application::Info.assetsFolder / "fonts/Comfortaa-Bold.ttf";
    // The first two ways leave a file that is no font, the third puts a directory in its place.
    // Each gives the window a message to show in a face other than the broken one.
    const std::pair<std::function<void()>, std::string_view> breakings[] = {
        {[&] { WriteFile(font, "not a font"); }, "expected a scalable font that can be read"},
        {[&] { WriteFile(font, ""); }, "expected a scalable font that can be read"},
        {[&] { std::filesystem::create_directories(font); }, "expected a readable regular file"},
    };
    for (const auto& [breakFont, error] : breakings) {
        // The previous round leaves a file or a directory under this path, and either would get in
        // the way of the next way of breaking it.
        std::filesystem::remove_all(font);
        breakFont();
        SceneObject& window = SpawnWindow("");
        Step();
        EXPECT_EQ(Find("Status").Require<Text>().Value(),
                  fmt::format("ContentError: fonts/Comfortaa-Bold.ttf: {}", error));
        // The copy keeps this frame for comparison with the one captured after the text is
        // cleared. The pixels that differ are those of the status line, which proves that it was
        // really drawn.
        const Texture& shown = Graphics::CaptureFrame().Copy();
        Find("Status").Require<Text>().SetText("");
        EXPECT_GT(CountDifferentPixels(shown, Graphics::CaptureFrame()), 1'000) << "the status line is drawn";
        Destroy(window);
        Step();
    }
    // Three rounds give two errors because the first two produce the same message, which is
    // reported once.
    EXPECT_THAT(TakeErrors(), testing::SizeIs(2)) << "one error for each way in which the file is broken";
}

/// When a failure shows, against the reports of a tap on a button under the loading window.
enum class FailureShows : std::int32_t { BeforeTheTapIsQueued, OnceItIsQueued, AsItsPressIsApplied };

// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// in its messages.
void PrintTo(FailureShows moment, std::ostream* out) { *out << EnumName(moment); }

/// Each moment in a process of its own, since devices once shut stay shut.
class WhileAFailureShows : public LoadingWindowTest, public testing::WithParamInterface<FailureShows> {};

TEST_P(WhileAFailureShows, NothingUnderTheWindowTakesInput) {
    Spawn(R"({ "template": "ui/event_system" })");
    Spawn(R"({ "components": { "Canvas": {} }, "children": [ { "template": "ui/button", "size": [400, 80] } ] })");
    SpawnWindow("");
    std::string heard;
    Find("Button").Require<Button>().onClick.Subscribe([&heard] { heard += "click "; });
    const Vec2 middle = RectTransform::OnScreen(Find("Button")).Center();
    // A report is only queued here; it takes effect during the next step. The press and the
    // release of the first tap are therefore stepped separately.
    const auto point = [middle](bool isDown) { Devices::Queue(MouseReport{.position = middle, .leftButton = isDown}); };
    const auto fail = [] { QwynLog::LogException(std::make_exception_ptr(ContentError("levels/01.json:3: broken"))); };
    point(true);
    Step();
    point(false);
    Step();
    EXPECT_EQ(heard, "click ") << "a tap before the failure is meant for what lies under the window";

    bool failsAtReport = false;
    const Subscription failing = Devices::Reported.Subscribe([&](DeviceKind) {
        // The exchange disarms the flag before failing, so only the first report after arming
        // triggers the failure.
        if (std::exchange(failsAtReport, false)) fail();
    });
    if (GetParam() == FailureShows::BeforeTheTapIsQueued) fail();
    failsAtReport = GetParam() == FailureShows::AsItsPressIsApplied;
    // A full tap and a second press are queued for one frame. The tap would add a click if it came
    // through, and the second press would leave the button held.
    point(true);
    point(false);
    point(true);
    if (GetParam() == FailureShows::OnceItIsQueued) fail();
    Step();
    // Input that arrives after the failure must be ignored as well, whether from mouse, touch or
    // keyboard.
    point(false);
    Devices::Queue(TouchReport{.touchId = 1, .phase = TouchPhase::Began, .position = middle});
    Devices::Queue(KeyReport{Key::Escape, true});
    Step(2);
    // The handler refers to local variables, so it is removed before they go out of scope.
    Devices::Reported.Unsubscribe(failing);
    EXPECT_EQ(heard, "click ");
    EXPECT_FALSE(Input::Pointer().isHeld);
    EXPECT_FALSE(Devices::State().mouse.leftButton);
    EXPECT_FALSE(Input::KeyWentDown(Key::Escape));
    EXPECT_FALSE(Devices::State().keys[static_cast<std::size_t>(Key::Escape)]);
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

// The last argument names each instance after its moment instead of its index.
INSTANTIATE_TEST_SUITE_P(Moments, WhileAFailureShows,
                         testing::Values(FailureShows::BeforeTheTapIsQueued, FailureShows::OnceItIsQueued,
                                         FailureShows::AsItsPressIsApplied),
                         [](const auto& moment) { return std::string(EnumName(moment.param)); });

TEST_F(LoadingWindowTest, TheLogoFillsAfterItsDelayUnlessItIsStill) {
    const auto& still = SpawnWindow(R"("logoAnimate": false)").FindChild("Logo")->Require<Image>();
    auto& logo = SpawnWindow(R"("logoDelay": 2, "speedLoadLogo": 0.09)").FindChild("Logo")->Require<Image>();
    // The amount set by the template is kept to show at the end that the still logo was left
    // alone.
    const float designed = still.FillAmount();
    logo.SetFillAmount(0);

    // At 1.9 seconds the delay of 2 is not yet over.
    StepSeconds(1.9);
    EXPECT_EQ(logo.FillAmount(), 0);
    // Now 7 seconds have passed, 5 of them after the delay, and half of the logo is filled. The
    // whole fill thus takes about 10 seconds, so it is complete at the next check, 13 seconds in.
    StepSeconds(5.1);
    EXPECT_NEAR(logo.FillAmount(), 0.5f, 0.02f);
    StepSeconds(6);
    EXPECT_EQ(logo.FillAmount(), 1);
    EXPECT_THAT(LogLines(), Not(Contains("[QwynSplashScreen]: Logo loaded")));
    // The message follows the complete fill with some delay and must come exactly once.
    StepSeconds(1);
    EXPECT_THAT(LogLines(), Contains("[QwynSplashScreen]: Logo loaded").Times(1));
    EXPECT_EQ(still.FillAmount(), designed);
}

}  // namespace
}  // namespace Qwyn
