#include <SDL_image.h>
#include <gmock/gmock.h>

#include <csignal>
#include <set>

#include "support/game_run.h"
#include "support/paths.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::pair<int, int> PictureSize(const fs::path& file) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_Load(file.c_str()), SDL_FreeSurface);
    return picture ? std::pair(picture->w, picture->h) : std::pair(0, 0);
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

TEST(Executable, AnyBrokenFileGivesOneErrorThatNamesThePlace) {
    // The shots draw the frame twice: a drawing that fails is reported once.
    constexpr std::string_view kScript = "wait 90\nshot 1.png\nwait 1\nshot 2.png\n";
    struct Case {
        const char* file;
        const char* from;  ///< Empty: the whole file becomes `to`.
        const char* to;
        const char* error;
    };
    const Case cases[] = {
        {"templates/game/popup.json", R"("DxTextShowObject": {}, )", "",
         "scenes/Game.json:41: _prefabText: expected a template whose root holds a DxTextShowObject"},
        {"levels/01.json", "", R"({ "name": "Level 1" })",
         "settings/PjLevelManager.json:2: levels: expected a template whose root holds a Level, and \"levels/01\""},
        {"levels/02.json", R"("children": [)", R"("children": [ { "tag": "Money" },)",
         "levels/02.json:4: tag: expected a KvMove on an object tagged \"Money\""},
        {"settings/PjLevelManager.json", "", R"({ "type": "PjLevelManager", "levels": [] })",
         "settings/PjLevelManager.json:1: levels: expected at least one"},
        {"templates/player.json", R"("_countCircle": 9, )", "",
         "templates/player.json:7: KvTornado: expected the field \"_countCircle\""},
        {"shaders/canvas.glsl", "", "this is not a shader;", "shaders/canvas.glsl: "},
    };
    for (const auto& [file, from, to, error] : cases) {
        GameRun game;
        const fs::path changed = game.OwnAssets() / file;
        std::string text = ReadFile(changed);
        if (*from == '\0') {
            text = to;
        } else {
            ASSERT_NE(text.find(from), std::string::npos) << file;
            text.replace(text.find(from), std::string_view(from).size(), to);
        }
        WriteFile(changed, text);
        const GameResult run = game.Play(kScript);
        const std::vector<std::string> errors = run.Errors();
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_THAT(errors, Contains(HasSubstr(error)).Times(1)) << run.log;
        EXPECT_EQ(std::set(errors.begin(), errors.end()).size(), errors.size()) << run.log;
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
