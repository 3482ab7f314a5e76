/*
 * Plays whole runs, from the lobby to the win and back, and checks levels, money, pictures and
 * what the next start remembers. The scripts are put together from kStart and kWin, which print
 * the labels that the tests compare. Plays on one GameRun share its data folder, so a second play
 * is the next start of the same game, while a new GameRun begins afresh. The window tests compare
 * screenshots by their mean difference, or send real mouse and focus events through a virtual
 * display.
 */
#include <SDL_image.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <regex>
#include <thread>

#include "support/game_run.h"

using namespace Qwyn;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr std::string_view kStart = "until Lobby\ntext LobbyDiamonds\ntap PlayButton\nuntil TopBar\ntext LevelLabel\n";
constexpr std::string_view kWin =
    "until NextLevelButton\ntext WinDollars\ntext WinDiamonds\nwait 20\ntap NextLevelButton\n";

/// A run of ten seconds over `money`, on a track of 75 units.
void UseOneShortLevel(GameRun& game, std::string_view money) {
    // The doubled braces are fmt's way to write single ones. The text in money is put in as it
    // stands, so callers write plain JSON, with a comma between several entries.
    WriteFile(game.OwnAssets() / "settings/PjLevelManager.json", fmt::format(R"({{"type": "PjLevelManager", "levels": [
        {{"template": "level", "points": [[0, 0, 0], [0, 0, 75]], "children": [
            {{"name": "Money", "each": {{"track": "/Track", "template": "money/note"}}, "children": [{}]}}]}}]}})",
                                                                             money));
}

// Drops the x before the number: "x70" gives 70. An empty text or one without digits throws, which
// fails the test.
int Count(const std::string& counter) { return std::stoi(counter.substr(1)); }

/// Stills what moves with the clock alone, the looping animations of the lobby, the runner and the scenery, and the
/// scroll of the swirl, so that two lobbies in a window differ only by what a run has left in one.
void StillTheClock(GameRun& game) {
    for (const char* file : {"templates/game/lobby.json", "templates/player.json", "templates/level.json"}) {
        const std::filesystem::path path = game.OwnAssets() / file;
        std::string text = ReadFile(path);
        // Matches the spelling of the files exactly, with one space after the brace. An Animator
        // written otherwise would keep moving and spoil the comparison of pictures.
        text = std::regex_replace(text, std::regex(R"("Animator": \{ )"), R"("Animator": { "speed": 0, )");
        WriteFile(path, std::regex_replace(text, std::regex(R"("scroll": \[[^\]]*\])"), R"("scroll": [0, 0])"));
    }
}

/// Of two pictures of one size: the mean difference of their red, green and blue, out of 255.
double MeanDifference(const std::filesystem::path& first, const std::filesystem::path& second) {
    using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    const auto load = [](const std::filesystem::path& file) {
        const Picture loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
        if (!loaded) throw std::runtime_error("cannot read " + file.string());
        // Converts to three bytes a pixel, so alpha plays no part and pictures of different
        // formats can be compared. The conversion makes a new surface, and each of the two has its
        // own owner.
        return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    };
    const Picture a = load(first), b = load(second);
    if (a->w != b->w || a->h != b->h) throw std::runtime_error("the pictures differ in size");
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        // Steps by the pitch, because a row in memory may be longer than its w * 3 bytes of
        // colour.
        const auto* rowA = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 3; ++x) sum += std::abs(rowA[x] - rowB[x]);
    }
    // For two pixels of which one differs by 12 in red alone, this gives 12 / 6 = 2.
    return sum / (a->w * a->h * 3.0);
}

void ExpectClean(const GameResult& run) {
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Errors(), IsEmpty());
}

