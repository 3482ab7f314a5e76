#include <SDL_image.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "support/game_run.h"
#include "support/paths.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::pair<int, int> PictureSize(const fs::path& file) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_Load(file.c_str()), SDL_FreeSurface);
    return picture ? std::pair(picture->w, picture->h) : std::pair(0, 0);
}

/// How many colours the picture shows, counted up to `most`: a screen that draws nothing shows one.
std::size_t ColoursIn(const fs::path& file, std::size_t most = 16) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) return 0;
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->h && colours.size() < most; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(picture->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * picture->pitch);
        colours.insert(row, row + picture->w);
    }
    return colours.size();
}

TEST(Executable, RefusesBadOptionsByName) {
    const GameRun::Options cases[] = {{"--fly"},
                                      {"--size", "540"},
                                      {"--size", "0x99999"},
                                      {"--seed", "lucky"},
                                      {"--platform", "amiga"},
                                      {"--script", "missing.txt"},
                                      {"--assets", "missing"}};
    const GameRun game;
    for (const GameRun::Options& options : cases) {
        const GameResult run = game.Play("", options);
        EXPECT_EQ(run.status, 2) << options[0];
        EXPECT_THAT(run.log, HasSubstr(options[0]));
    }
    const GameResult help = game.Play("", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr("--headless"));
}

TEST(Executable, RefusesABadScriptLineBeforeAnyCommandRuns) {
    const std::string lines[] = {
        "jump",     "wait",       "wait -1",   "wait 1.5", "wait 99999999999", "until",
        "down 0.5", "move nan 0", "key Smile", "up high",  "clock 1e30",       std::string(5000, 'x')};
    const GameRun game;
    for (const std::string& line : lines) {
        const GameResult run = game.Play("tree  # A comment.\r\n\n" + line + "\n");
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_THAT(run.Errors(), ElementsAre(testing::StartsWith("script.txt:3: "))) << line;
        EXPECT_EQ(run.output, "") << line;
    }
}

TEST(Executable, ACommandThatFailsEndsTheRun) {
    const std::pair<const char*, const char*> cases[] = {{"until Nothing", "\"Nothing\" has not appeared"},
                                                         {"tap Nothing", "no active object is named \"Nothing\""},
                                                         {"tap [Qwyn] GameCore", "is not on a canvas"},
                                                         {"text [Qwyn] GameCore", "has no text"},
                                                         {"shot script.txt/picture.png", "script.txt"}};
    const GameRun game;
    for (auto [line, message] : cases) {
        const GameResult run = game.Play(std::string("pause\n") + line + "\ntree");
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_THAT(run.Errors(), ElementsAre(AllOf(HasSubstr("script.txt:2: "), HasSubstr(message))));
        EXPECT_EQ(run.output, "") << line;
    }
}

TEST(Executable, ContentThatStopsTheBootFailsAScriptedRunAndShowsInTheLoadingWindow) {
    struct Case {
        const char* file;
        const char* text;  ///< Null removes the file.
        const char* error;
        bool startsTheLoader;
    };
    const Case cases[] = {
        {"settings/QwynGameSettings.json", nullptr, "[QwynGameSettings] QwynSettings Not Loaded == null", false},
        {"settings/QwynGameSettings.json", "{ broken", "settings/QwynGameSettings.json:1: ", false},
        {"levels/01.json", "{ broken", "levels/01.json:1: ", true}};
    for (const Case& broken : cases) {
        GameRun game;
        const fs::path file = game.OwnAssets() / broken.file;
        if (broken.text) {
            WriteFile(file, broken.text);
        } else {
            fs::remove(file);
        }
        const GameResult run = game.Play("wait 60\ntree\ntext Status");
        EXPECT_EQ(run.status, 1) << broken.error;
        EXPECT_THAT(run.Errors(), ElementsAre(HasSubstr(broken.error))) << "once, and nothing after it";
        EXPECT_EQ(run.Errors(), std::vector{run.Text("Status")});
        EXPECT_THAT(run.output, AllOf(HasSubstr("\nCoreCamera\n"), HasSubstr("\nLoadingWindow\n")));
        EXPECT_EQ(run.output.find("[Qwyn] PjGameLoader") != std::string::npos, broken.startsTheLoader) << broken.error;
        EXPECT_THAT(run.log, Not(HasSubstr("<color")));
    }
}

