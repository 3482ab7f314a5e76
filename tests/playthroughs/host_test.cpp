/*
 * Runs the executable from the outside and checks how it deals with its options, scripts, content
 * files, windows and signals. A test commonly makes a GameRun, changes that game's assets if it
 * needs broken ones, plays a script and judges the exit status, the error lines, the output and
 * any pictures. Status 2 stands for a bad option, 1 for a failed script, content or display, and 0
 * for a run that ended in order. Tests that must act while the game is running start a Process,
 * wait for a known text in its output and then send more script or a signal.
 */
#include <SDL_image.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "support/cpu_clock.h"
#include "support/game_run.h"
#include "support/paths.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using namespace std::string_view_literals;

std::pair<int, int> PictureSize(const fs::path& file) {
    // A picture that cannot be read has the size 0 by 0, so a comparison with the wanted size
    // fails and nothing is read through a null pointer.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_Load(file.c_str()), SDL_FreeSurface);
    return picture ? std::pair(picture->w, picture->h) : std::pair(0, 0);
}

/// How many colours the picture shows, counted up to `most`: a screen that draws nothing shows one.
std::size_t ColoursIn(const fs::path& file, std::size_t most = 16) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) return 0;
    // Brings each pixel to four bytes, so that a row can be read as one number per pixel.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->h && colours.size() < most; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(picture->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * picture->pitch);
        // Takes in a whole row before the limit is looked at again, so the result may be greater
        // than the limit. Callers can rely on it as a lower bound and no more.
        colours.insert(row, row + picture->w);
    }
    return colours.size();
}

TEST(Executable, RefusesBadOptionsByName) {
    // Each case starts with the option at fault, since the check looks for options[0] in the log.
    // The values cover an unknown option, a size without its second number or with a width of 0,
    // words where a number or a known platform is due, paths that do not exist and an empty path.
    const GameRun::Options cases[] = {{"--fly"},
                                      {"--size", "540"},
                                      {"--size", "0x99999"},
                                      {"--seed", "lucky"},
                                      {"--platform", "amiga"},
                                      {"--script", "missing.txt"},
                                      {"--assets", "missing"},
                                      {"--data-dir", ""}};
    const GameRun game;
    for (const GameRun::Options& options : cases) {
        const GameResult run = game.Play("", options);
        // Status 2 sets a refused option apart from a run that started and then failed, which ends
        // with 1.
        EXPECT_EQ(run.status, 2) << options[0];
        EXPECT_THAT(run.log, HasSubstr(options[0]));
    }
    const GameResult help = game.Play("", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr("--headless"));
}

TEST(Executable, RefusesABadScriptLineBeforeAnyCommandRuns) {
    // Covers an unknown command, missing, negative, fractional and oversized numbers, one
    // coordinate where two are due, a value that is no number, unknown key names and a word of
    // 5000 letters.
    const std::string lines[] = {
        "jump",     "wait",       "wait -1",   "wait 1.5", "wait 99999999999", "until",
        "down 0.5", "move nan 0", "key Smile", "up high",  "clock 1e30",       std::string(5000, 'x')};
    const GameRun game;
    for (const std::string& line : lines) {
        // The first line is a good command with a comment and a Windows line end, the second is
        // empty, and the bad one must still be counted as the third. As tree would print the
        // objects, the empty output below shows that the script is read through before its first
        // command runs.
        const GameResult run = game.Play("tree  # A comment.\r\n\n" + line + "\n");
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_THAT(run.Errors(), ElementsAre(testing::StartsWith("script.txt:3: "))) << line;
        EXPECT_EQ(run.output, "") << line;
    }
}

TEST(Executable, ACommandThatFailsEndsTheRun) {
    // These lines are well formed, so they pass the reading of the script and fail when their turn
    // comes. The last asks for a picture inside script.txt, which is a file and cannot serve as a
    // folder.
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
    // One way to break the boot. The last field tells how far the boot gets: a fault in the game
    // settings comes before PjGameLoader is made, a fault in a level after it.
    struct Case {
        const char* file;
        const char* text;  ///< Null removes the file.
        const char* error;
        bool startsTheLoader;
    };
    const Case cases[] = {{"settings/QwynGameSettings.json", nullptr,
                           "settings/QwynGameSettings.json: [QwynGameSettings] QwynSettings Not Loaded == null", false},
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
        // A fault in the content does not cut the script short: tree and text still run and print,
        // and the failure shows in the exit status at the end.
        const GameResult run = game.Play("wait 60\ntree\ntext Status");
        EXPECT_EQ(run.status, 1) << broken.error;
        EXPECT_THAT(run.Errors(), ElementsAre(HasSubstr(broken.error))) << "once, and nothing after it";
        // The player must read the same words on the loading window as the log gives, and there
        // must be one error and no more.
        EXPECT_EQ(run.Errors(), std::vector{run.Text("Status")});
        EXPECT_THAT(run.output, AllOf(HasSubstr("\nCoreCamera\n"), HasSubstr("\nLoadingWindow\n")));
        EXPECT_EQ(run.output.find("[Qwyn] PjGameLoader") != std::string::npos, broken.startsTheLoader) << broken.error;
        // The log is plain text, so no colour tag of a label may get into it.
        EXPECT_THAT(run.log, Not(HasSubstr("<color")));
    }
}

