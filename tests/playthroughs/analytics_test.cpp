/*
 * Plays short scripted games and checks what each analytics service has written to its journal in
 * the data folder. Play runs the game to its end, and Values then picks the texts under one key
 * out of a journal, line by line. Both work on the one game folder of a test, so the journals of
 * several plays in one test add up in order.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "support/game_run.h"
#include "support/journals.h"

namespace Qwyn {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class AnalyticsPlaythrough : public testing::Test {
protected:
    GameResult Play(std::string_view script) const {
        const GameResult run = _game.Play(script);
        // EXPECT and not ASSERT, which cannot stand in a function that returns a value. The run is
        // handed on even when it failed.
        EXPECT_EQ(run.status, 0) << run.log;
        return run;
    }

    /// Each text that stands under `key` in the journal, in order.
    std::vector<std::string> Values(const std::string& journal, std::string_view key) const {
        // The opening quote is optional, so "score":"0" gives 0 and "name":null gives null. A
        // value ends at the first quote, comma or brace, and a line adds one value at most, its
        // first.
        const std::regex pattern(fmt::format(R"re("{}":"?([^",}}]*))re", key));
        std::vector<std::string> values;
        for (const std::string& line : ReadJournal(_game.DataFolder(), journal)) {
            if (std::smatch match; std::regex_search(line, match, pattern)) values.push_back(match[1]);
        }
        return values;
    }

    GameRun _game;
};

TEST_F(AnalyticsPlaythrough, AWinReachesAllFourServices) {
    const GameResult run = Play("until PlayButton\ntap PlayButton\nuntil NextLevelButton\ntext WinDiamonds");

    EXPECT_THAT(Values("gameanalytics", "status"), ElementsAre("Start", "Complete"));
    const std::vector<std::string> scores = Values("gameanalytics", "score");
    ASSERT_THAT(scores, ElementsAre("0", Not("0")));
    // Whole division drops the rest: a score of 37 must show as x7.
    EXPECT_EQ(run.Text("WinDiamonds"), fmt::format("x{}", std::stoi(scores[1]) / 5)) << "five dollars make a diamond";
    EXPECT_THAT(Values("adjust", "evName"), ElementsAre("game_started", "level_start", "level_complete"));
    EXPECT_THAT(Values("facebook", "call"), ElementsAre("Init", "ActivateApp", "LogAppEvent", "LogAppEvent"));
    EXPECT_THAT(Values("facebook", "fb_description"), ElementsAre("Level Started", "Level Complete"));
    EXPECT_THAT(Values("publisher", "name"),
                ElementsAre("app_install", "app_open", "null", "game_start", "game_start"));
}

TEST_F(AnalyticsPlaythrough, ASecondStartIsNoInstallAndAnIdleMinuteIsOneHeartbeat) {
    const GameResult first = Play("wait 300\ntree");
    EXPECT_THAT(first.output, AllOf(HasSubstr("\nGameAnalytics\n"), Not(HasSubstr("SplashScreen"))));
    // The same folder is played again, which makes this a second start: below, app_install stays
    // single while app_open comes twice.
    Play("wait 4000");

    EXPECT_THAT(Values("publisher", "name"),
                ElementsAre("app_install", "app_open", "null", "app_open", "null", "Heartbeat"));
    EXPECT_THAT(Values("publisher", "timeInApp"), ElementsAre("0", "5"));
    EXPECT_THAT(Values("gameanalytics", "name"), ElementsAre("Heartbeat"));
    EXPECT_THAT(Values("adjust", "evName"), ElementsAre("game_started", "game_started", "heartbeat"));

    // Every shipped token begins with this word.
    EXPECT_THAT(first.log, Not(HasSubstr("placeholder")));
    for (const char* journal : kJournals) {
        EXPECT_THAT(ReadJournal(_game.DataFolder(), journal), testing::Each(Not(HasSubstr("placeholder"))));
    }
}

TEST_F(AnalyticsPlaythrough, SwitchedOffItWritesNothing) {
    const std::filesystem::path settings = _game.OwnAssets() / "settings/QwynGameSettings.json";
    // The group keeps the key and its spacing, and just the value turns. If the pattern matched
    // nothing, the setting would stay on.
    WriteFile(settings,
              std::regex_replace(ReadFile(settings), std::regex("(qwynAnalyticsEnabled\": )true"), "$1false"));
    Play("wait 4000");
    EXPECT_FALSE(std::filesystem::exists(_game.DataFolder() / "analytics"));
}

}  // namespace
}  // namespace Qwyn
