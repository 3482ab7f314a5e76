/*
 * Feeds damaged input to the engine and the game: content, pictures, action sets, remote
 * configuration, saves and scripts. A round seeds its own Dice with its number, changes the input
 * with it, and expects either normal play or an orderly refusal. Content and configuration go
 * through ExpectToSurvive, which forks a child process, so a crash is reported and the next round
 * still starts. The save and script tests play through GameRun instead, and ActionSets works
 * inside the test process itself.
 */
#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <regex>

#include "app/modules.h"
#include "boot/game_core.h"
#include "boot/settings_cloud.h"
#include "endurance/monkey.h"
#include "endurance/mutations.h"
#include "game/game_manager.h"
#include "platform/content/asset_loader.h"
#include "platform/content/template.h"
#include "platform/input/action_set.h"
#include "platform/render/texture.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/storage/save_store.h"
#include "support/engine_test.h"
#include "support/game_run.h"
#include "support/paths.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A place is told once: "runner.json:1: runner.json:16: " is one too many.
constexpr const char* kPlaceTwice = "\\.[a-z]+:[0-9]+: [^ ]+\\.[a-z]+:[0-9]+: ";

/// Aborts a process that has used far more than any sound run does. Processor time, so that a busy machine is no hang.
void WatchForRunaway() {
    // The handler looks at what the process has used so far and raises SIGXCPU, whose default
    // action ends the process, so the parent sees death by a named signal and not a test that
    // never returns.
    std::signal(SIGVTALRM, [](int) {
#ifdef __SANITIZE_ADDRESS__
        constexpr long kMostSeconds = 100;
#else
        constexpr long kMostSeconds = 15;
#endif
        // 2 << 20 kilobytes are 2 GiB; ru_maxrss counts in kilobytes on Linux.
        constexpr long kMostKilobytes = 2 << 20;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        if (usage.ru_utime.tv_sec > kMostSeconds || usage.ru_maxrss > kMostKilobytes) std::raise(SIGXCPU);
    });
    // The first pair is the interval, the second the first expiry, both 0.1 seconds. The virtual
    // timer counts processor time spent in user code, so it stands still while the process waits.
    constexpr itimerval kTenTimesASecond{{0, 100'000}, {0, 100'000}};
    setitimer(ITIMER_VIRTUAL, &kTenTimesASecond, nullptr);
}

std::string ReadAsset(const fs::path& file) { return ReadFile(Application::Info.assetsFolder / file); }

std::vector<fs::path> AssetFiles(std::string_view extension) {
    std::vector<fs::path> files;
    for (const fs::path& file : fs::recursive_directory_iterator(Application::Info.assetsFolder)) {
        if (file.extension() == extension) files.push_back(file.lexically_relative(Application::Info.assetsFolder));
    }
    // A directory is listed in no particular order; sorting lets an index mean the same file on
    // every run.
    std::ranges::sort(files);
    return files;
}