TEST(Executable, AnyBrokenFileGivesOneErrorThatNamesThePlaceAndStaysOnTheStatusLine) {
    // The shots draw the frame twice, the first before the boot is through: a drawing that fails is reported once.
    constexpr std::string_view kScript = "wait 2\nshot 1.png\nwait 90\nshot 2.png\ntext Status\n";
    // One change to one asset file and the error it must give. The file is named from the assets
    // folder. Plain cases need the first four fields, while the last two have defaults for a
    // regular file and for the scene that the game starts with.
    struct Case {
        const char* file;
        // Replaced once, at the first place where it stands, so the text has to be long enough to
        // make that the right place.
        std::string_view from;  ///< Empty: the whole file becomes `to`.
        // A string_view carries its own length. That matters for the shader case that ends in a
        // NUL byte: its literal has the sv suffix, without which the text would end before that
        // byte.
        std::string_view to;
        const char* error;  ///< The whole line, so that a place told twice or a word too many fails.
        fs::file_type standIn = fs::file_type::regular;  ///< Else the file is removed, or this stands in its place.
        // Needed when the changed file is first used in a scene that a normal start does not open,
        // such as TestUi for the window groups.
        const char* scene = nullptr;
    };
    const Case cases[] = {
        {"templates/game/popup.json", R"("DxTextShowObject": {}, )", "",
         "ContentError: templates/game/popup.json:1: expected a root that holds a DxTextShowObject, as "
         "scenes/Game.json:41: _prefabText needs"},
        {"levels/01.json", "", R"({ "name": "Level 1" })",
         "ContentError: levels/01.json:1: expected a root that holds a Level, as settings/PjLevelManager.json:2: "
         "levels needs"},
        {"levels/03.json", R"("children": [)", R"("children": [ { "tag": "Money" },)",
         "ContentError: levels/03.json:4: tag: expected a KvMove on an object tagged \"Money\""},
        {"levels/02.json", "\"children\"", "\"children\" [",
         "ContentError: levels/02.json:4: syntax error while parsing object separator - unexpected '['; expected ':'"},
        {"levels/01.json",
         "[[0, 0, 0], [0, 0, 30], [3, 0, 62], [14, 1, 95], [14, 1.5, 128], [4, 0.5, 160], [2, 0, 182], [2, 0, 200]]",
         "[[0, 0, 0], [0, 0, 0.5]]",
         "ContentError: levels/01.json:2: expected a track from 10 to 10000 units long, and this one is 0.5"},
        {"settings/PjLevelManager.json", "", R"({ "type": "PjLevelManager", "levels": [] })",
         "ContentError: settings/PjLevelManager.json:1: levels: expected at least one"},
        {"settings/QwynFXUiData.json", "", "{",
         "ContentError: settings/QwynFXUiData.json:1: syntax error while parsing object key - unexpected end of input; "
         "expected string literal"},
        {"templates/player.json", R"("_countCircle": 9, )", "",
         "ContentError: templates/player.json:8: KvTornado: expected the field \"_countCircle\""},
        {"templates/ui/label.json", R"("Text": { "fontSize": 30, "weight": 0.7, "outline": 3, "shadow": 2.5 })",
         R"("Image": {})", "ContentError: templates/ui/label.json:3: text: \"Label\" has no Text"},
        {"templates/ui/icon_button.json", R"("components": { "Button": {} },)", "",
         "ContentError: templates/ui/icon_button.json:2: onClick: \"IconButton\" has no Button"},
        {"templates/ui/button.json", "", "{ \"name\": \"Button\", \"template\": \"ui/panel\",\n  \"components\": {",
         "ContentError: templates/ui/button.json:2: syntax error while parsing object key - unexpected end of input; "
         "expected string literal"},
        {"settings/QwynUiManagerSettings.json", R"("windows/Second")", R"("windows/Third")",
         "ContentError: settings/QwynUiManagerSettings.json:5: windowGroups: there is no QwynUiWindowGroup "
         "\"windows/Third\": settings/windows/Third is missing",
         fs::file_type::regular, "TestUi"},
        {"shaders/canvas.glsl", "", "this is not a shader;",
         "ContentError: shaders/canvas.glsl:1: illegal use of reserved word `this'"},
        {"shaders/surface.glsl", "void main() {", "void main( {",
         "ContentError: shaders/surface.glsl:39: syntax error, unexpected '{'"},
        {"shaders/edge_filter.glsl", "out vec4 pixel;", "out vec4 pixel",
         "ContentError: shaders/edge_filter.glsl:13: syntax error, unexpected BASIC_TYPE_TOK, expecting ',' or ';'"},
        {"sprites/game/diamond.svg", "L20.6 20.4L16 19L20.6 17.6Z\" fill=\"#FFFFFF\"/>\n</svg>\n", "L20.6 20",
         "ContentError: sprites/game/diamond.svg:8: the picture is cut short inside <path>"},
        {"sprites/splash/title.svg", "</svg>\n", "",
         "ContentError: sprites/splash/title.svg:16: the picture is cut short: its <svg> of line 1 is not closed"},
        {"scenes/Game.json", R"("levelManager": "PjLevelManager", )", "",
         "ContentError: scenes/Game.json:3: PjGameManager: expected the field \"levelManager\""},
        {"templates/player.json", R"("_mover": ".", )", "",
         "ContentError: templates/player.json:4: PjPlayerController: expected the field \"_mover\""},
        {"templates/player.json", R"("forwardSpeed": 7)", R"("forwardSpeed": 0)",
         "ContentError: templates/player.json:4: forwardSpeed: expected a number from 0.01 to 1000"},
        {"templates/money/note.json", R"("tag": "Money")", R"("tag": "Mony")",
         "ContentError: templates/money/note.json:1: tag: expected one of the tags EndZone, Money, NoDrag, Untagged"},
        {"templates/money/note.json", R"("_countDollar": 10)", R"("_countDollar": -10)",
         "ContentError: templates/money/note.json:4: _countDollar: expected a number from 0 to 1000000000"},
        {"levels/01.json", R"("each": { "track": "/Track")", R"("each": { "track": null)",
         "ContentError: levels/01.json:5: track: expected a value other than null"},
        {"levels/02.json", R"("each": { "track": "/Track", )", R"("each": { )",
         "ContentError: levels/02.json:6: children: expected \"track\", which sets SplineObjectPlacement._spline"},
        {"templates/level.json", R"("spline": "Track", )", "",
         "ContentError: templates/level.json:3: Level: expected the field \"spline\""},
        {"templates/player.json",
         R"("KvTornado": { "_countCircle": 9, "_countMoneyCircle": 2, "_prefabCenter": "game/ring" },)", "",
         "ContentError: templates/player.json:4: PjPlayerController: expected an object that also holds a KvTornado"},
        {"templates/player.json", R"("QwynInputSystem": {},)", "",
         "ContentError: templates/player.json:5: TargetExampleSplineBoids: expected an object that also holds a "
         "QwynInputSystem"},
        {"templates/player.json", R"("isTrigger": true, )", "",
         "ContentError: templates/player.json:8: KvTornado: expected an object that also holds a trigger collider, "
         "which catches the money"},
        {"templates/boot/loading_window.json", R"("QwynSplashScreen": {
      "logoImage": "Logo", "logoAnimate": true, "logoDelay": 0, "speedLoadLogo": 0, "textLoaded": "Status",
      "spinnerProgress": "Spinner", "speedUpdateSpinner": 0.06,
      "spriteProgress": ["splash/spinner_0", "splash/spinner_1", "splash/spinner_2", "splash/spinner_3", "splash/spinner_4",
                         "splash/spinner_5", "splash/spinner_6", "splash/spinner_7", "splash/spinner_0"] } })",
         R"("FqOptimization": {} })",
         "ContentError: templates/boot/loading_window.json:1: expected a root that holds a QwynSplashScreen, as "
         "scenes/[Qwyn]SplashScreen.json:8: prefabWindowLoaded needs"},
        {"scenes/[Qwyn]SplashScreen.json",
         R"({ "name": "Loader", "components": { "QwynLoader": { "packetLoader": "QwynPacketLoader", "coreCamera": "/CoreCamera" } } },)",
         "",
         "ContentError: scenes/[Qwyn]SplashScreen.json:4: objects: QwynSplashScreenController: expected a scene in "
         "which some object holds a QwynLoader"},
        {"scenes/[Qwyn]SplashScreen.json", R"(  { "name": "SplashController", "components": {
      "VideoPlayer": { "clip": "whirl", "target": "/StartSplash/Video" },
      "QwynSplashScreenController": {
        "disableVideoLogo": true, "videoPlayer": ".", "splashScreen": "/StartSplash", "splashScreenCamera": "/CoreCamera",
        "prefabWindowLoaded": "boot/loading_window" } } },
)",
         "",
         "ContentError: scenes/[Qwyn]SplashScreen.json:4: objects: QwynStartSplashController: expected a scene in "
         "which some object holds a QwynSplashScreenController"},
        {"scenes/Game.json", R"({ "template": "ui/event_system" },)", "",
         "ContentError: scenes/Game.json:43: children: Button: expected a scene in which some object holds an "
         "EventSystem"},
        {"templates/game/lobby.json", R"("Image": { "color": "#00000000" }, )", "",
         "ContentError: templates/game/lobby.json:7: Button: expected an object that also holds a graphic, or has one "
         "below it, for presses to hit"},
        {"templates/ui/event_system.json", R"(, "UiInputModule": {})", "",
         "ContentError: templates/ui/event_system.json:1: EventSystem: expected an object that also holds a "
         "UiInputModule"},
        {"settings/QwynGameSettings.json", R"("gameAnalyticsPrefab": "analytics/game_analytics")",
         R"("gameAnalyticsPrefab": null)",
         "ContentError: settings/QwynGameSettings.json:1: gameAnalyticsEnabled: expected a gameAnalyticsPrefab"},
        {"settings/FacebookSettings.json", "", "",
         "ContentError: there are no FacebookSettings: settings/FacebookSettings.json is missing",
         fs::file_type::not_found},
        {"settings/QwynFXUiData.json", "", "", "settings/QwynFXUiData.json: QwynFxUi: QwynFxUi Not Loaded == null",
         fs::file_type::not_found},
        {"shaders/canvas.glsl", "", "", "ContentError: shaders/canvas.glsl is missing", fs::file_type::not_found},
        {"shaders/vignette.glsl", "", "", "ContentError: shaders/vignette.glsl is missing",
         fs::file_type::not_found},  // Drawn once it is switched on.
        {"shaders/surface.glsl", "Light(-0.6, 0.5)) * 0.25;", "Light(-0.6, 0.5)) * 0.25",  // Soft shadows alone.
         "ContentError: shaders/surface.glsl:141: syntax error, unexpected IDENTIFIER, expecting ',' or ';'"},
        {"scenes/Game.json", R"("Canvas": {},)", "",
         "ContentError: scenes/Game.json:43: children: Text: expected an object that holds a Canvas, or one above it "
         "that does"},
        {"animations/runner.json", R"("from": "Idle", "to": "Run")", R"("from": null, "to": "Run")",
         "ContentError: animations/runner.json:16: from: expected a text"},
        {"animations/runner.json", R"("from": "Idle", "to": "Run")", R"("from": "Idle")",
         "ContentError: animations/runner.json:16: transitions: expected the field \"to\""},
        // Several files use it; the first to be read tells of it.
        {"templates/ui/image.json", "", "",
         "ContentError: templates/boot/loading_window.json:13: template: there is no template \"ui/image\": "
         "templates/ui/image.json is missing",
         fs::file_type::not_found},
        {"scenes/TestInput.json", R"("CharacterMover": { "radius": 0.35, "height": 1.4, "center": [0, 0.7, 0] }, )", "",
         "ContentError: scenes/TestInput.json:28: KvTorandoController: expected an object that also holds a "
         "CharacterMover",
         fs::file_type::regular, "TestInput"},
        // Neither is a file that is missing, and a read of the pipe would wait for ever.
        {"levels/01.json", "", "",
         "ContentError: levels/01.json: expected a readable regular file, and a folder stands there",
         fs::file_type::directory},
        {"levels/01.json", "", "",
         "ContentError: levels/01.json: expected a readable regular file, and a named pipe stands there",
         fs::file_type::fifo},
        {"settings/PjLevelManager.json", R"("type": "PjLevelManager")", R"("type": "QwynFxData")",
         "ContentError: settings/PjLevelManager.json:1: type: expected a PjLevelManager, as scenes/Game.json:4: "
         "levelManager needs"},
        {"templates/traps/propeller.json", "DxPropeller._speedRotate", "DxPropeller._speed",
         "ContentError: templates/traps/propeller.json:1: speed: DxPropeller has no field \"_speed\"; it has "
         "[_speedRotate, _propeller, _typeRotate]"},
        {"settings/QwynGameSettings.json", R"("gameScenes": ["Game"])", R"("gameScenes": ["Game", "Bonus"])",
         "ContentError: settings/QwynGameSettings.json:2: gameScenes: there is no scene \"Bonus\": scenes/Bonus.json "
         "is missing"},
        // Scenes that bring no game.
        {"settings/QwynGameSettings.json", R"("gameScenes": ["Game"])", R"("gameScenes": [])",
         "ContentError: settings/QwynGameSettings.json:2: gameScenes: expected at least one scene, the first of which "
         "the game loads"},
        {"settings/QwynGameSettings.json", R"("gameScenes": ["Game"])", R"("gameScenes": ["[Qwyn]SplashScreen"])",
         "ContentError: settings/QwynGameSettings.json:2: gameScenes: expected a game scene, and this is the splash "
         "scene"},
        {"settings/QwynGameSettings.json", R"("gameScenes": ["Game"])", R"("gameScenes": ["PjGameLoaderScene"])",
         "ContentError: settings/QwynGameSettings.json:2: gameScenes: expected a scene that holds a PjGameManager, "
         "and \"PjGameLoaderScene\" holds none"},
        {"settings/QwynGameSettings.json", R"("gameScenes": ["Game"])", R"("gameScenes": ["TestCore", "Game"])",
         "ContentError: settings/QwynGameSettings.json:2: gameScenes: expected a scene that holds a PjGameManager, "
         "and \"TestCore\" holds none"},
        // Two states without actions, each set when the other is entered.
        {"scenes/Game.json", R"("changeGameState": [)",
         R"("changeGameState": [ { "target": ".", "call": "PjGameManager.SetState", "argument": "CatScene" },
                                 { "target": ".", "call": "PjGameManager.SetState", "argument": "Lose" },)",
         "ContentError: scenes/Game.json:6: changeGameState: the bindings of an event call each other without end"},
        {"scenes/Game.json", R"({ "name": "GameManager", "components")",
         R"({ "name": "Early", "components": { "FeedbackSequence": { "playOnStart": true, "steps": [
    { "calls": [ { "target": "/GameManager", "call": "PjGameManager.SetState", "argument": "Lobby" } ] } ] } } },
  { "name": "GameManager", "active": false, "components")",
         "ContentError: scenes/Game.json:3: calls: the game manager cannot enter Lobby before it has loaded"},
        // No file has a NUL byte in its name, and the message shows where it stands.
        {"templates/money/gold.json", R"("mesh": "money/gold")", R"("mesh": "\u0000")",
         R"(ContentError: templates/money/gold.json:1: mesh: there is no Mesh "\0": models/\0 is missing)"},
        // Each kind of line end ends one line.
        {"levels/02.json", "", "{\r\n  \"name\": \"Level 2\",\r  \"children\"\n  [] }",
         "ContentError: levels/02.json:4: syntax error while parsing object separator - unexpected '['; expected ':'"},
        {"shaders/surface.glsl", "out vec4 pixel;", "out vec4 pixel;\0"sv,
         "ContentError: shaders/surface.glsl:23: expected text, and a NUL byte stands here"},
        {"settings/QwynUiManagerSettings.json", "", "",
         "settings/QwynUiManagerSettings.json: [QwynUiManager] QwynUiSettings Not Loaded == null",
         fs::file_type::not_found},
        {"settings/QwynDailyRewardsSettings.json", "", "",
         "settings/QwynDailyRewardsSettings.json: [QwynDailyRewards] QwynDailyRewardsSettings Not Loaded == null",
         fs::file_type::not_found, "TestMeta"},
        // What would be taken without a word, and play on wrongly.
        {"shaders/canvas.glsl",
         "uScreenSize;\n\nvoid main() {\n    vUv = aUv;\n    vTint = aTint;\n    gl_Position = "
         "vec4(aPosition / uScreenSize",
         "uScreen;\n\nvoid main() {\n    vUv = aUv;\n    vTint = aTint;\n    gl_Position = vec4(aPosition / uScreen",
         "ContentError: shaders/canvas.glsl: expected the uniform \"uScreenSize\" in use: the engine sets it"},
        {"sprites/world/note.png", "", "a picture that the name alone refuses",
         "ContentError: sprites/world/note.svg:1: expected the only file of the name \"sprites/world/note\", but "
         "sprites/world/note.png is one too"},
        {"templates/player.json", R"("movingFlag": "Moving")", R"("movingFlag": "Movin")",
         "ContentError: templates/player.json:11: movingFlag: expected a flag that a transition of \"runner\" tests: "
         "Cheer, Moving"},
        // Names that the code sets.
        {"templates/game/popup.json", R"("on": "Push")", R"("on": "Bump")",
         "ContentError: scenes/Game.json:41: _prefabText: in the root of \"popup\": expected a transition of "
         "\"controller\" that tests the trigger \"Push\", which DxShowText sets"},
        {"templates/game/win_window.json", R"("on": "Reset")", R"("on": "Rest")",
         "ContentError: templates/game/win_window.json:2: controller: expected a transition of \"controller\" that "
         "tests the trigger \"Reset\", which DxWellUiController sets"},
        {"scenes/Game.json", R"(  { "name": "Cameras",)",
         R"(  { "name": "Manager", "components": { "PjGameManager": {
      "controller": "Player", "levelManager": "PjLevelManager", "_pjUiManager": "Canvas", "_showText": "Popups" } } },
  { "name": "Cameras",)",
         "ContentError: scenes/Game.json:16: PjGameManager: expected one in the scene at most, but \"GameManager\" at "
         "scenes/Game.json:3 holds one too"},
        {"templates/level.json", R"("finish": [0.935, 0.947])", R"("finish": [0.947, 0.935])",
         "ContentError: templates/level.json:10: finish: expected [from, to] with from no greater than to"},
        {"templates/money/note.json", R"("_speed": 7)", R"("_speed": 0)",
         "ContentError: templates/money/note.json:4: _speed: expected a number from 0.01 to 50"},
    };
    // The games run a few at a time, side by side, and are judged in the order of the cases.
    constexpr std::size_t kSideBySide = 4;
    // A started game and its case. Members are destroyed in reverse order, so the process goes
    // before the GameRun whose folders it works in. The pointer leads into the table of cases,
    // which outlives the queue.
    struct Running {
        const Case* broken;
        std::unique_ptr<GameRun> game;
        std::unique_ptr<Process> process;
    };
    std::deque<Running> running;
    // Waits for the game at the front, however far the later ones are, so failures come in the
    // order of the table. The names bound here refer into the front entry, so it is removed last.
    const auto judgeOldest = [&running] {
        const auto& [broken, game, process] = running.front();
        const GameResult run{process->Finish()};
        EXPECT_EQ(run.status, 1) << broken->file;
        // The whole text must be equal, and a second error line fails the case as well.
        EXPECT_THAT(run.Errors(), ElementsAre(broken->error)) << run.log;
        EXPECT_EQ(run.Errors(), std::vector{run.Text("Status")}) << broken->file;
        // An empty screen has one colour. More than two mean that something with soft edges or
        // several colours, such as the status text, has been drawn in the second shot.
        EXPECT_GT(ColoursIn(game->WorkingFolder() / "2.png"), 2) << broken->file << ": nothing shows the failure";
        running.pop_front();
    };
    for (const Case& broken : cases) {
        // Each case has its own GameRun, so games that run side by side do not see each other's
        // broken files.
        auto game = std::make_unique<GameRun>();
        const fs::path changed = game->OwnAssets() / broken.file;
        std::string text = ReadFile(changed);
        if (broken.from.empty()) {
            text = broken.to;
        } else {
            // Stops the test if the asset no longer holds the text. Without this the replacement
            // would have no place to go, and the case would need its text brought up to date
            // first.
            ASSERT_NE(text.find(broken.from), std::string::npos) << broken.file;
            text.replace(text.find(broken.from), broken.from.size(), broken.to);
        }
        WriteFile(changed, text);
        // The file has been written by now, even where it must be missing, and is taken away here.
        // A folder or a pipe can then be made under the same name, and for not_found the place
        // stays empty.
        if (broken.standIn != fs::file_type::regular) fs::remove(changed);
        if (broken.standIn == fs::file_type::directory) fs::create_directory(changed);
        if (broken.standIn == fs::file_type::fifo) {
            ASSERT_EQ(mkfifo(changed.c_str(), 0600), 0) << broken.file;
        }
        // Written by hand, as Start does not wait for the game to end and several can then run
        // together.
        WriteFile(game->WorkingFolder() / "script.txt", kScript);
        GameRun::Options options{"--headless", "--script", "script.txt"};
        if (broken.scene) options.insert(options.end(), {"--scene", broken.scene});
        // The Process that Start returns is built straight into the new object, without a move.
        // make_unique would take it by reference and have to move it.
        auto process = std::unique_ptr<Process>(new Process(game->Start(options)));
        running.push_back({&broken, std::move(game), std::move(process)});
        // At four running games the oldest is waited for before the next one starts. Those left
        // over at the end are judged by the loop that follows.
        if (running.size() == kSideBySide) judgeOldest();
    }
    while (!running.empty()) judgeOldest();
}