TEST(GamePlaythrough, TwoWinsAreThereAtTheNextStart) {
    const GameRun game;
    // The lobby's diamonds are printed three times, and Text gives the last, which holds both
    // wins.
    const GameResult run = game.Play(fmt::format("{0}{1}{0}{1}until Lobby\ntext LobbyDiamonds", kStart, kWin));
    ExpectClean(run);
    EXPECT_THAT(run.Texts("LevelLabel"), ElementsAre("Level 1", "Level 2"));
    EXPECT_THAT(run.Texts("WinDollars"), ElementsAre("x0", "x0"));
    const std::vector<std::string> won = run.Texts("WinDiamonds");
    ASSERT_EQ(won.size(), 2);
    EXPECT_GT(Count(won[0]), 0);
    EXPECT_EQ(Count(run.Text("LobbyDiamonds")), Count(won[0]) + Count(won[1]));

    // The second play finds the data of the first, and both the level and the diamonds must go on
    // from there.
    const GameResult next = game.Play(kStart);
    EXPECT_EQ(next.Text("LevelLabel"), "Level 3");
    EXPECT_EQ(next.Text("LobbyDiamonds"), run.Text("LobbyDiamonds"));
}

TEST(GamePlaythrough, EveryLevelAndTheRandomOnesAfterThemPlayToTheirWin) {
    std::string script;
    // Each turn goes from the lobby back to the lobby, so the pieces fit end to end. A level that
    // could not be won would fail at the until of kWin.
    for (int level = 1; level <= 13; ++level) script += fmt::format("{}{}", kStart, kWin);
    const GameResult run = GameRun().Play(script);
    ExpectClean(run);
    EXPECT_EQ(run.Text("LevelLabel"), "Level 13");
    EXPECT_EQ(run.Texts("WinDiamonds").size(), 13);
}

TEST(GamePlaythrough, SteeringChangesTheTakingsATrapTakesBackAndASeedRepeats) {
    const auto play = [](std::string_view steering) {
        GameRun game;
        // Seven notes lie in the middle, 33 bundles two units aside from 0.3 to 0.46 of the track,
        // and spikes on that side at 0.7. The first print of the dollars falls between the last
        // bundle and the spikes, the second after the spikes.
        UseOneShortLevel(game, R"({"at": 0.2, "count": 7, "step": {"at": 0.01}},
            {"template": "money/bundle", "at": 0.3, "offset": [2, 0, 0], "count": 33, "step": {"at": 0.005}},
            {"template": "traps/spikes", "at": 0.7, "offset": [2, -0.3, 0]})");
        GameResult run = game.Play(
            fmt::format("{}{}wait 330\ntext Dollars\nwait 150\ntext Dollars\ntree\n{}", kStart, steering, kWin));
        ExpectClean(run);
        return run;
    };
    const GameResult straight = play("");
    // Seven notes at 10 dollars make x70, the spikes are passed by, and 70 / 5 gives 14 diamonds.
    EXPECT_THAT(straight.Texts("Dollars"), ElementsAre("x70", "x70"));
    EXPECT_EQ(straight.Text("WinDiamonds"), "x14");

    constexpr std::string_view kSwipeRight = "down 0.3 0.3\nmove 0.9 0.3\n";
    const GameResult steered = play(kSwipeRight);
    const std::vector<std::string> dollars = steered.Texts("Dollars");
    ASSERT_EQ(dollars.size(), 2);
    // 825 is 33 times 25, which fits the bundles alone.
    EXPECT_EQ(dollars[0], "x825");
    EXPECT_THAT(Count(dollars[1]), testing::AllOf(testing::Gt(0), testing::Lt(700)));
    EXPECT_EQ(Count(steered.Text("WinDiamonds")), Count(dollars[1]) / 5);
    // The whole output is compared, the object tree included, so anything that differs between two
    // equal plays shows.
    EXPECT_EQ(play(kSwipeRight).output, steered.output);
}

