/*
 * Checks what the analytics calls send to the hub: categories and parameters, stamps and sequence
 * numbers, heartbeats, the saved time in the app, and the milestones for retention and reward
 * videos. The fixture subscribes to the hub and records each event that reaches it; `TakeEvents`
 * turns the record into lines and empties it, so a comparison covers only what came since the last
 * take. Game time moves by stepping frames, while dates start from what `SetClock` sets. A failed
 * dispatch is simulated by a further subscriber that throws.
 */
#include <fmt/format.h>

#include "analytics/ad_events.h"
#include "analytics/application.h"
#include "analytics/custom_events.h"
#include "analytics/hub.h"
#include "analytics/level_events.h"
#include "analytics/milestones.h"
#include "boot/loader.h"
#include "platform/host/clock.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/time.h"
#include "platform/storage/save_store.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using InApp = QwynAnalyticsInApp;
using Lines = std::vector<std::string>;

/// The category, the kinds that are set, and the parameters but for the hub's three. Texts are in quotes.
std::string Summary(const QwynGameEvent& event) {
    std::string text(EnumName(event.QwynAnalyticsEventType));
    for (std::string_view kind : {EnumName(event.QwynAnalyticsApplicationEventType), EnumName(event.EventType),
                                  EnumName(event.QwynAnalyticsIAPEventType), EnumName(event.QwynAnalyticsIAPStore),
                                  EnumName(event.QwynAnalyticsAdType), EnumName(event.QwynAnalyticsAdEventType)}) {
        if (kind != "Undefined") text += fmt::format(" {}", kind);
    }
    // Only for events that went through the hub, as the subtraction needs its three stamps at the
    // end. A level start with four parameters of its own holds seven, and the span covers the
    // first four.
    for (const auto& [key, value] : std::span(event.Params().begin(), event.Params().size() - 3)) {
        std::string shown = value.IsNull() ? "null" : value.ToString();
        try {
            // The cast throws for anything but a text or a null, which leaves numbers, enums and
            // records without quotes. A null reads as an empty optional, so it shows as null and
            // differs from the text 'null'.
            if (value.As<OptionalText>()) shown = "'" + shown + "'";
        } catch (const InvalidCast&) {
        }
        text += fmt::format(" {}={}", key, shown);
    }
    return text;
}

void SetClock(std::string_view utc) { Clock::Set(DateTime::Parse(utc, "%F %T").value()); }

class AnalyticsTest : public StartedEngineTest {
protected:
    AnalyticsTest() {
        QwynAnalyticsApplication::InstantiateSingleton(true);
        // Subscribed before the handlers of the tests, so an event is recorded even when a later
        // handler throws.
        QwynAnalytics::OnLogEvent.Subscribe([this](const QwynGameEvent& event) { _events.push_back(event); });
    }

    Lines TakeEvents() {
        Lines lines;
        for (const QwynGameEvent& event : std::exchange(_events, {})) lines.push_back(Summary(event));
        return lines;
    }

    // The returned handle matters only to a test that lets the dispatch work again.
    static Subscription FailEveryDispatch() {
        return QwynAnalytics::OnLogEvent.Subscribe([](const QwynGameEvent&) { throw std::runtime_error("offline"); });
    }

    // The whole seconds that were saved last, not the running total.
    static std::int32_t StoredTime() { return Preferences::GetInt("com.qwyn.core.analytics.time_in_app"); }

    /// Frames of 1/64 s, which add up without rounding.
    static void StepExactly(int sixtyFourths) {
        for (int frame = 0; frame < sixtyFourths; ++frame) FrameLoop::Step(1.0 / 64);
    }

    // In order of arrival, including events whose dispatch failed after they were recorded.
    std::vector<QwynGameEvent> _events;
};

