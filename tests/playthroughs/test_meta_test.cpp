/*
 * Plays the TestMeta scene in the real executable and checks the rewards, the weapon grid and the
 * chests by what the run prints and logs. A test passes commands to Play, which puts a fixed
 * opening before them, starts the game and returns its output. The starts of one test share the
 * fixture's GameRun, so a later start finds the data folder as the earlier one left it.
 */
#include <gmock/gmock.h>

#include <regex>

#include "support/game_run.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class TestMetaScene : public testing::Test {
protected:
    GameResult Play(const std::string& script) const {
        // The script must reach Harness before a test's own commands, which rely on that scene's
        // objects.
        GameResult run = _game.Play("until Harness\nwait 10\n" + script, {"--scene", "TestMeta"});
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_THAT(run.Errors(), IsEmpty());
        return run;
    }

    GameRun _game;
};

std::string Presses(char key, int count) {
    // Each press gets a wait of its own, and the closing newline lets further commands follow
    // directly: two presses of S give "key S, wait 1, key S, wait 1" on four lines.
    std::string script;
    while (count-- > 0) script += std::string("key ") + key + "\nwait 1\n";
    return script;
}

// The word is read as a regular expression, and matches do not overlap.
std::size_t Occurrences(const std::string& text, const std::string& word) {
    const std::regex pattern(word);
    return std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator());
}

TEST_F(TestMetaScene, OneDayIsClaimedEachDayAcrossStarts) {
    const GameResult first = Play("text RewardTimer\ntap Day1\ntap Day1\ntap Day2\ntext RewardTimer");
    // The prefix accepts 23:59:50 to 23:59:59, so the claim may lie up to ten seconds back.
    EXPECT_THAT(first.Texts("RewardTimer"), ElementsAre("Tap to claim", StartsWith("Next in 23:59:5")));
    EXPECT_EQ(Occurrences(first.log, "Reward of day"), 1u);
    EXPECT_THAT(first.log, HasSubstr("Reward of day 1"));

    // This log starts afresh but the data folder does not. Day2 is tapped before and after the
    // clock moves, and just one of the taps may bring a reward.
    const GameResult second =
        Play("until Received\ntap Day2\ntext RewardTimer\nclock 25\npause\nresume\nuntil Ready\ntap Day2\nwait 1");
    EXPECT_THAT(second.Text("RewardTimer"), StartsWith("Next in 23:5"));
    EXPECT_EQ(Occurrences(second.log, "Reward of day"), 1u);
    EXPECT_THAT(second.log, HasSubstr("Reward of day 2"));
}

TEST_F(TestMetaScene, ThirtyPressesFillTheGridRarestFirst) {
    const GameResult run = Play(Presses('S', 30) + "text Level\ntree\n" + Presses('S', 1) +
                                "tree\ntap WeaponCell\nuntil ToolsPanel\ntap GearTab\nuntil GearPage\n"
                                "tap LoadoutTab3\nuntil Loadout3");
    // Both trees must list 30 cells, 60 in all; if the 31st press added one, there would be 61.
    EXPECT_EQ(Occurrences(run.output, "WeaponCell"), 2 * 30u);
    EXPECT_EQ(run.Text("Level"), "lvl 12") << "the level of the one legendary weapon";
}

TEST_F(TestMetaScene, AChestCountsDownToOpenAndATapRemovesIt) {
    const GameResult run = Play(
        "key A\nwait 60\ntap ChestCell\ntext ChestTimer\nwait 1260\ntext ChestTimer\n"
        "tap ChestCell\nwait 2\ntree\nkey A\nwait 70");
    EXPECT_THAT(run.Texts("ChestTimer"), ElementsAre(StartsWith("00:00:"), "Open"));
    // The tree is printed before the second press of A, so a chest from that press cannot appear
    // in it.
    EXPECT_THAT(run.output, Not(HasSubstr("ChestCell")));
}

TEST_F(TestMetaScene, WithNothingToPickFromTheKeysAddNothing) {
    // OwnAssets makes later starts use the copy, so the scene has to be replaced before Play.
    WriteFile(_game.OwnAssets() / "scenes/TestMeta.json", R"({ "objects": [ { "name": "Harness", "components": {
        "QwynTestInventory": { "content": ".", "prefab": "meta/weapon_cell" },
        "QwynTestOpeningChest": { "content": ".", "prefab": "meta/chest_cell" } } } ] })");
    EXPECT_THAT(Play(Presses('S', 1) + Presses('A', 1) + "tree").output, Not(HasSubstr("Cell")));
}

}  // namespace
}  // namespace Qwyn