class FileEndurance : public EngineTest {
protected:
    /// Runs the engine in a child process, which must end in order, whatever errors it logs on the way.
    void ExpectToSurvive(const std::string& what, const std::function<void()>& run) {
        // Output still buffered at the fork would be copied into the child and written twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // The child inherits the failures recorded before the fork, so only those added later
            // may decide its exit code.
            const int earlierFailures = FailureCount();
            // Set up in the child because a fork does not inherit interval timers.
            WatchForRunaway();
            SCOPED_TRACE(what);
            EXPECT_NO_THROW(run());
            // Comes before TakeErrors, so that errors logged on the way out are checked too.
            Shutdown();
            const std::vector<std::string> errors = TakeErrors();
            // What the standard library says of a bad size or index tells a designer nothing.
            EXPECT_THAT(errors, Each(Not(testing::ContainsRegex("^(bad_|length_error|out_of_range)"))));
            EXPECT_THAT(errors, Each(Not(testing::ContainsRegex(kPlaceTwice))));
            // The child must not return from here, or it would carry on with the parent's
            // remaining rounds. The exit code is 1 if anything failed, else 0.
            std::exit(FailureCount() > earlierFailures);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The status is 0 only for an exit with code 0; for a signal its name is added to the
        // message.
        EXPECT_EQ(status, 0) << what << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "");
        // Saves written by the child would otherwise be found by the next one.
        fs::remove_all(Application::Info.dataFolder);
    }

    /// Goes round the shipped files of one kind, with one of them changed at a time.
    void TryMutants(std::string_view extension, int count,
                    const std::function<Mutant(const fs::path&, Dice&)>& mutate) {
        TryMutants(AssetFiles(extension), count, mutate);
    }

    void TryMutants(const std::vector<fs::path>& files, int count,
                    const std::function<Mutant(const fs::path&, Dice&)>& mutate) {
        constexpr std::size_t kStride = 7919;  // A prime, so that the short form too samples every folder.
        const std::size_t first = Dice().Below(files.size());
        for (int round = 0; round < count; ++round) {
            Dice dice(round);
            // With 100 files and first at 0 the rounds take files 0, 19, 38 and so on, since 7919
            // % 100 = 19. No file repeats before all have had a turn, unless their number is a
            // multiple of 7919.
            const fs::path& file = files[(first + round * kStride) % files.size()];
            const Mutant mutant = mutate(file, dice);
            if (mutant.change.empty()) continue;
            // Kept by the parent and written back after the run, whether or not the child
            // survived.
            const std::string sound = ReadAsset(file);
            WriteAsset(file.native(), mutant.text);
            ExpectToSurvive(fmt::format("round {}, {}: {}", round, file.native(), mutant.change),
                            [&] { PlayWith(file, dice); });
            WriteAsset(file.native(), sound);
        }
    }

    /// Boots into a scene that uses the file, and adds a copy of a template or a picture, in case none does.
    void PlayWith(const fs::path& file, Dice& dice) {
        const std::string name = fs::path(file).replace_extension();
        const bool isScene = name.starts_with("scenes/");
        if (name.starts_with("scenes/Test")) QwynGameCore::StartInScene(file.stem());
        if (name.starts_with("items/") || name.find("/meta/") != name.npos) QwynGameCore::StartInScene("TestMeta");
        Boot();
        // The stored level is one less than the number in the file name: levels/7 needs 6. The
        // name must begin with a number, as stoi throws otherwise.
        SaveStore::SetInt("Pj_level", name.starts_with("levels/") ? std::stoi(file.stem()) - 1 : dice.Below(10));

        Ref<Asset> asset;
        try {
            isScene ? void(AssetLoader::LoadScene(file.stem())) : void(asset = AssetLoader::Load(name, "."));
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), AllOf(testing::ContainsRegex("\\.(json|svg|glsl|png):[0-9]+: "),
                                            Not(testing::ContainsRegex(kPlaceTwice))));
            // Mostly a refusal ends the run; one time in five play goes on without the asset, to
            // see that the engine still works after the error.
            if (!dice.OneIn(5)) return;
        }
        Step(30);
        // Guarded turns an exception into a logged error, so a failure here does not keep the
        // asset below from being used.
        Guarded([&] {
            if (const auto manager = Scenes::FindComponent<PjGameManager>()) manager->StartGame();
        });
        Guarded([&] {
            if (const auto objects = asset.As<Template>()) objects->Instantiate(Scenes::FindObject("Canvas"));
            // A picture is shown through an Image: a .png by the field texture, other sprites by
            // the field sprite. Doubled braces in the format stand for literal ones.
            if (name.starts_with("sprites/"))
                Spawn(fmt::format(R"({{"components": {{"Canvas": {{}}}}, "children": [
                {{"template": "ui/image", "components": {{"Image": {{"{}": "{}"}}}}}}]}})",
                                  file.extension() == ".png" ? "texture" : "sprite", name));
        });
        // What is drawn is the whole use of a picture, a shader or a font.
        const bool draws = file.extension() != ".json" || dice.OneIn(3);
        for (int part = 0; part < 2; ++part) {
            Monkey(dice).Play(dice.OneIn(10) ? 1200 : 100);
            if (draws) DrawPicture();
        }
    }

    static Mutant WithOtherValues(const fs::path& file, Dice& dice) {
        return MutateValues(ReadAsset(file), fs::path(file).replace_extension(), dice);
    }
    static Mutant WithOtherBytes(const fs::path& file, Dice& dice) { return MutateBytes(ReadAsset(file), dice); }

private:
    // Expectations that hold leave no part in the result, so here the count grows with failures
    // alone.
    static int FailureCount() {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }
};

TEST_F(FileEndurance, ContentWithOtherValues) { TryMutants(".json", Rounds(60, 2000), WithOtherValues); }

TEST_F(FileEndurance, ContentWithExtremeFields) {
    // The mutants are made in the parent, which does not boot, so the types are registered here. A
    // module may have none.
    for (const Module& module : AllModules()) {
        if (module.registerTypes) module.registerTypes();
    }
    TryMutants(".json", Rounds(60, 2000),
               [](const fs::path& file, Dice& dice) { return MutateFields(ReadAsset(file), dice); });
}

TEST_F(FileEndurance, ContentWithOtherBytes) { TryMutants(".json", Rounds(60, 1000), WithOtherBytes); }