// A value is read only as the type it was stored as: text and integer do not convert into each
// other, nor an integer into a float. Absent and null differ too, since an absent key gives the
// default of the type.
TEST(GameEvent, ReadsAParameterOnlyAsWhatItIs) {
    const auto reward = std::make_shared<InApp::Reward>("gem", "currency", 2);
    const QwynGameEvent event{.EventParams = ParamDictionary::Make({{"text", "5"},
                                                                    {"integer", 5},
                                                                    {"float", 1.5f},
                                                                    {"null", nullptr},
                                                                    {"enum", ErrorEventSeverity::Warning},
                                                                    {"record", reward}})};
    using Number = std::optional<float>;
    EXPECT_EQ(event.TryGetParam<OptionalText>("text"), "5");
    EXPECT_EQ(event.TryGetParam<Number>("float"), 1.5f);
    // An enum reads through its number, whichever enum or integer is asked for: `Warning` is 3,
    // and so is `NoFill`.
    EXPECT_EQ(event.TryGetParam<std::int32_t>("enum"), 3);
    EXPECT_EQ(event.TryGetParam<QwynAnalyticsAdErrorType>("enum"), QwynAnalyticsAdErrorType::NoFill);
    EXPECT_EQ(event.TryGetParam<std::shared_ptr<InApp::Reward>>("record"), reward);

    EXPECT_EQ(event.TryGetParam<std::int32_t>("absent"), 0);
    EXPECT_FALSE(event.TryGetParam<OptionalText>("null"));
    EXPECT_FALSE(event.TryGetParam<Number>("null"));
    // An integer cannot be empty, so a null throws here, while the optional types above come back
    // empty.
    EXPECT_THROW(event.TryGetParam<std::int32_t>("null"), NullReference);

    EXPECT_THROW(event.TryGetParam<OptionalText>("integer"), InvalidCast);
    EXPECT_THROW(event.TryGetParam<std::int32_t>("text"), InvalidCast);
    EXPECT_THROW(event.TryGetParam<std::int32_t>("float"), InvalidCast);
    EXPECT_THROW(event.TryGetParam<Number>("integer"), InvalidCast);
    EXPECT_THROW(event.TryGetParam<std::shared_ptr<InApp::Transaction>>("record"), InvalidCast);
}

TEST_F(AnalyticsTest, TheHubStampsEachEventAndNumbersOnlyThoseThatGotThrough) {
    SetClock("2024-03-07 14:05:09");
    StepSeconds(2);
    QwynAnalytics::LogEvent({});
    // Read before the next event is logged, because that can move the contents of `_events`.
    const ParamDictionary& stamps = _events.at(0).Params();
    ASSERT_THAT(std::vector(stamps.begin(), stamps.end()),
                ElementsAre(testing::Key("timeInApp"), testing::Key("timestamp"), testing::Key("sequenceId")));
    EXPECT_EQ(stamps.Find("timeInApp")->As<OptionalText>(), "2");
    // The clock goes on from 14:05:09 during the two seconds of frames. Accepting 14:05:10 as well
    // allows for frames that add up to slightly less.
    EXPECT_THAT(*stamps.Find("timestamp")->As<OptionalText>(), testing::MatchesRegex("03/07/2024 14:05:1[01]"));

    EXPECT_THROW(QwynAnalytics::LogEvent(_events[0]), std::invalid_argument) << "it is stamped already";
    const Subscription failing = FailEveryDispatch();
    int reachedAfterFailure = 0;
    // This handler comes after the failing one, so it shows that an exception ends the dispatch
    // for the subscribers still to come.
    QwynAnalytics::OnLogEvent.Subscribe([&](const QwynGameEvent&) { ++reachedAfterFailure; });
    EXPECT_THROW(QwynAnalytics::LogEvent({}), std::runtime_error);
    EXPECT_EQ(reachedAfterFailure, 0);
    QwynAnalytics::OnLogEvent.Unsubscribe(failing);
    QwynAnalytics::LogEvent({});

    std::vector<std::int32_t> numbers;
    for (const QwynGameEvent& event : _events) numbers.push_back(event.TryGetParam<std::int32_t>("sequenceId"));
    // The failed event was recorded with number 1, and the next one gets 1 again, because the
    // number moves on only after a complete dispatch. The event that was refused for its stamps
    // was not recorded at all.
    EXPECT_THAT(numbers, ElementsAre(0, 1, 1));
}