TEST(Executable, AnyBrokenFileGivesOneErrorThatNamesThePlaceAndStaysOnTheStatusLine) {
    // The shots draw the frame twice, the first before the boot is through: a drawing that fails is reported once.
    constexpr std::string_view kScript = "wait 2\nshot 1.png\nwait 90\nshot 2.png\ntext Status\n";
    struct Case {
        const char* file;
        const char* from;  ///< Empty: the whole file becomes `to`.
        const char* to;    ///< Null removes the file.
        const char* error;
        const char* scene = nullptr;
    };
    const Case cases[] = {
        {"templates/game/popup.json", R"("DxTextShowObject": {}, )", "",
         "templates/game/popup.json:1: expected a root that holds a DxTextShowObject, as scenes/Game.json:41: "},
        {"levels/01.json", "", R"({ "name": "Level 1" })",
         "levels/01.json:1: expected a root that holds a Level, as settings/PjLevelManager.json:2: levels needs"},
        {"levels/03.json", R"("children": [)", R"("children": [ { "tag": "Money" },)",
         "levels/03.json:4: tag: expected a KvMove on an object tagged \"Money\""},
        {"levels/02.json", "\"children\"", "\"children\" [", "levels/02.json:4: syntax error"},
        {"settings/PjLevelManager.json", "", R"({ "type": "PjLevelManager", "levels": [] })",
         "settings/PjLevelManager.json:1: levels: expected at least one"},
        {"settings/QwynFXUiData.json", "", "{", "settings/QwynFXUiData.json:1: syntax error"},
        {"templates/player.json", R"("_countCircle": 9, )", "",
         "templates/player.json:8: KvTornado: expected the field \"_countCircle\""},
        {"templates/ui/label.json", R"("Text": { "fontSize": 30, "weight": 0.7, "outline": 3, "shadow": 2.5 })",
         R"("Image": {})", "templates/ui/label.json:3: text: \"Label\" has no Text"},
        {"templates/ui/icon_button.json", R"("components": { "Button": {} },)", "",
         "templates/ui/icon_button.json:2: onClick: \"IconButton\" has no Button"},
        {"templates/ui/button.json", "", "{ \"name\": \"Button\", \"template\": \"ui/panel\",\n  \"components\": {",
         "templates/ui/button.json:2: syntax error"},
        {"settings/QwynUiManagerSettings.json", R"("windows/Second")", R"("windows/Third")",
         "settings/QwynUiManagerSettings.json:5: windowGroups: there is no QwynUiWindowGroup \"windows/Third\"",
         "TestUi"},
        {"shaders/canvas.glsl", "", "this is not a shader;", "shaders/canvas.glsl:1: "},
        {"shaders/surface.glsl", "void main() {", "void main( {", "shaders/surface.glsl:39: "},
        {"shaders/edge_filter.glsl", "out vec4 pixel;", "out vec4 pixel", "shaders/edge_filter.glsl:13: "},
        {"sprites/game/diamond.svg", "L20.6 20.4L16 19L20.6 17.6Z\" fill=\"#FFFFFF\"/>\n</svg>\n", "L20.6 20",
         "sprites/game/diamond.svg:8: the picture is cut short inside <path>"},
        {"sprites/splash/title.svg", "</svg>\n", "",
         "sprites/splash/title.svg:16: the picture is cut short: its <svg> of line 1 is not closed"},
        {"scenes/Game.json", R"("levelManager": "PjLevelManager", )", "",
         "PjGameManager: expected the field \"levelManager\""},
        {"templates/player.json", R"("_mover": ".", )", "", "PjPlayerController: expected the field \"_mover\""},
        {"templates/player.json", R"("forwardSpeed": 7)", R"("forwardSpeed": 0)",
         "templates/player.json:4: forwardSpeed: expected a number from 0.01 to 1000"},
        {"templates/money/note.json", R"("tag": "Money")", R"("tag": "Mony")",
         "templates/money/note.json:1: tag: expected one of the tags EndZone, Money, NoDrag, Untagged"},
        {"templates/money/note.json", R"("_countDollar": 10)", R"("_countDollar": -10)",
         "templates/money/note.json:4: _countDollar: expected a number from 0 to"},
        {"levels/01.json", R"("each": { "track": "/Track")", R"("each": { "track": null)",
         "levels/01.json:5: track: expected a value other than null"},
        {"levels/02.json", R"("each": { "track": "/Track", )", R"("each": { )", "expected \"track\", which sets"},
        {"templates/level.json", R"("spline": "Track", )", "", "Level: expected the field \"spline\""},
        {"templates/player.json",
         R"("KvTornado": { "_countCircle": 9, "_countMoneyCircle": 2, "_prefabCenter": "game/ring" },)", "",
         "PjPlayerController: expected an object that also holds a KvTornado"},
        {"templates/player.json", R"("QwynInputSystem": {},)", "", "also holds a QwynInputSystem"},
        {"templates/player.json", R"("isTrigger": true, )", "",
         "KvTornado: expected an object that also holds a trigger"},
        {"templates/boot/loading_window.json", R"("QwynSplashScreen": {
      "logoImage": "Logo", "logoAnimate": true, "logoDelay": 0, "speedLoadLogo": 0, "textLoaded": "Status",
      "spinnerProgress": "Spinner", "speedUpdateSpinner": 0.06,
      "spriteProgress": ["splash/spinner_0", "splash/spinner_1", "splash/spinner_2", "splash/spinner_3", "splash/spinner_4",
                         "splash/spinner_5", "splash/spinner_6", "splash/spinner_7", "splash/spinner_0"] } })",
         R"("FqOptimization": {} })",
         "templates/boot/loading_window.json:1: expected a root that holds a QwynSplashScreen"},
        {"scenes/[Qwyn]SplashScreen.json",
         R"({ "name": "Loader", "components": { "QwynLoader": { "packetLoader": "QwynPacketLoader", "coreCamera": "/CoreCamera" } } },)",
         "", "QwynSplashScreenController: expected a scene in which some object holds a QwynLoader"},
        {"scenes/[Qwyn]SplashScreen.json", R"(  { "name": "SplashController", "components": {
      "VideoPlayer": { "clip": "whirl", "target": "/StartSplash/Video" },
      "QwynSplashScreenController": {
        "disableVideoLogo": true, "videoPlayer": ".", "splashScreen": "/StartSplash", "splashScreenCamera": "/CoreCamera",
        "prefabWindowLoaded": "boot/loading_window" } } },
)",
         "", "QwynStartSplashController: expected a scene in which some object holds a QwynSplashScreenController"},
        {"scenes/Game.json", R"({ "template": "ui/event_system" },)", "",
         "Button: expected a scene in which some object holds an EventSystem"},
        {"templates/game/lobby.json", R"("Image": { "color": "#00000000" }, )", "",
         "templates/game/lobby.json:7: Button: expected an object that also holds a graphic, or has one below it"},
        {"templates/ui/event_system.json", R"(, "UiInputModule": {})", "",
         "templates/ui/event_system.json:1: EventSystem: expected an object that also holds a UiInputModule"},
        {"settings/QwynGameSettings.json", R"("gameAnalyticsPrefab": "analytics/game_analytics")",
         R"("gameAnalyticsPrefab": null)", "gameAnalyticsEnabled: expected a gameAnalyticsPrefab"},
        {"settings/FacebookSettings.json", "", nullptr, "settings/FacebookSettings.json is missing"},
        {"settings/QwynFXUiData.json", "", nullptr,
         "QwynFxUi Not Loaded == null: settings/QwynFXUiData.json is missing"},
        {"shaders/canvas.glsl", "", nullptr, "shaders/canvas.glsl is missing"},
        {"shaders/vignette.glsl", "", nullptr, "shaders/vignette.glsl is missing"},  // Drawn once it is switched on.
        {"shaders/surface.glsl", "Light(-0.6, 0.5)) * 0.25;", "Light(-0.6, 0.5)) * 0.25",  // Soft shadows alone.
         "shaders/surface.glsl:141: "},
        {"scenes/Game.json", R"("Canvas": {},)", "", "Text: expected an object that holds a Canvas, or one above it"},
        {"animations/runner.json", R"("from": "Idle", "to": "Run")", R"("from": null, "to": "Run")",
         "animations/runner.json:16: from: expected a text"},
        {"animations/runner.json", R"("from": "Idle", "to": "Run")", R"("from": "Idle")",
         "animations/runner.json:16: transitions: expected the field \"to\""},
        // Several files use it; the first to be read tells of it.
        {"templates/ui/image.json", "", nullptr,
         "there is no template \"ui/image\": templates/ui/image.json is missing"},
        {"scenes/TestInput.json", R"("CharacterMover": { "radius": 0.35, "height": 1.4, "center": [0, 0.7, 0] }, )", "",
         "scenes/TestInput.json:28: KvTorandoController: expected an object that also holds a CharacterMover",
         "TestInput"},
        {"settings/QwynUiManagerSettings.json", "", nullptr, "settings/QwynUiManagerSettings.json is missing"},
        {"settings/QwynDailyRewardsSettings.json", "", nullptr, "settings/QwynDailyRewardsSettings.json is missing",
         "TestMeta"},
    };
    for (const Case& broken : cases) {
        GameRun game;
        const fs::path changed = game.OwnAssets() / broken.file;
        std::string text = ReadFile(changed);
        if (!broken.to) {
            fs::remove(changed);
        } else if (*broken.from == '\0') {
            text = broken.to;
        } else {
            ASSERT_NE(text.find(broken.from), std::string::npos) << broken.file;
            text.replace(text.find(broken.from), std::string_view(broken.from).size(), broken.to);
        }
        if (broken.to) WriteFile(changed, text);
        const GameResult run =
            game.Play(kScript, broken.scene ? GameRun::Options{"--scene", broken.scene} : GameRun::Options{});
        EXPECT_EQ(run.status, 1) << broken.file;
        EXPECT_THAT(run.Errors(), ElementsAre(HasSubstr(broken.error))) << run.log;
        EXPECT_EQ(run.Errors(), std::vector{run.Text("Status")}) << broken.file;
        EXPECT_GT(ColoursIn(game.WorkingFolder() / "2.png"), 2) << broken.file << ": nothing shows the failure";
    }
}

