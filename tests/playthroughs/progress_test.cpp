#include <gmock/gmock.h>

#include <csignal>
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

}  // namespace
}  // namespace Qwyn
