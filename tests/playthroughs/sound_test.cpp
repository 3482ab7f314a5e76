/*
 * Wins a short level in a window and judges the sound by what the game leaves behind: the samples
 * that OpenAL mixed into a wave file, or the lines of the log. Runs of one fixture share its data
 * folder, so a switch set in one run holds in the next. The later tests look at a settings file
 * that can't be opened, and at the Escape key on each platform.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>

#include "support/game_run.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;

/// Ends a run of a few seconds on the win screen, where the diamonds chime.
class SoundPlaythrough : public testing::Test {
protected:
    SoundPlaythrough() {
        // Written before the first run starts. The ten gold pieces stand at 0.20, 0.22 and so on
        // up to 0.38 of the track.
        WriteFile(game.OwnAssets() / "settings/PjLevelManager.json", R"({"type": "PjLevelManager", "levels": [
            {"template": "level", "points": [[0, 0, 0], [0, 0, 25]], "children": [
                {"template": "money/gold", "track": "/Track", "at": 0.2, "count": 10, "step": {"at": 0.02}}]}]})");
    }

    GameResult WinInWindow() const {
        GameResult run = game.PlayInWindow(
            display, "until Lobby\ntap PlayButton\nuntil NextLevelButton\ntext WinDiamonds", {"--size", "135x240"});
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.Text("WinDiamonds"), "x120");
        return run;
    }

    /// The loudest sample of a win, with a wave file as the sound device.
    float LoudestSample() {
        const std::filesystem::path wave = game.WorkingFolder() / "mix.wav";
        const std::filesystem::path setup = game.WorkingFolder() / "openal.conf";
        // Without this, a run that wrote no sound could be judged by the file of an earlier one.
        std::filesystem::remove(wave);
        // With 32-bit float samples the loop below can read the file without converting anything.
        WriteFile(setup, fmt::format("sample-type = float32\n[wave]\nfile = {}\n", wave.string()));
        game.SetVariable("ALSOFT_DRIVERS=wave");
        game.SetVariable("ALSOFT_CONF=" + setup.string());
        WinInWindow();

        const std::string bytes = ReadFile(wave);
        EXPECT_GT(bytes.size(), 100'000);
        constexpr std::size_t kChunkHeader = 8;
        float loudest = 0;
        // Skips the four letters of the chunk name and the four bytes of its size. The bound
        // leaves out a cut sample at the end.
        for (std::size_t at = bytes.find("data") + kChunkHeader; at + sizeof(float) <= bytes.size();
             at += sizeof(float)) {
            float sample = 0;
            std::memcpy(&sample, &bytes[at], sizeof sample);
            loudest = std::max(loudest, std::abs(sample));
        }
        return loudest;
    }

    const VirtualDisplay display;
    GameRun game;
};

TEST_F(SoundPlaythrough, TheDiamondsAreHeard) {
    // The lower bound shows that something was heard, the upper one that the mix stays clear of
    // full scale, which is 1.
    EXPECT_THAT(LoudestSample(), testing::AllOf(testing::Gt(0.1f), testing::Lt(0.9f)));
}

TEST_F(SoundPlaythrough, SoundThatWasSwitchedOffStaysSilent) {
    ASSERT_EQ(
        game.Play("until Lobby\ntap SettingsButton\nwait 20\ntap Sound\ntap CloseButton\ntap PlayButton\nuntil TopBar")
            .status,
        0);

    EXPECT_THAT(game.Play("until Lobby").log, HasSubstr("Sound set state False"));
    // Exactly zero, with no tolerance. The size check in LoudestSample keeps an empty file from
    // passing as silence.
    EXPECT_EQ(LoudestSample(), 0);
}

TEST_F(SoundPlaythrough, WithoutADeviceTheLogSaysSoOnceAndPlayGoesOn) {
    const std::string usualLog = WinInWindow().log;
    game.SetVariable("ALSOFT_DRIVERS=alsa");
    game.SetVariable("ALSA_CONFIG_PATH=/dev/null");
    // The second run must start as new as the first, or saved progress could make the logs differ.
    std::filesystem::remove_all(game.DataFolder());
    std::string log = WinInWindow().log;

    constexpr std::string_view kLine = "There is no sound device; playing on in silence.\n";
    ASSERT_THAT(log, HasSubstr(kLine));
    // Takes out one copy of the line, so a second copy or any other change to the log fails the
    // comparison.
    EXPECT_EQ(log.erase(log.find(kLine), kLine.size()), usualLog);
}

TEST(SoundSettingsPlaythrough, AFolderInPlaceOfTheFileGivesOneWarningAndTheSwitchesHold) {
    const GameRun game;
    std::filesystem::create_directories(game.DataFolder() / "Velmora/Quillbrook/sound.settings");
    const GameResult run = game.Play(
        "until Media\nwait 30\ntap Media\nwait 60\ntap EffectsOff\ntap PlayEffect\nwait 2\ntree\n"
        "tap EffectsOn\ntap PlayEffect\nuntil TempAudio",
        {"--scene", "TestUi"});
    EXPECT_EQ(run.status, 0) << run.log;
    ASSERT_THAT(run.log, HasSubstr("warning: "));
    EXPECT_EQ(run.log.find("warning: "), run.log.rfind("warning: ")) << run.log;
    // The tree is printed after the effect was played with effects off. The closing until then
    // shows that the same tap does make a TempAudio once they are on.
    EXPECT_THAT(run.output, testing::Not(HasSubstr("TempAudio")));
}

TEST(BackKeyPlaythrough, QuitsOnAndroidOnly) {
    for (const std::string platform : {"android", "ios", "desktop", "editor"}) {
        const GameResult run = GameRun().Play("until Lobby\ntext LobbyDiamonds\nkey Escape\nwait 2\ntext LobbyDiamonds",
                                              {"--platform", platform});
        EXPECT_EQ(run.status, 0) << run.log;
        // On Android the game has quit before the second text command, so the label is printed
        // once, and still with status 0.
        EXPECT_EQ(run.Texts("LobbyDiamonds").size(), platform == "android" ? 1 : 2) << platform;
    }
}

}  // namespace
}  // namespace Qwyn