TEST(Executable, WithoutUserSettingsPlaysOnWithAnEmptySettingsMenu) {
    GameRun game;
    fs::remove(game.OwnAssets() / "settings/QwynUserGameSettings.json");
    const GameResult run = game.Play("until Lobby\ntap SettingsButton\nwait 20\ntree");
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), testing::IsEmpty());
    EXPECT_THAT(run.log, HasSubstr("QwynUsesGameSettings:QwynUserSettings Not Loaded == null"));
    EXPECT_THAT(run.output, HasSubstr("\n  SettingsWindow\n    Frame\n      Title\n      CloseButton\n        Icon\n"
                                      "      Rows\n      Version\n"))
        << "a settings window with no rows";
}

TEST(Executable, AWindowIconThatCannotBeDrawnGivesOneErrorThatNamesIt) {
    std::string zigzag = "M0 0";
    for (int i = 0; i < 50'000; ++i) zigzag += i % 2 ? "L100 0" : "L0 100";
    const std::pair<std::string, const char*> icons[] = {
        {"", "sprites/icon.svg:1: the picture cannot be drawn"},
        {"no picture", "sprites/icon.svg:1: the picture cannot be drawn"},
        {R"(<svg width="100" height="100"><path d=")" + zigzag + R"("/></svg>)",
         "sprites/icon.svg:1: expected a picture"},
    };
    const VirtualDisplay display;
    for (const auto& [icon, error] : icons) {
        GameRun game;
        WriteFile(game.OwnAssets() / "sprites/icon.svg", icon);
        const GameResult run = game.PlayInWindow(display, "wait 30\n");
        EXPECT_EQ(run.status, 1) << error << run.log;
        EXPECT_THAT(run.Errors(), ElementsAre(HasSubstr(error))) << run.log;
    }
}

TEST(Executable, AFailureEndsAHeadlessRunWithoutAScriptAtOnce) {
    GameRun level;
    WriteFile(level.OwnAssets() / "levels/04.json", "{ broken");
    GameRun window;
    WriteFile(window.OwnAssets() / "templates/boot/loading_window.json", "[");
    const GameRun game;
    const std::tuple<const GameRun*, GameRun::Options, const char*> cases[] = {
        {&level, {}, "levels/04.json:1: "},
        {&window, {"--scene", "TestCore"}, "templates/boot/loading_window.json:1: "},
        {&game, {"--scene", "Nope"}, "there is no scene \"Nope\""}};
    for (const auto& [run, options, error] : cases) {
        GameRun::Options headless{"--headless"};
        headless.insert(headless.end(), options.begin(), options.end());
        const auto started = std::chrono::steady_clock::now();
        const GameResult ended{run->Start(headless).Finish(30)};
        EXPECT_EQ(ended.status, 1) << error;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << error;
        EXPECT_THAT(ended.Errors(), ElementsAre(HasSubstr(error))) << ended.log;
    }
}

TEST(Executable, PlaysAScriptFromStandardInputAsItComes) {
    const GameRun game;
    Process process = game.Start({"--headless", "--script", "-", "--stats", "--size", "300x200"});
    process.Send("wait 30\ntree\nwa");
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] Singletons\n  [Qwyn] ")) << process.Log();
    process.Send("it 5\nkey A\nshot pictures/frame.png");

    const GameResult run{process.Finish()};
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.output, testing::ContainsRegex(
                                "\nframes=37 first_frame_ms=[0-9.]+ work_p50_ms=[0-9.]+ work_p99_ms=[0-9.]+\n$"));
    EXPECT_EQ(PictureSize(game.WorkingFolder() / "pictures/frame.png"), std::pair(300, 200));
}

