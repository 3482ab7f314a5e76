/*
 * Plays each of the ten shipped levels twice, first without steering and then with a Pilot that
 * steers in every frame, and checks the length of the run and the dollars it brings. Play returns
 * one Outcome per run, and the test compares the two.
 */
#include <fmt/format.h>

#include "game/counter_text.h"
#include "game/level.h"
#include "game/level_manager.h"
#include "platform/content/resources.h"
#include "platform/runtime/time.h"
#include "platform/storage/save_store.h"
#include "support/game_test.h"
#include "support/pilot.h"

using namespace Qwyn;

namespace {

class Levels : public GameTest, public testing::WithParamInterface<int> {
protected:
    // `seconds` runs from the start to the win state and so includes the cut scene; `dollars` is
    // read when the cut scene begins.
    struct Outcome {
        std::string level;
        double seconds = 0;
        std::int32_t dollars = 0;
    };

    /// Plays the level of the test's number from the lobby: a win moves the saved place on, so it is set back first.
    static Outcome Play(bool steers) {
        PjGameManager& manager = Manager();
        // The saved place counts from 0 and the test's number from 1: level 3 is stored as 2.
        SaveStore::SetInt("Pj_level", GetParam() - 1);
        Resources::Load<PjLevelManager>("PjLevelManager")->Init(manager.Object());
        manager.RestartLevel();
        Step();
        const Level& level = *Scenes::FindComponent<Level>();
        Pilot pilot(level, Find("Player").Pose());
        const double start = Time::Now();
        manager.StartGame();
        EXPECT_TRUE(StepUntil(
            [&] {
                if (steers) pilot.Steer();
                return manager.StateGame() == GameState::CatScene;
            },
            60));
        pilot.LetGo();
        const std::int32_t dollars = HeldDollars();
        EXPECT_EQ(TextOf("Dollars"), CounterText(dollars));
        EXPECT_TRUE(Reaches(GameState::Win));
        return {level.Object().Name(), Time::Now() - start, dollars};
    }
};

TEST_P(Levels, LastAndPayAsTheyShouldAndRewardSteering) {
    OpenGame();
    const Outcome idle = Play(false);
    const Outcome good = Play(true);
    EXPECT_EQ(idle.level, fmt::format("Level {}", GetParam()));
    EXPECT_EQ(good.level, idle.level);
    fmt::print("level {}: {:.1f} s, {} dollars unsteered, {} steered\n", GetParam(), good.seconds, idle.dollars,
               good.dollars);

    EXPECT_THAT(good.seconds, testing::AllOf(testing::Ge(25), testing::Le(45)));
    EXPECT_THAT(good.dollars, testing::AllOf(testing::Ge(1000), testing::Le(4000)));
    // Steering has to bring more in level 1 and more than double in the others: 900 dollars
    // unsteered call for over 1,800.
    EXPECT_GT(good.dollars, GetParam() == 1 ? idle.dollars : 2 * idle.dollars);
    // Two seconds until the window and at most five of counting.
    StepSeconds(2 + 5);
    EXPECT_TRUE(Scenes::FindObject("NextLevelButton"));
}

// The end of the range is left out, so this covers 1 to 10.
INSTANTIATE_TEST_SUITE_P(Shipped, Levels, testing::Range(1, 11), testing::PrintToStringParamName());

}  // namespace
