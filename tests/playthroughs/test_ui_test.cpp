/*
 * Plays scripts through the TestUi scene and the lobby, then checks exit status, printed texts and
 * opened links. Each test has its own GameRun, so that nothing it stores reaches another test.
 * Files that a start should find must be written before Play.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/game_run.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Put before the TestUi scripts, so that their first tap or drag comes after Media has appeared.
constexpr std::string_view kOpen = "until Media\nwait 30\n";

TEST(TestUiPlaythrough, OnAndroidANewerVersionShowsFourStarsAskForTheStoreAndEscapeQuits) {
    const GameRun game;
    // The game is a named object here because this file must be in its data folder before the
    // start.
    WriteFile(game.DataFolder() / "remote-config.json",
              R"({"qwyn.version.android": "9.0.0", "qwyn.version.android.updateurl": "https://example.org/new"})");
    const GameResult run = game.Play(
        fmt::format(
            "{}tap Windows\nwait 60\ntext Version\ntap UpdateButton\n"
            "tap OpenGroups\nwait 20\ntap OpenSecond\nwait 20\ntap Back\nuntil FirstWindow\nwait 20\ntap CloseButton\n"
            "tap OpenReview\nwait 20\ntap Star4\nkey Escape\nuntil Never",
            kOpen),
        {"--scene", "TestUi", "--platform", "android"});
    // The script ends in a wait for Never, so Escape has to end the run before that.
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), IsEmpty());
    EXPECT_THAT(run.Text("Version"), HasSubstr("update available"));
    EXPECT_THAT(run.log, HasSubstr("Open link: https://example.org/new"));
    // This link belongs to the review with four stars, the one above to the update button.
    EXPECT_THAT(run.log, HasSubstr("Open link: market://details?id=org.example.tornadorunner"));
}

TEST(TestUiPlaythrough, ADragBringsTheNextPageWhoseButtonsAllAnswer) {
    std::string script = fmt::format("{}down 0.95 0.6\n", kOpen);
    // Sixteen moves of 0.05 carry the finger from 0.95 to 0.15, in steps rather than one jump.
    for (int i = 1; i <= 16; ++i) script += fmt::format("move {} 0.6\n", 0.95 - 0.05 * i);
    script +=
        "up\nwait 60\ntap LampSwitch\nuntil LampOn\ntap Show\ntap Hide\n"
        "tap HUD\nwait 60\ntap Negative\nuntil Emoji\ntap TwoStars\ntap ThreeStars\ntap ShowSparkle\nuntil Sparkles\n"
        "tap Device\nwait 60\ntap OverlayButton\nuntil Overlay\ntext Scores\n"
        "tap Media\nwait 60\ntap PlayMusic\nuntil TempAudio\ntap MusicOff\ntap PlayEffect\n";
    const GameResult run = GameRun().Play(script, {"--scene", "TestUi"});
    EXPECT_EQ(run.status, 0) << run.log;
    // The first digit must not be 0, so an empty score fails.
    EXPECT_THAT(run.Text("Scores"), testing::ContainsRegex("Overall [1-9]"));
}

TEST(TestUiPlaythrough, ADebugBuildShowsBothConsoles) {
    const GameResult run = GameRun().Play("until Lobby\nwait 70\ntext FrameRates\ntext LogLines", {"--debug"});
    EXPECT_THAT(run.Text("FrameRates"), HasSubstr("60.0"));
    // Text returns a single line of the output, so a line further down in LogLines has to be
    // sought in the whole output.
    EXPECT_THAT(run.output, HasSubstr("Start Loaded Pack"));
    EXPECT_THAT(GameRun().Play("until Lobby\ntree").output, testing::Not(HasSubstr("Console")));
}

}  // namespace
}  // namespace Qwyn