TEST(Executable, ASignalEndsAFrameOfSlowPicturesSoonAndInOrder) {
    // Sixty pictures that each take a tenth of a second to rasterise, all in the loading window's first drawn frame.
    constexpr int kPictures = 60;
    GameRun game;
    std::string zigzag = "M0 0";
    for (int i = 0; i < 2'400; ++i) zigzag += fmt::format("L{} {}", i / 24.0, i % 2 ? 0 : 100);
    std::string images;
    for (int i = 0; i < kPictures; ++i) {
        WriteFile(game.OwnAssets() / fmt::format("sprites/slow_{}.svg", i),
                  fmt::format(R"(<svg width="100" height="100"><path d="{}V100H0Z"/></svg>)", zigzag));
        images += fmt::format(R"({{ "template": "ui/image", "sprite": "slow_{}", "size": 540 }}, )", i);
    }
    const fs::path window = game.OwnAssets() / "templates/boot/loading_window.json";
    std::string text = ReadFile(window);
    ASSERT_NE(text.find("{ \"name\": \"Title\""), std::string::npos);
    WriteFile(window, text.insert(text.find("{ \"name\": \"Title\""), images));

    Process process = game.Start({"--headless", "--script", "-", "--stats", "--size", "1080x1920"});
    process.Send("until Logo\ntext Status\nshot slow.png\n");
    ASSERT_TRUE(process.AwaitOutput("Status=")) << process.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto signalled = std::chrono::steady_clock::now();
    process.Signal(SIGTERM);
    EXPECT_TRUE(process.AwaitOutput("frames="));
    const std::chrono::duration<double> ending = std::chrono::steady_clock::now() - signalled;
    const GameResult run{process.Finish()};
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), IsEmpty());
    EXPECT_LT(ending.count(), 1.5) << "the frame would have taken some 6 s";
    EXPECT_FALSE(fs::exists(game.WorkingFolder() / "slow.png")) << "a picture that the end cut short";
}