// The lines are compared whole, so the order of the parameters counts. A level call without a type
// or a name reports 'missionType' and 'level' in their place.
TEST_F(AnalyticsTest, LevelLogAndCustomBuildersFillTheirParametersInOrder) {
    QwynAnalyticsGame::LevelStart(3, 1);
    QwynAnalyticsGame::LevelComplete(4, 2, 0, std::make_shared<InApp::Reward>(nullptr), "a", "b", "race", "canyon");
    // The empty first collection is left out, and the second still goes by its own key. The empty
    // funnel label below is kept, as is the score of 0 above.
    QwynAnalyticsGame::LevelFail(-1, 1, 7, "", "b", "race");
    QwynAnalyticsGame::LevelRestart(1, 3);
    QwynAnalyticsLogEvents::DebugEvent(std::nullopt);
    QwynAnalyticsLogEvents::ErrorEvent(QwynAnalyticsLogEvents::EventType::Critical, "boom");
    CustomEvents::FunnelEvent(1);
    CustomEvents::FunnelEvent(2, "", 9, 5);
    CustomEvents::PredictionResult("churn", std::nullopt, 0.25, nullptr);
    CustomEvents::AbCohort("price", "B");

    EXPECT_THAT(
        TakeEvents(),
        ElementsAre("Level Start missionID='3' missionAttempt=1 missionType='missionType' missionName='level'",
                    "Level Complete missionID='4' missionAttempt=2 userScore=0 reward=Qwyn.QwynAnalyticsInApp.Reward "
                    "levelCollection1='a' levelCollection2='b' missionType='race' missionName='canyon'",
                    "Level Fail missionID='-1' missionAttempt=1 userScore=7 levelCollection2='b' "
                    "missionType='race' missionName='level'",
                    "Level Restart missionID='1' missionAttempt=3 missionType='missionType' missionName='level'",
                    "Debug message=null", "Error message='boom' errorType=Critical", "Funnel funnelStep=1",
                    "Funnel funnelStep=2 funnelLabel='' funnelValue=9 missionID=5",
                    "ML modelName='churn' modelVersion=null modelInput=0.25 modelOutput=null",
                    "ABTest experimentName='price' experimentCohort='B'"));
}