TEST(GamePlaythrough, LeavingARunStartsTheSameLevelAfreshAndPaysOnlyTheWin) {
    for (const std::string_view button : {"RestartButton", "LobbyButton"}) {
        GameRun game;
        UseOneShortLevel(game, R"({"at": 0.2, "count": 20, "step": {"at": 0.01}})");
        // Leaves the first run after its money is taken, then plays the same level to the win. The
        // second x0 of the lobby's diamonds shows that leaving paid nothing.
        const GameResult run =
            game.Play(fmt::format("{0}wait 300\ntext Dollars\ntap {1}\nuntil Lobby\nwait 1\ntree\n"
                                  "{0}text Dollars\nwait 300\ntext Dollars\n{2}until Lobby\ntext LobbyDiamonds\n",
                                  kStart, button, kWin));
        ExpectClean(run);
        EXPECT_THAT(run.Texts("LevelLabel"), ElementsAre("Level 1", "Level 1")) << button;
        EXPECT_THAT(run.Texts("Dollars"), ElementsAre("x200", "x0", "x200")) << button;
        // The win pays for its own run alone: 20 notes make 200 dollars, and 200 / 5 gives 40.
        EXPECT_THAT(run.Texts("LobbyDiamonds"), ElementsAre("x0", "x0", "x40")) << button;
        // The tornado's rings hang under the runner, and would bring what they hold into the lobby.
        EXPECT_EQ(run.output.find(" Ring\n"), std::string::npos) << button;
    }
}

TEST(GamePlaythrough, TheLobbyAfterARunIsLeftLooksAsAFreshOneDoes) {
    const VirtualDisplay display;
    GameRun game;
    StillTheClock(game);
    const auto shoot = [&](const std::string& script, int looked, const std::string& picture) {
        // Without the old data, every picture shows a lobby with the same level and diamonds.
        std::filesystem::remove_all(game.DataFolder());
        ExpectClean(
            game.PlayInWindow(display, fmt::format("{}until Lobby\nwait {}\nshot {}\n", script, looked, picture)));
        return game.WorkingFolder() / picture;
    };
    // The keys are the frames waited before the shot. A leaving below must use one of them, or
    // at() throws.
    const std::map<int, std::filesystem::path> fresh = {{10, shoot("", 10, "fresh-10.png")},
                                                        {30, shoot("", 30, "fresh-30.png")}};
    // Two untouched lobbies must agree first. If they did not, the bound would say nothing about
    // what a run leaves behind.
    EXPECT_LT(MeanDifference(fresh.at(30), shoot("", 30, "fresh-again.png")), 0.1);

    // Soon after the start the pickup sums and an emoji are in flight; later the track has turned the runner and the
    // camera. Left sooner still, a camera that followed the runner back with a lag would be caught on its way.
    const std::tuple<std::string_view, int, int> leavings[] = {{"RestartButton", 120, 30}, {"LobbyButton", 120, 30},
                                                               {"RestartButton", 330, 30}, {"LobbyButton", 330, 30},
                                                               {"RestartButton", 20, 10},  {"LobbyButton", 20, 10}};
    for (const auto& [button, frames, looked] : leavings) {
        const std::filesystem::path after =
            shoot(fmt::format("until Lobby\ntap PlayButton\nwait {}\ntap {}\n", frames, button), looked, "after.png");
        EXPECT_LT(MeanDifference(fresh.at(looked), after), 0.1)
            << button << " after " << frames << " frames, looked at " << looked << " frames later";
    }
}