TEST_F(FileEndurance, SpritesWithOtherBytes) { TryMutants(".svg", Rounds(12, 400), WithOtherBytes); }

TEST_F(FileEndurance, ShadersWithOtherBytes) { TryMutants(".glsl", Rounds(10, 300), WithOtherBytes); }

TEST_F(FileEndurance, PicturesAndFontsWithOtherBytes) {
    // The game ships neither, so a picture of noise is written, and the packaged font becomes the assets' own.
    ExpectToSurvive("a picture", [this] {
        // Runs in a child, so the parent does not start an engine. The picture outlives it because
        // the data folder is removed afterwards, not the assets.
        Start();
        Texture& picture = Asset::Create<Texture>(48, 32);
        std::vector<Pixel> pixels(48 * 32);
        Dice dice;
        for (Pixel& pixel : pixels) pixel = {static_cast<std::uint8_t>(dice.Below(256)), 90, 200, 255};
        picture.SetPixels(std::move(pixels));
        picture.SavePng(Application::Info.assetsFolder / "sprites/noise.png");
    });
    for (const fs::path& font : fs::recursive_directory_iterator("/usr/share/fonts")) {
        if (font.filename() != "Comfortaa-Bold.ttf") continue;
        fs::create_directories(Application::Info.assetsFolder / "fonts");
        fs::copy_file(font, Application::Info.assetsFolder / "fonts" / font.filename());
        break;
    }
    const std::vector<fs::path> files = {"sprites/noise.png", "fonts/Comfortaa-Bold.ttf"};
    for (const fs::path& file : files) ASSERT_TRUE(fs::exists(Application::Info.assetsFolder / file)) << file;
    TryMutants(files, Rounds(12, 400), WithOtherBytes);
}

// The chains grow by different means: 1000 links of depth, 2 to the power of 40 objects from two
// children in each of 40 links, 1000 * 1000 * 1000 copies at each of four levels, a template that
// contains itself, and inline templates nested 9000 times 9000 times 9000. Each must be refused
// with a ContentError before stack, memory or the watched processor time runs out.
TEST_F(FileEndurance, TemplatesWithoutMeasureAreRefused) {
    // In each link NEXT stands for the following one; the last is an empty object.
    const std::pair<int, std::string> chains[] = {
        {1000, R"({"template": "NEXT"})"},
        {1000, R"({"children": [{"template": "NEXT"}]})"},
        {40, R"({"children": [{"template": "NEXT"}, {"template": "NEXT"}]})"},
        {4, R"({"children": [{"template": "NEXT", "count": [1000, 1000, 1000]}]})"},
        {1, R"({"children": [{"template": "link0"}]})"},
        // Each copy of the entry reads its inline template anew.
        {1, R"({"children": [{"count": 9000, "components": {"DxShowText": {"_prefabText": {"children": [
                {"count": 9000, "components": {"DxShowText": {"_prefabText": {"children": [{"count": 9000}]}}}}]}}}}]})"}};
    for (const auto& [length, link] : chains) {
        for (int i = 0; i < length; ++i) {
            WriteAsset(fmt::format("templates/link{}.json", i),
                       std::regex_replace(link, std::regex("NEXT"), fmt::format("link{}", i + 1)));
        }
        WriteAsset(fmt::format("templates/link{}.json", length), "{}");
        ExpectToSurvive(link, [this] {
            Start();
            EXPECT_THROW(Resources::Require<Template>("link0"), ContentError);
        });
    }
}

TEST_F(FileEndurance, RowsOfLargeMeshesAreRefused) {
    for (const char* components : {R"({"MeshRenderer": {"mesh": {"parts": [{"shape": "Sphere", "detail": 128}]}}})",
                                   R"({"Spline": {"points": [[0, 0, 0], [0, 0, 9000]]}, "Track": {}})"}) {
        ExpectToSurvive(components, [&] {
            Start();
            Guarded(
                [&] { Spawn(fmt::format(R"({{"children": [{{"count": 9000, "components": {}}}]}})", components)); });
            // The refusal is thrown inside Spawn, and Guarded passes it to the log, where it is
            // found.
            EXPECT_THAT(TakeErrors(), Contains(HasSubstr("vertices at most")));
        });
    }
}