TEST_F(AnalyticsTest, AdBuildersReportTheirFormatKindAndParameters) {
    using Ad = QwynAnalyticsAd;
    // Static, so that the lambdas can use it without a capture; with a capture they would not
    // convert to function pointers.
    static constexpr auto kNoFill = QwynAnalyticsAdErrorType::NoFill;
    const std::string inLevel = "placement='p' missionID=4 adProvider='n'";
    const std::string noShow = inLevel + " adErrorType=NoFill";
    const std::string noLoad = "placement='no_placement' missionID=4 adProvider='n' adErrorType=NoFill";
    // Start and Show give the same line, and End gives a Hide. A failed load knows no placement
    // and reports 'no_placement'. Take care with the order of arguments: `InterstitialLoadFail`
    // takes the error before the mission, `RewardVideoLoadFail` after it. The order of parameters
    // varies as well, which is why `BannerLoadFail` and `RewardVideoClick` are spelled out instead
    // of using the shared strings.
    const std::pair<void (*)(), std::string> cases[] = {
        {[] { Ad::BannerLoad("p"); }, "Banner Loaded placement='p' adProvider='unknown'"},
        {[] { Ad::BannerLoadFail("n"); },
         "Banner LoadFail placement='no_placement' adErrorType=Undefined adProvider='n'"},
        {[] { Ad::BannerShow("p", "n"); }, "Banner Show placement='p' adProvider='n'"},
        {[] { Ad::BannerShowFail("p", "n", kNoFill); },
         "Banner ShowFail placement='p' adProvider='n' adErrorType=NoFill"},
        {[] { Ad::BannerHide(std::nullopt); }, "Banner Hide placement=null"},
        {[] { Ad::InterstitialLoad("p", "n"); }, "Interstitial Loaded placement='p' missionID=null adProvider='n'"},
        {[] { Ad::InterstitialLoadFail("n", kNoFill, 4); }, "Interstitial LoadFail " + noLoad},
        {[] { Ad::InterstitialShow("p", "n", 4); }, "Interstitial Show " + inLevel},
        {[] { Ad::InterstitialShowFail("p", "n", 4, kNoFill); }, "Interstitial ShowFail " + noShow},
        {[] { Ad::InterstitialStart("p", "n", 4); }, "Interstitial Show " + inLevel},
        {[] { Ad::InterstitialEnd("p", "n", 4); }, "Interstitial Hide " + inLevel},
        {[] { Ad::InterstitialClick("p", "n", 4); }, "Interstitial Clicked " + inLevel},
        {[] { Ad::RewardVideoLoad("p", "n", 4); }, "RewardedVideo Loaded " + inLevel},
        {[] { Ad::RewardVideoLoadFail("n", 4, kNoFill); }, "RewardedVideo LoadFail " + noLoad},
        {[] { Ad::RewardVideoShow("p", "n", 4); }, "RewardedVideo Show " + inLevel},
        {[] { Ad::RewardVideoShowFail("p", "n", kNoFill, 4); }, "RewardedVideo ShowFail " + noShow},
        {[] { Ad::RewardVideoStart("p", "n", 4); }, "RewardedVideo Show " + inLevel},
        {[] { Ad::RewardVideoEnd("p", "n", 4); }, "RewardedVideo Hide " + inLevel},
        {[] { Ad::RewardVideoClick("p", "n", 4); }, "RewardedVideo Clicked placement='p' adProvider='n' missionID=4"},
        {[] { Ad::RewardVideoCollect("p", 50, 4); },
         "RewardedVideo RewardRecieved placement='p' missionID=4 reward=50"}};
    for (const auto& [report, expected] : cases) {
        report();
        EXPECT_THAT(TakeEvents(), ElementsAre("Ad " + expected));
    }
}

TEST_F(AnalyticsTest, APurchaseCarriesItsTransaction) {
    const auto spent = std::make_shared<InApp::Product>();
    InApp::InAppPurchase("starter", spent, nullptr);
    // Fetched before `TakeEvents` empties the record. The shared pointer keeps the transaction
    // alive after that.
    const auto transaction = _events.at(0).TryGetParam<std::shared_ptr<InApp::Transaction>>("transaction");
    EXPECT_THAT(TakeEvents(), ElementsAre("IAP transaction=Qwyn.QwynAnalyticsInApp.Transaction"));
    EXPECT_EQ(transaction->name, "starter");
    EXPECT_EQ(transaction->type, "Purchase");

    transaction->AddSpentItem("coin", "soft", 5);
    transaction->AddSpentItem("coin", "hard", 7);
    transaction->AddSpentItem("Coin", "soft", 1);
    // The transaction adds to the caller's own product. A second item of the same name is dropped
    // even with another type, so the 7 hard coins are missing; names are compared with case, so
    // "Coin" is a new item.
    EXPECT_THAT(spent->items,
                ElementsAre(testing::FieldsAre(5, "coin", "soft"), testing::FieldsAre(1, "Coin", "soft")));
    // The purchase was made with null for the received product, so there is nothing to add to.
    EXPECT_THROW(transaction->AddRecievedItem("gem", "hard", 1), NullReference);
}