TEST(Executable, ASignalEndsARunThatWaitsForItsScript) {
    const GameRun game;
    Process process = game.Start({"--headless", "--script", "-", "--stats"});
    process.Send("wait 3\ntree\n");
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] GameCore")) << process.Log();
    process.Signal(SIGINT);
    EXPECT_TRUE(process.AwaitOutput("frames=3 "));
    EXPECT_EQ(process.Finish().status, 0);
}

TEST(Executable, OpensAWindowThatFitsFollowsAResizeAndQuitsOnASignal) {
    const VirtualDisplay display;
    const GameRun game;
    Process process = game.Start({"--script", "-", "--size", "2560x1000", "--stats"}, &display);
    process.Send("shot fitted.png\ntree\n");
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] GameCore")) << process.Log();
    EXPECT_EQ(PictureSize(game.WorkingFolder() / "fitted.png"), std::pair(1280, 500));

    ASSERT_EQ(
        display.Run({"xdotool", "search", "--name", "Tornado Runner", "windowsize", "--sync", "400", "300"}).status, 0);
    process.Send("until [Qwyn] PjGameLoader\nwait 5\nshot resized.png\ntree\n");
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] PjGameLoader")) << process.Log();
    EXPECT_EQ(PictureSize(game.WorkingFolder() / "resized.png"), std::pair(400, 300));

    process.Signal(SIGTERM);
    EXPECT_TRUE(process.AwaitOutput("frames="));
    const GameResult run{process.Finish()};
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), IsEmpty());
}