TEST_F(FileEndurance, ActionSets) {
    // Takes a raw string out of the source: from behind the first json( , five characters long, up
    // to the last )json. The file must hold no other such literal.
    const std::string source = ReadFile(ShippedAssets() / "../src/input/pointer_controls_document.cpp");
    const std::size_t start = source.find("json(") + 5;
    const std::string document = source.substr(start, source.rfind(")json") - start);
    Start();
    int accepted = 0;
    for (int round = 0; round < Rounds(200, 5000); ++round) {
        Dice dice(round);
        const Mutant mutant = round % 2 == 0 ? MutateValues(document, "point", dice) : MutateBytes(document, dice);
        try {
            const auto set = InputActionSet::FromJson(mutant.text, "set");
            set->Enable();
            Monkey(dice).Play(100);
            ++accepted;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::ContainsRegex("^set:[0-9]+: ")) << mutant.change;
        }
    }
    // If every mutant were refused, the part that plays would have tested nothing.
    EXPECT_GT(accepted, 0);
}

TEST_F(FileEndurance, RemoteConfiguration) {
    const std::string values = R"({"qwyn.version.android": "1.2.3", "qwyn.version.ios": "2.0", "on": true,
        "count": 7, "share": 0.5, "table": {"rows": [1, 2, {"name": "x"}]}})";
    // Set before the fork, so each child starts with it.
    Application::Info.platform = PlatformKind::Android;
    for (int round = 0; round < Rounds(30, 500); ++round) {
        Dice dice(round);
        const Mutant mutant = round % 2 == 0 ? MutateValues(values, "9999999999.1", dice) : MutateBytes(values, dice);
        WriteFile(Application::Info.dataFolder / "remote-config.json", mutant.text);
        ExpectToSurvive(mutant.change, [this] {
            Boot();
            ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Scenes::FindObject("Lobby")); }));
            QwynGameSettingsCloud& cloud = *QwynGameSettingsCloud::Instance();
            cloud.FetchConfigs();
            Step(2);
            cloud.HasNewAppVersion();
            for (const std::string& key : cloud.GetKeys()) {
                cloud.GetInt(key, 0);
                cloud.GetFloat(key, 0);
                EXPECT_NE(cloud.GetJson(key, ""), "");
            }
            EXPECT_THAT(TakeErrors(), Each(HasSubstr("remote-config.json:")));
        });
    }
}

TEST(SaveEndurance, WhateverTheDamageTheGamePlaysOnAndSavesAgain) {
    constexpr std::string_view kWin =
        "until Lobby\ntap PlayButton\nuntil TopBar\ntext LevelLabel\nuntil NextLevelButton\nwait 30\n"
        "tap NextLevelButton\nwait 5\n";
    const GameRun played;
    ASSERT_EQ(played.Play(kWin).status, 0);
    const std::string sound = ReadFile(played.DataFolder() / "save.db");
    for (int round = 0; round < Rounds(8, 300); ++round) {
        Dice dice(round);
        std::string damaged = sound;
        for (int changes = 0; changes < 3;) {
            // Most of the file is padding.
            char& byte = damaged[dice.Below(damaged.size())];
            if (byte == 0) continue;
            // The new value may be 0 or the old one, so three is the most that changes.
            byte = static_cast<char>(dice.Below(256));
            ++changes;
        }
        const GameRun game;
        WriteFile(game.DataFolder() / "save.db", damaged);
        const GameResult run = game.Play(kWin);
        ASSERT_EQ(run.status, 0) << "round " << round << '\n' << run.log;
        // The level shown must differ from the one the damaged save began with, which proves that
        // the win was saved again.
        const GameResult next = game.Play("until Lobby\ntap PlayButton\nuntil TopBar\ntext LevelLabel");
        EXPECT_NE(next.Text("LevelLabel"), run.Text("LevelLabel")) << "round " << round << '\n' << run.log;
    }
}

TEST(ScriptEndurance, EndsInOrderOrNamesItsLine) {
    const std::string script =
        "until Lobby\ntap PlayButton\ndown 0.5 0.3\nmove 0.9 0.25\npause\nclock 25\nresume\nclock -1.5\n"
        "move 0.1 0.75\nup\nkey A\ntext LevelLabel\nwait 9 # frames\ntree\n";
    for (int round = 0; round < Rounds(40, 500); ++round) {
        Dice dice(round);
        const Mutant mutant = MutateBytes(script, dice);
        // A long wait is no hang, but it takes as long.
        if (std::regex_search(mutant.text.substr(0, 1000), std::regex("wait [0-9]{5}"))) continue;
        const GameResult run = GameRun().Play(mutant.text);
        ASSERT_THAT(run.status, testing::AnyOf(0, 1)) << mutant.change << run.log;
        // The status doubles as the number of errors: none after 0, exactly one after 1, and that
        // one names the script.
        EXPECT_THAT(run.Errors(), AllOf(testing::SizeIs(run.status), Each(testing::StartsWith("script.txt:"))))
            << mutant.change << run.log;
    }
}

}  // namespace
}  // namespace Qwyn