TEST(PurchaseRecords, AProductKeepsItsLastRealCurrencyAndEveryVirtualOne) {
    const InApp::Reward reward("gem", "hard", 2);
    // The reward's constructor has already put its own item, 2 gems, into this product.
    InApp::Product& product = *reward.rewardProducts;
    // The second round replaces EUR 1 with EUR 2, but adds the same 5 coins once more, since
    // virtual currencies are not merged.
    for (std::int32_t amount : {1, 2}) {
        product.AddRealCurrency({"EUR", amount});
        product.AddVirtualCurrency({"coin", "soft", 5});
    }
    EXPECT_THAT(product.items, ElementsAre(testing::FieldsAre(2, "gem", "hard")));
    EXPECT_THAT(product.realCurrency, testing::Optional(testing::FieldsAre(2, "EUR")));
    const auto coins = testing::FieldsAre(5, "coin", "soft");
    EXPECT_THAT(product.virtualCurrencies, ElementsAre(coins, coins));
}

// The other builders catch the exception and log it, one error for each call, so a failing
// subscriber does not disturb the game code that reports. A purchase passes it on.
TEST_F(AnalyticsTest, OnlyAPurchaseLetsAFailedDispatchReachItsCaller) {
    FailEveryDispatch();
    QwynAnalyticsGame::LevelStart(1, 1);
    QwynAnalyticsAd::BannerHide("p");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("offline"), HasSubstr("offline")));
    EXPECT_THROW(InApp::InAppPurchase(nullptr), std::runtime_error);
}

TEST_F(AnalyticsTest, AFailingProviderEndsTheInitialisation) {
    struct Provider : IAnalyticsProvider {
        void Initialize(bool consent) override {
            if (fails) throw std::runtime_error("no licence");
            given = consent;
        }
        bool fails = false;
        // Empty until `Initialize` gets through, so that a refused consent differs from a provider
        // that was not reached.
        std::optional<bool> given;
    };
    const auto first = std::make_shared<Provider>(), second = std::make_shared<Provider>(),
               third = std::make_shared<Provider>();
    second->fails = true;
    // The providers are initialised in list order. The first has its consent when the second
    // throws, the third is not reached, and the event that reports the start is not sent.
    EXPECT_THROW(QwynAnalyticsApplication::Initialize(false, {first, second, third}), std::runtime_error);
    EXPECT_EQ(first->given, false);
    EXPECT_FALSE(third->given);
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(AnalyticsTest, AHeartbeatFollowsAMinuteOfGameTimeWithoutAnEvent) {
    // Drops what led up to the wait, then expects silence until 0.1 s before the given time and
    // one heartbeat by 0.1 s after it. The margins absorb the rounding of the frame times.
    const auto expectHeartbeatAfter = [this](double seconds) {
        TakeEvents();
        StepSeconds(seconds - 0.1);
        EXPECT_THAT(TakeEvents(), IsEmpty());
        StepSeconds(0.2);
        EXPECT_THAT(TakeEvents(), ElementsAre("Heartbeat"));
    };
    StepSeconds(50);
    QwynAnalyticsGame::LevelStart(1, 1);
    expectHeartbeatAfter(10);  // Events do not count before the initialisation.

    QwynAnalyticsApplication::Initialize(true, {});
    EXPECT_THAT(TakeEvents(), ElementsAre("Application Started"));
    // Once initialised, an event restarts the minute: with a level start after 50 s, the heartbeat
    // is due 60 s later and not 10 s later.
    StepSeconds(50);
    QwynAnalyticsGame::LevelStart(1, 1);
    expectHeartbeatAfter(60);

    // Pausing and resuming restart the minute as well; otherwise the heartbeat would come 10 s
    // later. The 30 s at time scale 0 do not count, as the wait is measured in game time.
    StepSeconds(50);
    Application::SetPaused(true);
    Application::SetPaused(false);
    Time::SetScale(0);
    StepSeconds(30);
    Time::SetScale(1);
    expectHeartbeatAfter(60);
}

TEST_F(AnalyticsTest, AHeartbeatIsDueAtExactlyAMinute) {
    // One frame short of the minute, at 59.984375 s. The next frame lands on exactly 60, which
    // tells a limit that includes the minute from one that needs more than it.
    StepExactly(60 * 64 - 1);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    StepExactly(1);
    ASSERT_EQ(Time::Now(), 60);
    EXPECT_THAT(TakeEvents(), ElementsAre("Heartbeat"));
}

TEST_F(AnalyticsTest, AHeartbeatWhoseDispatchFailsStaysDue) {
    StepSeconds(59.9);
    const Subscription failing = FailEveryDispatch();
    StepSeconds(0.2);
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1)) << "it fails at every frame, and says so once";
    // The recorder has seen every failed attempt, as it comes before the failing handler; these
    // are not wanted below.
    TakeEvents();

    QwynAnalytics::OnLogEvent.Unsubscribe(failing);
    // The first of the three frames gets the heartbeat through and restarts the wait, so the
    // others add none.
    Step(3);
    EXPECT_THAT(TakeEvents(), ElementsAre("Heartbeat"));
}