TEST(Executable, SaysWhatToDoWithoutADisplayOrWithoutOpenGl) {
    const GameRun game;
    const GameResult blind{game.Start({}).Finish()};
    EXPECT_EQ(blind.status, 1);
    EXPECT_THAT(blind.Errors(), ElementsAre(AllOf(HasSubstr("no display"), HasSubstr("--headless"))));

    const VirtualDisplay display;
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    const GameResult old = game.PlayInWindow(display, "wait 1");
    EXPECT_EQ(old.status, 1);
    EXPECT_THAT(old.Errors(), ElementsAre(AllOf(HasSubstr("OpenGL ES 3.0"), HasSubstr("Install"))));
}

TEST(Executable, WithoutADisplayAndOptionsPlaysTheFirstLevelByItself) {
    const ScratchFolder home;
    const Process::Setup setup{.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME",
                                               "HOME=" + home.Path().string(), "TMPDIR=" + home.Path().string()},
                               .workingFolder = "/"};
    const GameResult run{Process({GameExecutable()}, setup).Finish()};
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.output, testing::StartsWith("There is no display"));
    EXPECT_THAT(run.Text("WinDiamonds"), testing::ContainsRegex("[1-9]"));

    int pictures = 0;
    for (const fs::path& file : fs::recursive_directory_iterator(home.Path())) {
        EXPECT_NE(file.filename(), "save.db");
        if (file.extension() != ".png") continue;
        EXPECT_THAT(run.output, HasSubstr(file.parent_path().string()));
        ++pictures;
    }
    EXPECT_GE(pictures, 3);
}

}  // namespace
}  // namespace Qwyn
