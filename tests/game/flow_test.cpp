/*
 * Plays the game frame by frame and compares what the screen shows with what the save holds: the
 * states of a run, the conversion of dollars into diamonds, popups, level choice and loading
 * errors. Tests open the game, drive Manager() and advance time with Step, StepSeconds or
 * StepUntil, since much of what a call such as LevelComplete starts shows only in later frames.
 * Scene files, assets and saved values are changed before the game opens. The two CounterText
 * tests at the end need no game and check the number format of the counters.
 */
#include <fmt/format.h>

#include <set>

#include "analytics/event_param.h"
#include "analytics/hub.h"
#include "game/counter_text.h"
#include "game/level.h"
#include "game/popup.h"
#include "platform/audio/audio_source.h"
#include "platform/canvas/image.h"
#include "platform/host/culture.h"
#include "platform/motion/animator.h"
#include "platform/motion/virtual_camera.h"
#include "platform/render/camera.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/storage/save_store.h"
#include "support/game_test.h"

using namespace Qwyn;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// After a win about two seconds pass before WinWindow shows; then the dollars count down into
// diamonds, and NextLevelButton shows when the count ends. Waiting for that button therefore means
// waiting for the whole conversion.
class GameFlow : public GameTest {
protected:
    // Returns before a frame has run, so callers step on to see the window. The start puts the
    // held dollars back to 0, which makes `dollars` the whole sum of the win.
    static void WinWith(std::int32_t dollars) {
        Manager().StartGame();
        Manager().AddMoney(dollars);
        Manager().LevelComplete();
    }

    /// The shipped converter is fast; this one counts a dollar a frame, for as long as that takes five seconds at most.
    void OpenGameWithASlowConverter() {
        const auto scene = Application::Info.assetsFolder / "scenes/Game.json";
        std::string text = ReadFile(scene);
        // Cuts from the field's name through the comma after it, so the JSON stays valid; the
        // field must not be the last of its object. If it is missing, erase gets npos and throws
        // std::out_of_range, so the test cannot go on with the fast converter.
        const std::size_t field = text.find("\"_speedConverter\"");
        WriteFile(scene, text.erase(field, text.find(',', field) + 1 - field));
        OpenGameWith("");
    }

    static bool Shows(std::string_view name) { return static_cast<bool>(Scenes::FindObject(name)); }

    /// The diamonds that the win screen showed in each frame with a chime.
    static std::vector<std::string> ChimesOfAWinWith(std::int32_t dollars) {
        AudioSource& source = Find("Canvas").Require<AudioSource>();
        WinWith(dollars);
        std::vector<std::string> chimes;
        EXPECT_TRUE(StepUntil([&] {
            // Stopping the source in every frame lets a chime count once, in the frame that
            // started it. Two chimes within one frame would count as one.
            if (source.IsPlaying()) chimes.push_back(TextOf("WinDiamonds"));
            source.Stop();
            return Shows("NextLevelButton");
        }));
        return chimes;
    }
};

TEST_F(GameFlow, RunsFromTheLobbyThroughTheCutSceneToTheWinAndOn) {
    OpenGameWith("");
    std::vector<GameState> states;
    Manager().changeGameState.Subscribe([&states](GameState state) { states.push_back(state); });
    EXPECT_TRUE(Shows("Lobby") && !Shows("TopBar"));

    Manager().StartGame();
    // The second start must change nothing: `states` below holds Game only once.
    Manager().StartGame();
    // The runner goes from z 5 to z 100 at 7 units a second, 95 / 7 = 13.6 seconds in all. Half of
    // that time has to fill half of the bar.
    StepSeconds(95 / 7.0 / 2);
    EXPECT_NEAR(Find("Progress").FindChild("Fill")->Require<Image>().FillAmount(), 0.5, 0.01);
    ASSERT_TRUE(Reaches(GameState::Win));
    Step(2);
    EXPECT_NEAR(Find("Player").Pose().Position().z, 100, 1e-3);
    EXPECT_EQ(VirtualCamera::Live()->Object().Name(), "FinishCamera");
    EXPECT_EQ(Find("Actor1").Require<Animator>().State(), "Dance");
    EXPECT_EQ(Find("Player").Require<Animator>().State(), "Cheer");
    // The win itself saves the next place; NextLevel further down leaves it at 1.
    EXPECT_EQ(SaveStore::GetInt("Pj_level"), 1);

    const Ref<Level> first = Scenes::FindComponent<Level>();
    Manager().NextLevel();
    Step(2);
    EXPECT_THAT(states, ElementsAre(GameState::Game, GameState::CatScene, GameState::Win, GameState::LoadLevel,
                                    GameState::Lobby));
    EXPECT_FALSE(first);
    EXPECT_NEAR(Find("Player").Pose().Position().z, 5, 1e-3);
    EXPECT_EQ(VirtualCamera::Live()->Object().Name(), "GameCamera");
    EXPECT_EQ(SaveStore::GetInt("Pj_level"), 1);
    EXPECT_THROW(Manager().SetState(static_cast<GameState>(8)), ArgumentOutOfRange);
}