TEST_F(AnalyticsTest, TheTimeInAppIsSavedOnPauseDisableAndQuit) {
    std::vector<std::int32_t> seenByHandlers;
    // Reads the saved value from inside the handler, which shows that saving comes before the
    // handlers. The -1 merely marks the resume.
    QwynAnalyticsApplication::OnApplicationPauseEvent.Subscribe([&] { seenByHandlers.push_back(StoredTime()); });
    QwynAnalyticsApplication::OnApplicationResumeEvent.Subscribe([&] { seenByHandlers.push_back(-1); });
    StepSeconds(1.6);
    Application::SetPaused(true);
    // Seconds spent in the pause are not counted: the total stays at 2, rounded from 1.6.
    StepSeconds(5);
    Application::SetPaused(false);
    EXPECT_THAT(seenByHandlers, ElementsAre(2, -1));

    StepSeconds(1);
    QwynAnalyticsApplication::Instance()->SetEnabled(false);
    EXPECT_EQ(StoredTime(), 3);
    QwynAnalyticsApplication::Instance()->SetEnabled(true);
    StepSeconds(0.6);
    Shutdown();
    // The total goes from 2 to 3 and then to 3.6, which is saved as 4. Had the fractions been
    // kept, 1.6 + 1 + 0.6 would make 3.2 and be saved as 3.
    EXPECT_EQ(StoredTime(), 4) << "it goes on from the rounded total";
}

TEST_F(AnalyticsTest, TheTimeInAppRoundsHalvesToEvenAndStillCountsAfterHundredsOfHours) {
    QwynAnalyticsApplication& application = *QwynAnalyticsApplication::Instance();
    // Disabling saves the total and enabling loads it, so the stored value has to be replaced
    // between the two.
    application.SetEnabled(false);
    Preferences::SetInt(QwynAnalyticsApplication::kTimeInAppKey, 1'000'000);
    application.SetEnabled(true);
    // 160 frames are 2.5 s, and the half goes down to the even 2; 64 more make 3.5, which goes up
    // to 4. Rounding halves up would give 3 first. The size matters too: near a million, single
    // precision has steps of 1/16, so adding 1/64 in each frame would change nothing.
    StepExactly(160);
    EXPECT_EQ(application.GetTotalTimeInApp(), 1'000'002);
    StepExactly(64);
    EXPECT_EQ(application.GetTotalTimeInApp(), 1'000'004);
}

