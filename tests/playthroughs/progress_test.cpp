#include <gmock/gmock.h>

#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <thread>

#include "endurance/long_run.h"
#include "support/game_run.h"

namespace Qwyn {
namespace {

constexpr std::string_view kShowProgress =
    "until Lobby\ntext LobbyDiamonds\ntap PlayButton\nuntil TopBar\ntext LevelLabel\n";
constexpr std::string_view kFinishLevel = "until NextLevelButton\nwait 60\ntap NextLevelButton\nwait 5\n";

std::string PlayLevels(int count) {
    std::string script;
    for (int level = 0; level < count; ++level) script.append(kShowProgress).append(kFinishLevel);
    return script;
}

/// The number in a label such as "LEVEL 12" or "1.25K".
double NumberIn(const std::string& label) {
    return std::stod(label.substr(label.find_first_of("0123456789"))) * (label.ends_with('K') ? 1000 : 1);
}

TEST(Progress, NeverGoesBackAfterAKill) {
    const GameRun game;
    Dice dice;
    std::map<std::string, double> highest = {{"LevelLabel", 0}, {"LobbyDiamonds", 0}};

    for (int round = 0; round < Rounds(20, 200); ++round) {
        Process process = game.Start({"--headless", "--script", "-"});
        const auto began = std::chrono::steady_clock::now();
        process.Send(PlayLevels(50));
        // Every other round wins a level first, which also tells how long one takes on this machine.
        ASSERT_TRUE(process.AwaitOutput(round % 2 == 0 ? "\nLobbyDiamonds=" : "LevelLabel=")) << process.Log();
        std::this_thread::sleep_for((std::chrono::steady_clock::now() - began) * dice.Below(100) / 100);
        process.Signal(SIGKILL);

        const GameResult run{process.Finish()};
        EXPECT_THAT(run.log, Not(testing::AnyOf(testing::HasSubstr("warning: "), testing::HasSubstr("error: "))));
        for (auto& [name, seen] : highest) {
            for (const std::string& label : run.Texts(name)) {
                ASSERT_GE(NumberIn(label), seen) << name << " in round " << round;
                seen = NumberIn(label);
            }
        }
    }
    EXPECT_GT(highest["LevelLabel"], 10);
    EXPECT_GT(highest["LobbyDiamonds"], 0);
}

TEST(Progress, ASecondCopyPlaysOnSaysSoOnceAndSavesNothing) {
    const GameRun game;
    Process first = game.Start({"--headless", "--script", "-"});
    first.Send(PlayLevels(1) + "until Lobby\ntree\n");
    ASSERT_TRUE(first.AwaitOutput("[Qwyn] GameCore")) << first.Log();

    const GameResult second = game.Play(PlayLevels(2));
    EXPECT_EQ(second.status, 0) << second.log;
    EXPECT_EQ(NumberIn(second.Text("LevelLabel")), 3);
    EXPECT_THAT(second.log, testing::HasSubstr("another copy"));
    EXPECT_EQ(second.log.find("warning: "), second.log.rfind("warning: "));

    EXPECT_EQ(first.Finish().status, 0);
    EXPECT_EQ(NumberIn(game.Play(kShowProgress).Text("LevelLabel")), 2);
}

TEST(Progress, FilesThatAreNotFilesAreRefusedAndTheGamePlaysOn) {
    const std::pair<std::string, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"save.db", [](const auto& file) { mkfifo(file.c_str(), 0600); }},
        {"save.db-wal", [](const auto& file) { mkfifo(file.c_str(), 0600); }},
        {"analytics/gameanalytics.jsonl", [](const auto& file) { mkfifo(file.c_str(), 0600); }},
        {"save.db", [](const auto& file) { std::filesystem::create_symlink("/dev/null", file); }},
    };
    for (const auto& [name, make] : cases) {
        const GameRun game;
        const std::filesystem::path file = game.DataFolder() / name;
        std::filesystem::create_directories(file.parent_path());
        make(file);

        Process process = game.Start({"--headless", "--script", "-"});
        process.Send(kShowProgress);
        EXPECT_TRUE(process.AwaitOutput("LevelLabel=", 30)) << name << '\n' << process.Log();
        process.Signal(SIGTERM);
        const GameResult run{process.Finish(10)};
        EXPECT_EQ(run.status, 0) << name << '\n' << run.log;
        EXPECT_THAT(run.Texts("LevelLabel"), testing::ElementsAre("Level 1")) << name;
        EXPECT_THAT(run.log, testing::HasSubstr("not a regular file")) << name;
        EXPECT_EQ(run.log.find("warning: "), run.log.rfind("warning: ")) << name << '\n' << run.log;
    }
}

}  // namespace
}  // namespace Qwyn