TEST(GamePlaythrough, ARealMouseStartsAndSteersTheRunInAWindow) {
    const VirtualDisplay display;
    GameRun game;
    // The ten notes lie two units to the side, so the runner gets them when the drag has steered
    // it there: 100 dollars, or x20.
    UseOneShortLevel(game, R"({"at": 0.75, "offset": [2, 0, 0], "count": 10, "step": {"at": 0.01}})");
    Process process = game.Start({"--script", "-", "--size", "270x480"}, &display);
    process.Send("until Lobby\nwait 10\ntext LobbyDiamonds\n");
    ASSERT_TRUE(process.AwaitOutput("LobbyDiamonds=")) << process.Log();

    // The press at 40, 300 starts the run, and the move by 200 with the button still down steers
    // it. The script sends no tap, so without the mouse the wait for NextLevelButton would fail.
    const ProcessResult drag =
        display.Run({"xdotool", "search", "--onlyvisible", "--name", "Tornado", "mousemove", "--window", "%1", "40",
                     "300", "sleep", "0.2", "mousedown", "1", "sleep", "0.3", "mousemove_relative", "200", "0"});
    ASSERT_EQ(drag.status, 0) << drag.log;
    process.Send("until NextLevelButton\ntext WinDiamonds\n");
    const ProcessResult end = process.Finish();
    EXPECT_EQ(end.status, 0) << end.log;
    EXPECT_THAT(end.output, testing::HasSubstr("WinDiamonds=x20"));
}

TEST(GamePlaythrough, TheBootGoesOnToTheLobbyInAWindowWithoutTheFocusAndPausesThere) {
    const VirtualDisplay display;
    const GameRun game;
    const GameRun::Options size{"--size", "270x480"};
    const std::filesystem::path loading = game.WorkingFolder() / "loading.png",
                                lobby = game.WorkingFolder() / "lobby.png";
    // These two pictures are the measure for the unscripted game below, so they are taken at the
    // same window size.
    ExpectClean(game.PlayInWindow(display, "wait 2\nshot loading.png\nuntil Lobby\nwait 30\nshot lobby.png\n", size));

    // Played by a person, the game pauses when its window loses the focus. It takes the focus as it opens, and here
    // loses it at once, as to the terminal that it was started from.
    Process process = game.Start(size, &display);
    ASSERT_EQ(display.Run({"xdotool", "search", "--sync", "--name", "Tornado Runner"}).status, 0);
    ASSERT_TRUE(display.Focus(""));
    const auto shoot = [&display, &game](const char* name) {
        const std::filesystem::path picture = game.WorkingFolder() / name;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!display.Shoot("Tornado Runner", picture)) throw std::runtime_error("the window has gone");
        return picture;
    };
    std::filesystem::path seen = shoot("seen.ppm");
    // Gives the boot up to 60 more pictures, half a second or more apart, and stops as soon as one
    // is at least as near to the lobby as to the loading window.
    for (int tries = 0; tries < 60 && MeanDifference(seen, lobby) > MeanDifference(seen, loading); ++tries) {
        seen = shoot("seen.ppm");
    }
    EXPECT_LT(MeanDifference(seen, lobby), MeanDifference(seen, loading)) << "still on the loading window";
    // Two pictures at least half a second apart must be equal to the last byte of colour, which a
    // lobby in motion would not give.
    EXPECT_EQ(MeanDifference(seen, shoot("later.ppm")), 0) << "the lobby plays on while the player is away";

    ASSERT_TRUE(display.Focus("Tornado Runner"));
    shoot("back.ppm");
    EXPECT_GT(MeanDifference(game.WorkingFolder() / "back.ppm", shoot("later.ppm")), 0) << "the lobby stands still";
    process.Signal(SIGTERM);
    ExpectClean(GameResult{process.Finish()});
}

TEST(GamePlaythrough, PausesAndAQuitOnTheWinScreenLoseNothing) {
    GameRun game;
    UseOneShortLevel(game, R"({"template": "money/gold", "at": 0.2, "count": 50, "step": {"at": 0.01}})");
    constexpr std::string_view kPause = "pause\nwait 600\nresume\n";
    // Pauses before the lobby, during the run and on the win window, then ends there without a tap
    // on NextLevelButton. The win must be saved by then.
    ExpectClean(
        game.Play(fmt::format("{0}{1}{0}wait 200\n{0}wait 380\n{0}until WinWindow\nwait 10\n{0}", kPause, kStart)));
    // 600 diamonds stand for 3000 dollars, or 60 for each of the 50 pieces.
    EXPECT_EQ(game.Play(kStart).Text("LobbyDiamonds"), "x600");
}

}  // namespace