// Days are full 24 hours since the install time, which the first check stores. January 4 at 01:00
// is only 2 days and 2 hours later and reports nothing; January 5 at 01:00 is 3 days and 2 hours.
// An hour later it is still the third day, but that has been reported. The checks depend on each
// other and must stay in this order.
TEST_F(AnalyticsTest, RetentionIsReportedOnceOnTheThirdSeventhAndFifteenthFullDay) {
    const std::pair<const char*, Lines> checks[] = {{"2024-01-01 23:00:00", {}},
                                                    {"2024-01-04 01:00:00", {}},
                                                    {"2024-01-05 01:00:00", {"Custom d3_retained=null"}},
                                                    {"2024-01-05 02:00:00", {}},
                                                    {"2024-01-06 01:00:00", {}},
                                                    {"2024-01-09 22:00:00", {"Custom d7_retained=null"}},
                                                    {"2024-01-16 23:30:00", {"Custom d15_retained=null"}}};
    for (const auto& [time, expected] : checks) {
        SetClock(time);
        QwynRetentionDetector::TryLogRetention();
        EXPECT_EQ(TakeEvents(), expected) << time;
    }

    // Earlier than the last stored login of January 16. The check logs this and leaves both stored
    // times alone.
    SetClock("2024-01-05 12:00:00");
    QwynRetentionDetector::TryLogRetention();
    EXPECT_THAT(LogLines(), ElementsAre("Retention check failed. User went back in time."));
    EXPECT_EQ(SaveStore::GetText("GameAnalytics_install_time"), "01/01/2024 23:00:00");
    EXPECT_EQ(SaveStore::GetText("GameAnalytics_last_login_time"), "01/16/2024 23:30:00");
}

TEST_F(AnalyticsTest, RetentionRefusesAnUnreadableStoredTimeAndReplacesAZeroOne) {
    QwynRetentionDetector::SubsystemRegistration();
    // Registration puts the loading function into the loader's list. Running that list by hand
    // lets each stored text be loaded as at boot.
    const auto checkWithInstallTime = [](const char* stored) {
        SaveStore::SetText("GameAnalytics_install_time", stored);
        QwynLoader::SystemsInitializeFuncListLastPriority.ForEach([](const auto& load) { load(); });
        QwynRetentionDetector::TryLogRetention();
    };
    SetClock("2024-02-03 04:05:06");
    EXPECT_THROW(checkWithInstallTime("soon"), std::invalid_argument);
    // The first moment of year 1 counts as no time at all, so the current clock takes its place.
    checkWithInstallTime("01/01/0001 00:00:00");
    EXPECT_EQ(SaveStore::GetText("GameAnalytics_install_time"), "02/03/2024 04:05:06");
}

TEST_F(AnalyticsTest, TheFifthAndFifteenthVideoAreMilestonesAheadOfTheirCollectEvent) {
    const std::string key = "GameAnalytics_reward_videos_collected";
    // Stored before the loading function runs, so counting goes on from 3 and the first video
    // below is the fourth.
    SaveStore::SetInt(key, 3);
    QwynRewardVideo::SubsystemRegistration();
    QwynLoader::SystemsInitializeFuncListFirstPriority.ForEach([](const auto& load) { load(); });

    for (int count = 4; count <= 16; ++count) {
        QwynAnalyticsAd::RewardVideoCollect("p");
        const Lines events = TakeEvents();
        const bool isMilestone = count == 5 || count == 15;
        ASSERT_EQ(events.size(), isMilestone ? 2 : 1) << count;
        // At 5 and 15 the milestone is the first of two events; otherwise the ad event stands
        // alone.
        EXPECT_THAT(events[0],
                    testing::StartsWith(isMilestone ? fmt::format("Custom d{}_retained=null", count) : "Ad"));
        EXPECT_EQ(SaveStore::GetInt(key), count);
    }

    // Makes the next video the fifth again. Its milestone fails, so the ad event is not sent and
    // the new count is not saved: the store still holds the 16 from the loop.
    QwynRewardVideo::reward_videos_collected = 4;
    FailEveryDispatch();
    QwynAnalyticsAd::RewardVideoCollect("p");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("offline")));
    EXPECT_THAT(TakeEvents(), ElementsAre("Custom d5_retained=null"));
    EXPECT_EQ(SaveStore::GetInt(key), 16);
}

}  // namespace
}  // namespace Qwyn