TEST(Executable, WithoutUserSettingsPlaysOnWithAnEmptySettingsMenu) {
    GameRun game;
    fs::remove(game.OwnAssets() / "settings/QwynUserGameSettings.json");
    // Opening the settings window is the point where missing user settings would do harm, so the
    // script goes there before it prints the tree.
    const GameResult run = game.Play("until Lobby\ntap SettingsButton\nwait 20\ntree");
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), testing::IsEmpty());
    EXPECT_THAT(run.log, HasSubstr("QwynUsesGameSettings:QwynUserSettings Not Loaded == null"));
    // Version follows Rows at the same depth, two spaces more for each level, so Rows has no
    // children. The text would not match if a single row were there.
    EXPECT_THAT(run.output, HasSubstr("\n  SettingsWindow\n    Frame\n      Title\n      CloseButton\n        Icon\n"
                                      "      Rows\n      Version\n"))
        << "a settings window with no rows";
}

TEST(Executable, AWindowIconThatCannotBeDrawnGivesOneErrorThatNamesIt) {
    std::string zigzag = "M0 0";
    // Makes a path of 50,000 strokes between two opposite corners: an even step goes to 0 100, an
    // odd one to 100 0.
    for (int i = 0; i < 50'000; ++i) zigzag += i % 2 ? "L100 0" : "L0 100";
    const std::pair<std::string, const char*> icons[] = {
        {"", "sprites/icon.svg:1: expected an <svg> element"},
        {"no picture", "sprites/icon.svg:1: expected the <svg> element first"},
        {"<svg width='8' height='8'>\n<circle r='nan'/></svg>", "sprites/icon.svg:2: r: expected a number of pixels"},
        {R"(<svg width="100" height="100"><path d=")" + zigzag + R"("/></svg>)",
         "sprites/icon.svg:1: expected a picture"},
    };
    const VirtualDisplay display;
    for (const auto& [icon, error] : icons) {
        GameRun game;
        WriteFile(game.OwnAssets() / "sprites/icon.svg", icon);
        // Played in a window, because it is the window that needs the icon. The script merely
        // waits, so the failure comes from the icon and not from a command.
        const GameResult run = game.PlayInWindow(display, "wait 30\n");
        EXPECT_EQ(run.status, 1) << error << run.log;
        EXPECT_THAT(run.Errors(), ElementsAre(HasSubstr(error))) << run.log;
    }
}

TEST(Executable, AFailureEndsAHeadlessRunWithoutAScriptAtOnce) {
    // Level 4 is not the first to be played, yet the run must end on it at once, before any level
    // is through.
    GameRun level;
    WriteFile(level.OwnAssets() / "levels/04.json", "{ broken");
    GameRun window;
    WriteFile(window.OwnAssets() / "templates/boot/loading_window.json", "[");
    const GameRun game;
    // Holds pointers to the three games, which must therefore live as long as the table. The last
    // case changes no file and asks for a scene that does not exist.
    const std::tuple<const GameRun*, GameRun::Options, const char*> cases[] = {
        {&level, {}, "levels/04.json:1: "},
        {&window, {"--scene", "TestCore"}, "templates/boot/loading_window.json:1: "},
        {&game, {"--scene", "Nope"}, "there is no scene \"Nope\""}};
    for (const auto& [run, options, error] : cases) {
        GameRun::Options headless{"--headless"};
        headless.insert(headless.end(), options.begin(), options.end());
        const auto started = std::chrono::steady_clock::now();
        // The limit here is longer than the bound of ten seconds below, so a game that ends too
        // late still gives a status and a log to look at.
        const GameResult ended{run->Start(headless).Finish(30)};
        EXPECT_EQ(ended.status, 1) << error;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << error;
        EXPECT_THAT(ended.Errors(), ElementsAre(HasSubstr(error))) << ended.log;
    }
}

TEST(Executable, PlaysAScriptFromStandardInputAsItComes) {
    const GameRun game;
    Process process = game.Start({"--headless", "--script", "-", "--stats", "--size", "300x200"});
    // Stops in the middle of the word wait. The game has to keep the two letters until the rest of
    // the line comes, and may not take them for a command.
    process.Send("wait 30\ntree\nwa");
    // The tree arrives while the script is still incomplete, which shows that commands run as
    // their lines come in and do not wait for the end of the input.
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] Singletons\n  [Qwyn] ")) << process.Log();
    // The last line has no line end, so the end of the input must complete it. The folder pictures
    // does not exist yet either.
    process.Send("it 5\nkey A\nshot pictures/frame.png");

    const GameResult run{process.Finish()};
    EXPECT_EQ(run.status, 0) << run.log;
    // The waits give 30 + 5 = 35 of the 37 frames, and the other two come with the rest of the
    // script. The pattern ends with the output, so the line of figures must be the last.
    EXPECT_THAT(run.output, testing::ContainsRegex(
                                "\nframes=37 first_frame_ms=[0-9.]+ work_p50_ms=[0-9.]+ work_p99_ms=[0-9.]+\n$"));
    EXPECT_EQ(PictureSize(game.WorkingFolder() / "pictures/frame.png"), std::pair(300, 200));
}

