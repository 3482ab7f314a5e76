/*
 * Drives the TestCore scene with keys and taps in one headless script, whose until steps wait for
 * objects to appear, then checks the printed tree and counts.
 */
#include <gmock/gmock.h>

#include "support/game_run.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

TEST(TestCoreScene, KeysLoadTheUpdateLoopAndTheSmallComponentsAct) {
    const GameResult run = GameRun().Play(R"(
        until Behaviours
        wait 10
        tree
        key A
        wait 12
        text BehaviourCount
        key B
        wait 2
        text BehaviourCount
        tap FeedbackButton
        until LitStar
        tap ShowButton
        wait 5
        until HiddenOnStart)",
                                          {"--scene", "TestCore"});

    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), IsEmpty());
    EXPECT_THAT(run.output, Not(HasSubstr("DestroyedOnStart")));
    EXPECT_EQ(run.Texts("BehaviourCount").front(), "10000");
    // The first count is taken after key A, the last one two frames after key B, when 16 to 20 of
    // the 10000 must be gone.
    EXPECT_THAT(std::stoi(run.Text("BehaviourCount")), testing::AllOf(testing::Ge(9980), testing::Lt(9985)));
}

}  // namespace
}  // namespace Qwyn
