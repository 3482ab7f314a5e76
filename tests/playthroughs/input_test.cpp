/*
 * Plays the TestInput scene twice and judges it by the label texts that the script prints. The
 * first test scripts the pointer inside the game and waits for the whole run to end. The second
 * keeps the game running, sends it script lines as it goes, and drags a real mouse over its window
 * on a virtual display.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

#include "support/game_run.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;

TEST(InputScene, AScriptedSwipeShowsInTheLabel) {
    const std::pair<const char*, const char*> platforms[] = {{"desktop", "ID: -1\n"}, {"android", "ID: 0\n"}};
    for (const auto& [platform, id] : platforms) {
        const GameResult run = GameRun().Play(
            "until GestureLabel\nwait 12\ndown 0.25 0.5\nmove 0.5 0.5\nmove 0.75 0.5\nup\ntext GestureLabel",
            {"--scene", "TestInput", "--platform", platform});
        EXPECT_EQ(run.status, 0) << run.log;
        // The script gives fractions of the screen and the label pixels: 0.25 of a width of 540 is
        // 135 and 0.75 is 405, so the travel is 270.
        EXPECT_THAT(run.output,
                    HasSubstr(std::string(id) + "Start Position: (135.0, 480.0)\nPosition: (405.0, 480.0)\n"));
        EXPECT_THAT(run.output, HasSubstr("Sameness: 1\nTravel distance: 270\nSamples: 3\n"));
    }
}

TEST(InputScene, ARealMouseDragMovesTheDragAxis) {
    const VirtualDisplay display;
    const GameRun game;
    Process process = game.Start({"--scene", "TestInput", "--size", "270x480", "--script", "-"}, &display);
    process.Send("until DragAxis\nwait 12\ntext Title\n");
    ASSERT_TRUE(process.AwaitOutput("Title=")) << process.Log();

    // The axes fade while the pointer rests, so they are printed in every frame.
    std::string watch;
    for (int frame = 0; frame < 1000; ++frame) watch += "text DragAxis\nwait 1\n";
    process.Send(watch);
    // Half of the 270 pixel width must read as +1.00, and a quarter of the 480 pixel height,
    // downwards, as -0.50. The button is never released.
    const ProcessResult drag =
        display.Run({"xdotool", "search", "--onlyvisible", "--name", "Tornado", "mousemove", "--window", "%1", "30",
                     "100", "sleep", "0.2", "mousedown", "1", "mousemove_relative", "135", "120"});
    ASSERT_EQ(drag.status, 0) << drag.log;

    EXPECT_TRUE(process.AwaitOutput("DragAxis=Horizontal +1.00   Vertical -0.50", 60)) << process.Log();
    process.Signal(SIGTERM);
    const ProcessResult end = process.Finish();
    EXPECT_EQ(end.status, 0) << end.log;
}

}  // namespace
}  // namespace Qwyn