TEST(Executable, ASignalEndsAFrameOfSlowPicturesSoonAndInOrder) {
    // Sixty pictures that each take about a tenth of a second to rasterise, all in the loading window's first drawn
    // frame.
    constexpr int kPictures = 60;
    GameRun game;
    std::string zigzag = "M0 0";
    // Goes down and up between 0 and 100 while moving right by 1/24 a step, from 0 to about 99.96.
    // The shape is closed along the bottom and the left side, which leaves very many narrow edges
    // to fill.
    for (int i = 0; i < 2'400; ++i) zigzag += fmt::format("L{} {}", i / 24.0, i % 2 ? 0 : 100);
    const std::string picture = fmt::format(R"(<svg width="100" height="100"><path d="{}V100H0Z"/></svg>)", zigzag);
    std::string images;
    for (int i = 0; i < kPictures; ++i) {
        WriteFile(game.OwnAssets() / fmt::format("sprites/slow_{}.svg", i), picture);
        // Each entry ends with a comma, so the whole list can be put in front of the Title object
        // and the file stays valid JSON. Each has its own sprite, so that no picture is drawn from
        // another's result.
        images += fmt::format(R"({{ "template": "ui/image", "sprite": "slow_{}", "size": 540 }}, )", i);
    }
    const fs::path window = game.OwnAssets() / "templates/boot/loading_window.json";
    std::string text = ReadFile(window);
    ASSERT_NE(text.find("{ \"name\": \"Title\""), std::string::npos);
    // insert changes the text in place and returns it, so the file gets the window with the sixty
    // images in it.
    WriteFile(window, text.insert(text.find("{ \"name\": \"Title\""), images));

    Process process = game.Start({"--headless", "--script", "-", "--stats", "--size", "1080x1920"});
    process.Send("until Logo\ntext Status\nshot slow.png\n");
    // The status is printed just before the shot, so from here on the game is about to draw the
    // slow frame.
    ASSERT_TRUE(process.AwaitOutput("Status=")) << process.Log();
    // The bound is in processor time, which a busy machine stretches for the game and this test alike, from what one
    // picture costs here now at the size that the game draws it, the canvas being half as wide as the window. The time
    // on the clock only shows that it ends.
    const auto started = CpuClock::now();
    // Reads straight from the string and makes no copy, so the string must stay as it is until the
    // picture has been drawn.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size())), SDL_RWclose);
    // The width is the image size of 540 on a canvas at half the window's scale, so 1080 pixels.
    // The height of 0 lets the picture keep its proportions.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> drawn(IMG_LoadSizedSVG_RW(source.get(), 1080, 0),
                                                                         SDL_FreeSurface);
    ASSERT_TRUE(drawn);
    const std::chrono::duration<double> each = CpuClock::now() - started;
    // Gives the game time to get into the frame, so that the signal meets it at work. What it has
    // used up to then is noted first and taken off below, leaving the cost of ending alone.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double working = process.CpuSeconds();
    process.Signal(SIGTERM);
    EXPECT_TRUE(process.AwaitOutput("frames=", 60));
    const GameResult run{process.Finish()};
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), IsEmpty());
    // At 0.1 seconds a picture, the frame would take 6 seconds of work and the end may take 2. A
    // game that finished the frame before it looked at the signal would go past that.
    EXPECT_LT(run.cpuSeconds - working, kPictures * each.count() / 3)
        << "a third of the frame: a picture takes " << each.count() << " s";
    EXPECT_FALSE(fs::exists(game.WorkingFolder() / "slow.png")) << "a picture that the end cut short";
}