TEST_F(GameFlow, DrawsTheRunnerAdvancingEvenly) {
    OpenGameWith("");
    Manager().StartGame();
    Step(5);
    const Transform& player = Find("Player").Pose();
    for (int frame = 0; frame < 120; ++frame) {
        // At 60 frames a second a step is 7 / 60 = 0.117 units. The total distance alone would not
        // reveal a runner that stands still in one frame and jumps in the next.
        const float before = player.Drawn().position.z;
        Step();
        ASSERT_NEAR(player.Drawn().position.z - before, 7 / 60.0, 1e-3) << frame;
    }
}

TEST_F(GameFlow, PaysExactlyAFifthOfTheDollarsAndSavesIt) {
    OpenGameWith("");
    std::int32_t paid = 0;
    // Whole division drops the rest: 27 dollars pay 5 diamonds and 4 pay none. After the last win
    // the save holds 5 + 246 + 819 + 4000 = 5070.
    for (const std::int32_t dollars : {0, 4, 27, 1'234, 4'097, 20'003}) {
        WinWith(dollars);
        StepSeconds(1.9);
        EXPECT_FALSE(Shows("WinWindow"));
        ASSERT_TRUE(StepUntil([] { return Shows("NextLevelButton"); }, 30)) << dollars;

        paid += dollars / 5;
        EXPECT_EQ(TextOf("WinDollars"), "x0");
        EXPECT_EQ(TextOf("WinDiamonds"), CounterText(dollars / 5));
        EXPECT_EQ(Find("DiamondBar").FindChild("Fill")->Require<Image>().FillAmount(), dollars < 5 ? 0 : 1);
        EXPECT_EQ(SaveStore::GetInt("Dx_Diamond"), paid);
        // Makes the next win the first of its level; a repeated win would pay nothing.
        Manager().NextLevel();
        EXPECT_EQ(TextOf("LobbyDiamonds"), CounterText(paid));
    }
}

TEST_F(GameFlow, ASecondWinOfOneLevelPaysAndMovesOnNothingAndReportsThatLevel) {
    OpenGameWith("");
    std::vector<std::string> reported;
    QwynAnalytics::OnLogEvent.Subscribe([&reported](const QwynGameEvent& event) {
        if (event.QwynAnalyticsEventType != QwynAnalyticsEventType::Level) return;
        const auto level = event.TryGetParam<OptionalText>(EventParam::kMissionID).value_or("");
        reported.push_back(fmt::format("{} {}", EnumName(event.EventType), level));
    });
    WinWith(100);
    // Puts the won level back into the cut scene, so LevelComplete runs again without a start.
    // This gives the second "Complete 1" in a row in the list below.
    Manager().SetState(GameState::CatScene);
    Manager().LevelComplete();
    WinWith(50);
    ASSERT_TRUE(StepUntil([] { return Shows("NextLevelButton"); }));
    EXPECT_EQ(TextOf("WinDiamonds"), "x0");
    EXPECT_EQ(TextOf("LevelLabel"), "Level 1");
    EXPECT_THAT(reported, ElementsAre("Start 1", "Complete 1", "Complete 1", "Start 1", "Complete 1"));
    EXPECT_EQ(SaveStore::GetInt("Pj_level"), 1);
    // Of three completions only the first pays, 100 / 5 = 20; the repeat with 50 dollars adds
    // nothing.
    EXPECT_EQ(SaveStore::GetInt("Dx_Diamond"), 20);

    Manager().NextLevel();
    Manager().StartGame();
    EXPECT_EQ(TextOf("LevelLabel"), "Level 2");
    EXPECT_EQ(TextOf("LobbyDiamonds"), "x20");
}

TEST_F(GameFlow, EachRepeatOfAWonLevelStartsFromNoDollars) {
    OpenGameWith("");
    std::vector<std::int32_t> scores;
    QwynAnalytics::OnLogEvent.Subscribe([&scores](const QwynGameEvent& event) {
        if (event.QwynAnalyticsEventType == QwynAnalyticsEventType::Level &&
            event.EventType == LevelEventKind::Complete)
            scores.push_back(event.TryGetParam<std::int32_t>(EventParam::kUserScore));
    });
    WinWith(100);
    ASSERT_TRUE(StepUntil([] { return Shows("NextLevelButton"); }));
    // Each repeat of the level that is still loaded, from its win screen.
    for (const std::int32_t dollars : {3, 4}) {
        Manager().StartGame();
        // A sum carried over from the win before would show here, as x100 in the first repeat and
        // x3 in the second.
        EXPECT_EQ(TextOf("Dollars"), "x0") << dollars;
        Manager().AddMoney(dollars);
        EXPECT_EQ(TextOf("Dollars"), CounterText(dollars));
        Manager().LevelComplete();
        EXPECT_EQ(TextOf("WinDollars"), CounterText(dollars));
        ASSERT_TRUE(StepUntil([] { return Shows("NextLevelButton"); }));
    }
    EXPECT_THAT(scores, ElementsAre(100, 3, 4));
    EXPECT_EQ(SaveStore::GetInt("Dx_Diamond"), 20);
}

TEST_F(GameFlow, ASlowConverterStillEndsWhereSinglePrecisionLosesItsStep) {
    OpenGameWithASlowConverter();
    // A dollar a frame would take 4,200 frames, so the limit of five seconds decides: 300 frames,
    // 14 dollars in each on average. They begin after the two seconds before the window, and the
    // button must still be missing after 299.
    WinWith(4'200);
    StepSeconds(2);
    Step(299);
    EXPECT_FALSE(Shows("NextLevelButton"));
    Step();
    EXPECT_EQ(SaveStore::GetInt("Dx_Diamond"), 840);
}

TEST_F(GameFlow, TheConverterChimesAtEveryFifthDiamond) {
    OpenGameWithASlowConverter();
    // 57 dollars make 11 diamonds, which pass 5 and 10 but not 15.
    EXPECT_THAT(ChimesOfAWinWith(57), ElementsAre("x5", "x10"));
}

TEST_F(GameFlow, AConverterThatCountsSeveralDiamondsAFrameChimesForEachFifthThatItPasses) {
    OpenGameWith("");
    // 1,280 dollars make 256 diamonds and so 51 chimes. The shipped speed is about 18 dollars or
    // 3.6 diamonds a frame, so no frame passes two multiples of five and the helper misses none.
    const std::vector<std::string> chimes = ChimesOfAWinWith(1'280);
    ASSERT_EQ(chimes.size(), 256 / 5);
    // Each in the frame that passes the next multiple of five.
    for (std::size_t i = 0; i < chimes.size(); ++i) EXPECT_EQ(std::stoi(chimes[i].substr(1)) / 5, i + 1) << i;
}

TEST_F(GameFlow, AWinThatPaysNothingCountsNoDiamondAndNeverChimes) {
    OpenGameWithASlowConverter();
    ASSERT_THAT(ChimesOfAWinWith(57), ElementsAre("x5", "x10"));
    // The same level won again: its dollars count down, and pay none.
    Manager().SetStateGame(GameState::Game);
    AudioSource& source = Find("Canvas").Require<AudioSource>();
    Manager().AddMoney(57);
    Manager().LevelComplete();
    std::set<std::string> shown;
    // Ends at a chime or at the end of the count, whichever comes first. The helper left the
    // source stopped, so if it plays here, this win started it.
    EXPECT_TRUE(StepUntil([&] {
        if (Shows("WinWindow")) shown.insert(TextOf("WinDiamonds"));
        return source.IsPlaying() || Shows("NextLevelButton");
    }));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_THAT(shown, ElementsAre("x0"));
    EXPECT_EQ(SaveStore::GetInt("Dx_Diamond"), 11);
}

TEST_F(GameFlow, TheConverterKeepsItsPaceForOrdinaryWinsAndCountsAnyOtherInFiveSeconds) {
    // At about 18 dollars a frame 1,080 take 60 frames. 100,000 would take over 5,500, so there
    // the limit of 300 frames applies.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1'080, 60}, {4'000, 223}, {100'000, 300}, {1'000'000'000, 300}};  // Dollars, and frames of counting.
    OpenGameWith("");
    for (const auto& [dollars, frames] : cases) {
        Manager().NextLevel();
        const std::int32_t before = SaveStore::GetInt("Dx_Diamond");
        WinWith(dollars);
        ASSERT_TRUE(StepUntil([] { return Shows("WinWindow"); }));
        std::int32_t counted = 0;
        // The bound of 1,000 frames turns a count that never ends into a failed comparison instead
        // of a test that hangs.
        for (; !Shows("NextLevelButton") && counted < 1'000; ++counted) Step();
        EXPECT_NEAR(counted, frames, 1) << dollars;
        EXPECT_EQ(TextOf("WinDiamonds"), CounterText(dollars / 5)) << dollars;
        EXPECT_EQ(SaveStore::GetInt("Dx_Diamond") - before, dollars / 5) << dollars;
    }
}

TEST_F(GameFlow, AnInterruptedConverterPaysOnceAndLeavesTheNextRunAlone) {
    OpenGameWith("");
    WinWith(1'000);
    // This is 0.3 seconds into a count that needs nearly one second for 1,000 dollars, so
    // NextLevel cuts it short.
    StepSeconds(2.3);
    Manager().NextLevel();
    EXPECT_EQ(TextOf("LobbyDiamonds"), "x200");
    Manager().StartGame();
    Manager().AddMoney(30);
    // Gives a count left over from the last win time to finish, which would raise the window or
    // change this run's dollars.
    StepSeconds(5);
    Manager().AddMoney(20);
    EXPECT_FALSE(Shows("WinWindow"));
    EXPECT_EQ(TextOf("Dollars"), "x50");

    Manager().LevelComplete();
    // No frame runs between the win and the shutdown, so the pay cannot wait for the count: 200 +
    // 50 / 5 = 210.
    Shutdown();
    EXPECT_EQ(SaveStore::GetInt("Dx_Diamond"), 210);
}

TEST_F(GameFlow, SumsIntakesInAPopupAndShowsAnEmojiForEachThousand) {
    OpenGameWith("");
    Manager().StartGame();
    Manager().AddMoney(10);
    const Ref<SceneObject> emoji = Find("Emoji");
    StepSeconds(0.3);
    Manager().AddMoney(10);
    const SceneObject& popups = Find("Popups");
    EXPECT_EQ(popups.ChildCount(), 1);
    EXPECT_EQ(TextOf("Amount"), "x20");
    StepSeconds(0.2);
    // A popup sums for a limited time from its first intake. The one at 0.3 seconds joined it;
    // this one, at 0.5 seconds, opens a second popup although the last intake was only 0.2 seconds
    // ago.
    Manager().AddMoney(970);
    EXPECT_EQ(popups.ChildCount(), 2);
    EXPECT_EQ(TextOf("Amount"), "x970");
    EXPECT_EQ(emoji, Ref(Find("Emoji")));

    // Takes the sum from 990 to 1,000, which replaces the first emoji with a new object.
    Manager().AddMoney(10);
    StepSeconds(2);
    EXPECT_TRUE(!emoji && Shows("Emoji"));
    EXPECT_EQ(popups.ChildCount(), 0);
    StepSeconds(1.1);
    Manager().AddMoney(-300);
    EXPECT_FALSE(Shows("Emoji"));
    EXPECT_EQ(TextOf("Dollars"), "x700");
}

TEST_F(GameFlow, NoCounterShowsAWrappedNumberWhateverReachesIt) {
    SaveStore::SetInt("Dx_Diamond", -40);
    OpenGameWith("");
    EXPECT_EQ(TextOf("LobbyDiamonds"), "x0");

    Manager().StartGame();
    Manager().AddMoney(-300);
    EXPECT_EQ(TextOf("Dollars"), "x0");
    // Goes past AddMoney, so the popup itself has to keep a negative sum off the screen.
    Find("Popups").Require<DxShowText>().Show(-20);
    EXPECT_EQ(TextOf("Amount"), "x0");

    Manager().LevelComplete();
    ASSERT_TRUE(StepUntil([] { return Shows("NextLevelButton"); }, 30));
    EXPECT_EQ(TextOf("WinDollars"), "x0");
    EXPECT_EQ(TextOf("WinDiamonds"), "x0");
    EXPECT_EQ(Find("DollarBar").FindChild("Fill")->Require<Image>().FillAmount(), 1);
    EXPECT_EQ(Find("DiamondBar").FindChild("Fill")->Require<Image>().FillAmount(), 0);
}

TEST_F(GameFlow, LeavingARunTakesItsPopupsEmojiAndTurnAlong) {
    OpenGameWith("");
    const Quat facing = Find("Player").Pose().Rotation();
    // Both ways out of a run have to clear up alike, so the loop calls them through pointers to
    // the manager's methods.
    for (const auto leave : {&PjGameManager::RestartLevel, &PjGameManager::OpenLobby}) {
        Manager().StartGame();
        Manager().AddMoney(10);
        StepSeconds(0.5);
        Manager().AddMoney(10);
        Find("Player").Pose().SetLocalRotation(Euler({0, 40, 0}));
        ASSERT_TRUE(Shows("Emoji"));
        (Manager().*leave)();
        Step();
        EXPECT_EQ(Find("Popups").ChildCount(), 0);
        EXPECT_FALSE(Shows("Emoji"));
        EXPECT_LT(glm::angle(Find("Player").Pose().Rotation() * glm::conjugate(facing)), 1e-3);
    }
}

TEST_F(GameFlow, ThePopupsStayOverTheRunner) {
    OpenGameWith("");
    // Puts the runner on the right of the track and gives the popups three seconds to follow. Both
    // places are then compared in screen pixels.
    Find("Player").Pose().SetPosition({2, 0, 5});
    StepSeconds(3);
    const Vec3 feet = Camera::Main()->WorldToScreenPoint(Find("Player").Pose().Position());
    const Vec3 popups = Find("Popups").Pose().Position();
    EXPECT_GT(popups.x, Screen::Width * 0.6f);
    EXPECT_GT(popups.y, feet.y + 50);
}

TEST_F(GameFlow, ANegativeSavedLevelIsTheFirst) {
    SaveStore::SetInt("Pj_level", -7);
    OpenGame();
    Manager().StartGame();
    EXPECT_TRUE(Shows("Level 1"));
    EXPECT_EQ(TextOf("LevelLabel"), "Level 1");
}

TEST_F(GameFlow, BeyondTheListEveryLoadDrawsARandomLevel) {
    // The saved place counts from 0, so 10 means the eleventh level, one past the ten shipped. The
    // label goes on counting while the level comes from the list.
    SaveStore::SetInt("Pj_level", 10);
    OpenGame();
    std::set<std::string> drawn;
    for (int i = 0; i < 12; ++i) {
        Manager().RestartLevel();
        Step();
        drawn.insert(Scenes::FindComponent<Level>()->Object().Name());
    }
    Manager().StartGame();
    EXPECT_GT(drawn.size(), 3);
    EXPECT_EQ(TextOf("LevelLabel"), "Level 11");
    EXPECT_EQ(SaveStore::GetInt("Pj_level"), 10);
}

TEST_F(GameFlow, WithoutTheEmojiAssetItStaysInLoad) {
    RemoveAsset("settings/QwynFXUiData.json");
    OpenGame();
    EXPECT_EQ(Manager().StateGame(), GameState::Load);
    EXPECT_THAT(TakeErrors(), ElementsAre("settings/QwynFXUiData.json: QwynFxUi: QwynFxUi Not Loaded == null"));
}

TEST_F(GameFlow, AnEmptyLevelListIsAnErrorThatNamesItsFile) {
    // This is valid JSON without "levels", so the error comes from reading the fields and not from
    // parsing the text.
    WriteAsset("settings/PjLevelManager.json", R"({"type": "PjLevelManager"})");
    OpenGame();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("settings/PjLevelManager.json:1: expected the field \"levels\"")));
}

TEST(CounterText, RoundsDownToTheDigitsShown) {
    // At most three digits show, cut and not rounded: 1,999 gives 1.99K, and 999,999 stays 999K.
    // Zeros that end the fraction are dropped, so 1,005 is cut to 1.00 and shows as 1K.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},      {1'000, "1K"},        {1'005, "1K"},
        {1'010, "1.01K"},  {1'999, "1.99K"},  {10'000, "10K"},      {12'345, "12.3K"},
        {100'000, "100K"}, {999'999, "999K"}, {1'234'567, "1.23M"}, {4'294'967'295, "4.29B"}};
    for (auto [count, text] : cases) EXPECT_EQ(DxFormatNumber::FormatNumber(count), text) << count;
    // Comes after the loop, whose cases expect a decimal point.
    Culture::Set("ru");
    EXPECT_EQ(CounterText(1'500), "x1,5K");
}

TEST(CounterText, ShowsACountBelowZeroAsZero) {
    // Read as unsigned, -1 would be 4,294,967,295 and show as x4.29B. INT32_MIN stands apart
    // because its negation does not fit the type.
    const std::pair<std::int32_t, const char*> cases[] = {{-1, "x0"}, {-1'000, "x0"}, {INT32_MIN, "x0"},
                                                          {0, "x0"},  {7, "x7"},      {INT32_MAX, "x2.14B"}};
    for (auto [count, text] : cases) {
        EXPECT_EQ(CounterText(count), text) << count;
        EXPECT_EQ("x" + DxFormatNumber::FormatNumber(count), text) << count;
    }
}

}  // namespace