TEST(Executable, ASignalEndsARunThatWaitsForItsScript) {
    const GameRun game;
    Process process = game.Start({"--headless", "--script", "-", "--stats"});
    process.Send("wait 3\ntree\n");
    // The tree shows that the three frames are over and that the game has come to the end of what
    // it was sent. The input stays open, so the signal finds it waiting for more.
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] GameCore")) << process.Log();
    process.Signal(SIGINT);
    // The space after the 3 keeps 30 or more from matching. Waiting for input must not have added
    // frames.
    EXPECT_TRUE(process.AwaitOutput("frames=3 "));
    EXPECT_EQ(process.Finish().status, 0);
}

TEST(Executable, OpensAWindowThatFitsFollowsAResizeAndQuitsOnASignal) {
    const VirtualDisplay display;
    const GameRun game;
    Process process = game.Start({"--script", "-", "--size", "2560x1000", "--stats"}, &display);
    process.Send("shot fitted.png\ntree\n");
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] GameCore")) << process.Log();
    // The wanted window is twice as wide as this one, so both sides are halved: 2560 by 1000
    // becomes 1280 by 500 and keeps its proportions. The tree came after the shot in the script,
    // so the file is complete by now.
    EXPECT_EQ(PictureSize(game.WorkingFolder() / "fitted.png"), std::pair(1280, 500));

    // With --sync the tool returns once the window has its new size, so the script sent next
    // cannot be ahead of the change.
    ASSERT_EQ(
        display.Run({"xdotool", "search", "--name", "Tornado Runner", "windowsize", "--sync", "400", "300"}).status, 0);
    process.Send("until [Qwyn] PjGameLoader\nwait 5\nshot resized.png\ntree\n");
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] PjGameLoader")) << process.Log();
    // The new shot follows the window exactly, though 400 by 300 has other proportions than the
    // size asked for at the start.
    EXPECT_EQ(PictureSize(game.WorkingFolder() / "resized.png"), std::pair(400, 300));

    process.Signal(SIGTERM);
    EXPECT_TRUE(process.AwaitOutput("frames="));
    const GameResult run{process.Finish()};
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), IsEmpty());
}

TEST(Executable, SaysWhatToDoWithoutADisplayOrWithoutOpenGl) {
    const GameRun game;
    // Neither a display nor an option is given, and the game must name the way to play without
    // one.
    const GameResult blind{game.Start({}).Finish()};
    EXPECT_EQ(blind.status, 1);
    EXPECT_THAT(blind.Errors(), ElementsAre(AllOf(HasSubstr("no display"), HasSubstr("--headless"))));

    const VirtualDisplay display;
    // Mesa then reports this version of OpenGL ES whatever the driver can do, so the game meets
    // one that is too old for it. It is set in this process for the game to inherit.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    const GameResult old = game.PlayInWindow(display, "wait 1");
    EXPECT_EQ(old.status, 1);
    EXPECT_THAT(old.Errors(), ElementsAre(AllOf(HasSubstr("OpenGL ES 3.0"), HasSubstr("Install"))));
}

TEST(Executable, WithoutADisplayAndOptionsPlaysTheFirstLevelByItself) {
    // None named, or one that no server answers; neither makes the library try other kinds, which complain aloud.
    for (const char* display : {"DISPLAY", "DISPLAY=:9999"}) {
        const ScratchFolder home;
        // The home and the temporary folder are one scratch folder, where everything that the game
        // writes can be found. Starting in the root shows that the assets are found without help
        // from the folder it starts in.
        const Process::Setup setup{
            .environment = {display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR", "XDG_DATA_HOME",
                            "HOME=" + home.Path().string(), "TMPDIR=" + home.Path().string()},
            .workingFolder = "/"};
        const GameResult run{Process({GameExecutable()}, setup).Finish()};
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_THAT(run.output, testing::StartsWith("There is no display")) << display;
        EXPECT_THAT(run.Errors(), IsEmpty()) << display;
        // Any digit but 0 will do: the level that the game played by itself must have brought at
        // least one diamond.
        EXPECT_THAT(run.Text("WinDiamonds"), testing::ContainsRegex("[1-9]"));

        int pictures = 0;
        for (const fs::path& file : fs::recursive_directory_iterator(home.Path())) {
            // A game that plays by itself leaves no progress behind, so a later start by a person
            // begins at the beginning.
            EXPECT_NE(file.filename(), "save.db");
            if (file.extension() != ".png") continue;
            // The output must name the folder of each picture, or the player would not know where
            // to look for them.
            EXPECT_THAT(run.output, HasSubstr(file.parent_path().string()));
            ++pictures;
        }
        // Counted after the loop, since an empty folder would pass the checks inside it.
        EXPECT_GE(pictures, 3) << display;
    }
}

}  // namespace
}  // namespace Qwyn
