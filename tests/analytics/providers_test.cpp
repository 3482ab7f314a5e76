/*
 * Checks what four analytics back ends make of the hub's events. The fixture constructs the
 * providers, `Initialize` hands them to the application, and the back ends write their calls to
 * journals, from which `Take` returns the lines added since its last call. The tests report events
 * through the builders, or through `Log` for shapes the builders do not produce, and compare the
 * new lines. Settings and the debug flag have to be changed before `Initialize`. The tests at the
 * end check the names for Adjust without any provider.
 */
#include <fmt/format.h>

#include "analytics/ad_events.h"
#include "analytics/application.h"
#include "analytics/custom_events.h"
#include "analytics/level_events.h"
#include "analytics/providers/adjust/event_names.h"
#include "analytics/providers/adjust/provider.h"
#include "analytics/providers/brezzo/provider.h"
#include "analytics/providers/facebook/provider.h"
#include "analytics/providers/game_analytics/provider.h"
#include "analytics/providers/game_analytics/wrapper.h"
#include "boot/game_core.h"
#include "platform/host/culture.h"
#include "platform/runtime/application.h"
#include "support/engine_test.h"
#include "support/journals.h"

namespace Qwyn {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using Category = QwynAnalyticsEventType;
using Lines = std::vector<std::string>;

/// The four providers on the shipped settings, constructed but not yet initialised.
class Providers : public StartedEngineTest {
protected:
    Providers() {
        QwynGameSettings::InstantiateSingleton(true);
        QwynAnalyticsApplication::InstantiateSingleton(true);
        Step();
    }

    static QwynGameSettingsSo& Settings() { return *QwynGameSettings::Instance()->qwynGameSettingsSo; }

    void Initialize(bool consent = true) { QwynAnalyticsApplication::Initialize(consent, _providers); }

    /// Initialises, waits for every SDK, and passes over what the start has written.
    void StartQuietly() {
        Initialize();
        // Facebook is ready only after a frame, and events that come earlier do not reach it.
        Step();
        for (const char* journal : kJournals) Take(journal);
    }

    /// The journal's new lines, without the quotation marks.
    Lines Take(const std::string& journal) {
        Lines lines = ReadJournal(Application::Info.dataFolder, journal);
        // The exchange stores the full count and returns the previous one before anything is
        // erased. With 5 lines taken earlier and 7 in the file, it drops 5 and remembers 7. A
        // journal that is read for the first time starts at 0.
        lines.erase(lines.begin(), lines.begin() + std::exchange(_taken[journal], std::ssize(lines)));
        // A text "5" and a number 5 look the same after this; a test that has to tell them apart
        // reads the journal itself.
        for (std::string& line : lines) std::erase(line, '"');
        return lines;
    }

    static bool HasNoJournal() { return !std::filesystem::exists(Application::Info.dataFolder / "analytics"); }

    // Goes past the builders, so it can send unknown kinds and parameters of the wrong type, and
    // an exception from the dispatch reaches the test. The parameters replace any that the event
    // already has.
    static void Log(QwynGameEvent event, ParamDictionary::Entries params = {}) {
        event.EventParams = ParamDictionary::Make(params);
        QwynAnalytics::LogEvent(event);
    }

    static void ReportEveryLevelKind() {
        QwynAnalyticsGame::LevelStart(4, 1);
        QwynAnalyticsGame::LevelComplete(4, 1, 250, nullptr, "desert", "night");
        QwynAnalyticsGame::LevelFail(5, 1);
        QwynAnalyticsGame::LevelRestart(5, 2);
        // Neither a kind nor a mission, to show what each back end does with a bare level event.
        Log({.QwynAnalyticsEventType = Category::Level});
    }

    // The order matters: Adjust comes first, so an exception there keeps an event from the other
    // three.
    QwynAnalyticsApplication::Providers _providers{
        std::make_shared<QwynAdjustProvider>(), std::make_shared<GameAnalyticsProvider>(),
        std::make_shared<QwynFacebookAnalyticsProvider>(), std::make_shared<QwynBrezzoAnalyticsProvider>()};
    // How many lines of each journal have been taken so far.
    std::map<std::string, std::ptrdiff_t> _taken;
};

TEST_F(Providers, GameAnalyticsGetsEveryLevelEventWithAScore) {
    StartQuietly();
    ReportEveryLevelKind();
    // The mission goes into the first progression field and the two collections into the others.
    // An event without a score sends 0. Restart has no status of its own, so it comes out as
    // Undefined, just like the event without a kind.
    const auto progression = [](const char* status, const char* level, int score, const char* a = "",
                                const char* b = "") {
        return fmt::format(
            "{{call:AddProgressionEventWithScore,status:{},progression01:{},progression02:{},progression03:{},score:{},"
            "fields:null}}",
            status, level, a, b, score);
    };
    EXPECT_THAT(
        Take("gameanalytics"),
        ElementsAre(progression("Start", "4", 0), progression("Complete", "4", 250, "desert", "night"),
                    progression("Fail", "5", 0), progression("Undefined", "5", 0), progression("Undefined", "", 0)));
}

TEST_F(Providers, GameAnalyticsGetsAdsWithAReasonOnlyForFailures) {
    StartQuietly();
    QwynAnalyticsAd::BannerLoad("top", "net");
    // A failed load is reported as a failed show, together with its reason.
    QwynAnalyticsAd::InterstitialLoadFail("net", QwynAnalyticsAdErrorType::NoFill);
    // The end of an ad is a Hide, which has no counterpart here and becomes Undefined.
    QwynAnalyticsAd::InterstitialEnd("win", "net");
    QwynAnalyticsAd::RewardVideoCollect("shop");
    // A format outside the enum, with no provider, placement or error given: each falls back to a
    // placeholder, and the failure still uses the call with a reason.
    Log({.QwynAnalyticsEventType = Category::Ad,
         .QwynAnalyticsAdType = AdFormat{9},
         .QwynAnalyticsAdEventType = AdEventKind::ShowFail});
    EXPECT_THAT(
        Take("gameanalytics"),
        ElementsAre(
            "{call:AddAdEvent,action:Loaded,type:Banner,sdkName:net,placement:top,fields:null}",
            "{call:AddAdEventWithNoAdReason,action:FailedShow,type:Interstitial,sdkName:net,"
            "placement:no_placement,reason:NoFill,fields:null}",
            "{call:AddAdEvent,action:Undefined,type:Interstitial,sdkName:net,placement:win,fields:null}",
            "{call:AddAdEvent,action:RewardReceived,type:RewardedVideo,sdkName:unknown,placement:shop,fields:null}",
            "{call:AddAdEventWithNoAdReason,action:FailedShow,type:Undefined,sdkName:unknown,"
            "placement:unknown,reason:Undefined,fields:null}"));
}

TEST_F(Providers, DesignAndErrorEventsReachGameAnalyticsAndThePublisher) {
    StartQuietly();
    Log({Category::Heartbeat});
    // An empty message cannot name the event, so the category does. The next event has a message
    // and a value, which selects the call with a value.
    QwynAnalyticsLogEvents::DebugEvent("");
    Log({Category::Debug}, {{"message", "fps"}, {"messageValue", 59.9f}});
    QwynAnalyticsLogEvents::ErrorEvent(ErrorEventSeverity::Warning, "boom");
    // An unknown severity becomes Undefined, while the fields keep its number 8. The missing
    // message stays in the GameAnalytics fields as null, but is left out of the publisher's
    // variables.
    QwynAnalyticsLogEvents::ErrorEvent(ErrorEventSeverity{8}, std::nullopt);
    for (Category ignored : {Category::IAP, Category::ML, Category::ABTest, Category::Funnel, Category::Custom})
        Log({ignored});

    // The start event took number 0 in `StartQuietly`, the heartbeat 1 and the debug events 2 and
    // 3, so the first error has 4. The ignored categories leave no line.
    EXPECT_THAT(
        Take("gameanalytics"),
        ElementsAre("{call:NewDesignEvent,name:Heartbeat}", "{call:NewDesignEvent,name:Debug}",
                    "{call:NewDesignEventWithValue,name:fps,value:59.9}",
                    AllOf(HasSubstr("severity:Warning,message:boom,fields:{message:boom,errorType:Warning,timeInApp:"),
                          EndsWith("sequenceId:4}}")),
                    HasSubstr("severity:Undefined,message:null,fields:{message:null,errorType:8,")));
    EXPECT_THAT(Take("publisher"),
                ElementsAre("{call:TrackCustomEvent,name:Heartbeat,variables:null}",
                            "{call:TrackCustomEvent,name:Debug,variables:null}",
                            "{call:TrackCustomEvent,name:fps,variables:{value:59.9}}",
                            HasSubstr("name:boom,variables:{message:boom,errorType:Warning,timeInApp:"),
                            HasSubstr("name:null,variables:{errorType:8,")));
    // Read without `Take`, which would strip the quotation marks that show the number being sent
    // as a text.
    EXPECT_THAT(ReadJournal(Application::Info.dataFolder, "publisher").back(), EndsWith(R"("sequenceId":"5"}})"));
    EXPECT_THAT(Take("facebook"), IsEmpty());
}

TEST_F(Providers, GameAnalyticsGetsTheNewestThousandEarlyEventsInOrder) {
    // Five more than the queue holds: 1 to 5 are dropped, and 6 to 1005 wait for the
    // initialisation. Number 1006 then goes out directly, behind the queued ones.
    for (int i = 1; i <= 1005; ++i) QwynAnalyticsLogEvents::DebugEvent(fmt::to_string(i));
    EXPECT_TRUE(HasNoJournal());
    Initialize();
    QwynAnalyticsLogEvents::DebugEvent("1006");

    Lines expected{"{call:Initialize}"};
    for (int i = 6; i <= 1006; ++i) expected.push_back(fmt::format("{{call:NewDesignEvent,name:{}}}", i));
    EXPECT_EQ(Take("gameanalytics"), expected);
}

// The refusal throws away what was queued, and the later consent does start the SDK but does not
// bring the queue back. So the journal has the initialisation and neither of the two events.
TEST_F(Providers, ARefusedConsentDisablesTheGameAnalyticsQueueForGood) {
    QwynAnalyticsLogEvents::DebugEvent("before");
    EXPECT_FALSE(QwynGameAnalyticsWrapper::Initialize(false));
    EXPECT_TRUE(QwynGameAnalyticsWrapper::Initialize(true));
    QwynAnalyticsLogEvents::DebugEvent("after");
    EXPECT_THAT(Take("gameanalytics"), ElementsAre("{call:Initialize}"));
    EXPECT_TRUE(Find("GameAnalytics").Get<GameAnalyticsComponent>()) << "it is made when no template brought it";
}

TEST_F(Providers, ThePublisherCountsGamesAndGetsEveryLevelEventAsAGameStart) {
    Initialize();
    // The last line is the event that the initialisation itself logs. It has no message, so its
    // custom event has no name.
    EXPECT_THAT(Take("publisher"),
                ElementsAre("{call:Initialize,sessionParameters:{BrezzokitVersion:5.0.3_CX,SegmentationUuid:null,"
                            "AbTestUuid:null,AbTestCohortUuid:,AbTestVersionUuid:null}}",
                            "{call:IncrementAppLaunchCount,count:1}", "{call:TrackEvent,name:app_install,data:null}",
                            "{call:TrackEvent,name:app_open,data:null}",
                            HasSubstr("TrackCustomEvent,name:null,variables:{timeInApp:0,")));

    ReportEveryLevelKind();
    const auto game = [](const char* data) {
        return fmt::format("{{call:TrackEvent,name:game_start,data:{{{}}}}}", data);
    };
    // The start and the restart raise the game count, so the restart reports 2, while only the
    // completion raises the count of successes. The event without a kind goes out with an empty
    // level and the current count.
    EXPECT_THAT(Take("publisher"),
                ElementsAre("{call:IncrementGameCount,count:1}", game("level:4,game_count:1,best_score:0.0"),
                            "{call:UpdateLevel,level:4}", "{call:IncrementSuccessfulGameCount,count:1}",
                            game("level:4,game_count:1,status:true,score:0"), "{call:UpdateLevel,level:5}",
                            game("level:5,game_count:1,status:false,score:0"), "{call:IncrementGameCount,count:2}",
                            game("level:5,game_count:2,best_score:0.0"), game("level:,game_count:2")));
}

TEST_F(Providers, FacebookGetsActivationsAndLevelsOnceItIsReady) {
    Initialize();
    // Too early: Facebook becomes ready in the following frame, and this event is lost, not
    // queued, so no level line follows the activation.
    QwynAnalyticsGame::LevelStart(1, 1);
    Step();
    EXPECT_THAT(Take("facebook"),
                ElementsAre(AllOf(HasSubstr("call:Init,"), HasSubstr("en_US")), "{call:ActivateApp}"));

    // Pausing writes nothing; only the resume activates the app again.
    Log({Category::Application, ApplicationEventKind::Paused});
    Log({Category::Application, ApplicationEventKind::Resumed});
    ReportEveryLevelKind();
    const auto level = [](const char* parameters) {
        return fmt::format("{{call:LogAppEvent,name:fb_mobile_level_achieved,valueToSum:null,parameters:{{{}}}}}",
                           parameters);
    };
    // Five level events give four lines, as the one without a kind is left out. Only the
    // completion and the failure carry a success flag and a number of items.
    EXPECT_THAT(Take("facebook"),
                ElementsAre("{call:ActivateApp}", level("fb_level:4,fb_description:Level Started"),
                            level("fb_level:4,fb_success:1,fb_num_items:0,fb_description:Level Complete"),
                            level("fb_level:5,fb_success:0,fb_num_items:0,fb_description:Level Failed"),
                            level("fb_level:5,fb_description:Level Restart")));
}

TEST_F(Providers, AdjustGetsTheNamesOfTheParametersThatHaveAValue) {
    // Set before the initialisation, which picks the environment and the log level from it.
    QwynGameCore::isDebugBuild = false;
    Initialize();
    QwynAnalyticsGame::LevelComplete(1, 1, 20);
    // The null parameter is left out, and `eventName` serves both as the event's token and as its
    // name. Without one, the token is custom_event and the name is derived from the category and
    // kind.
    Log({Category::Custom}, {{"d3_retained", nullptr}, {"eventName", "gift"}});

    // Each parameter is paired with its Adjust name, not with its value. Some names have their own
    // mapping, such as missionID to level_num; the stamps just turn into snake case.
    const auto tracked = [](const char* token, const char* own, const char* name) {
        return fmt::format(
            "{{call:TrackEvent,event:{},parameters:{{{}timeInApp:time_in_app,timestamp:timestamp,sequenceId:sequence_"
            "id,evName:{}}}}}",
            token, own, name);
    };
    EXPECT_THAT(
        Take("adjust"),
        ElementsAre("{call:Start,environment:Production,logLevel:Error}", tracked("custom_event", "", "game_started"),
                    tracked("custom_event",
                            "missionID:level_num,missionAttempt:level_attempt,userScore:level_score,"
                            "missionType:mission_type,missionName:mission_name,",
                            "level_complete"),
                    tracked("gift", "eventName:event_name,", "gift")));
    EXPECT_EQ(Find("Adjust").Parent()->Name(), "[Qwyn] Singletons");
}

TEST_F(Providers, ADebugBuildStartsAdjustInItsSandbox) {
    QwynGameCore::isDebugBuild = true;
    Initialize();
    EXPECT_EQ(Take("adjust").at(0), "{call:Start,environment:Sandbox,logLevel:Verbose}");
}

TEST_F(Providers, AnUnreadableEventIsDroppedByEachGuardButStopsTheDispatchAtAdjust) {
    StartQuietly();
    // The mission is read as a text, so the integer cannot be read. The events below do the same
    // with an integer for the value, the message and the placement, apart from the unknown level
    // kind, which is dropped although an event without any kind is passed on.
    Log({.QwynAnalyticsEventType = Category::Level, .EventType = LevelEventKind::Start}, {{"missionID", 4}});
    Log({.QwynAnalyticsEventType = Category::Level, .EventType = LevelEventKind{5}});
    Log({Category::Debug}, {{"messageValue", 1}});
    Log({Category::Error}, {{"message", 1}});
    Log({Category::Ad}, {{"placement", 1}});
    // Adjust sends only the names of these parameters, so their types do not matter to it and it
    // gets all five.
    EXPECT_EQ(Take("adjust").size(), 5);

    // The event's name is the one parameter here that Adjust does read as a text. It has no guard,
    // so the exception leaves the hub before the other back ends see the heartbeat.
    EXPECT_THROW(Log({Category::Heartbeat}, {{"eventName", 1}}), InvalidCast);
    for (const char* journal : kJournals) EXPECT_THAT(Take(journal), IsEmpty()) << journal;
    // The guards drop events silently.
    EXPECT_THAT(LogLines(), IsEmpty());
}

// Each `Initialize` has a different reason not to start anything, and the journals are checked
// once at the end. A failure therefore does not tell which of the attempts got through.
TEST_F(Providers, NoneStartsWithoutConsentOrInTheEditorOrWhenSwitchedOff) {
    Initialize(false);

    Application::Info.platform = PlatformKind::Editor;
    QwynGameSettingsSo& settings = Settings();
    settings.adjustEnabledInEditor = settings.brezzoAnalyticsInEditorEnabled = false;
    settings.facebookInEditorEnabled = settings.gameAnalyticsInEditorEnabled = false;
    Initialize();

    Application::Info.platform = PlatformKind::Android;
    settings.adjustEnabled = settings.brezzoAnalyticsEnabled = settings.facebookEnabled =
        settings.gameAnalyticsEnabled = false;
    Initialize();

    // Adjust is switched on again, but it has no token for the platform set above, so it still
    // must not start.
    settings.adjustEnabled = true;
    settings.adjustAndroidToken.clear();
    Initialize();

    Step();
    ReportEveryLevelKind();
    EXPECT_TRUE(HasNoJournal());
}

TEST_F(Providers, ThePublisherLeavesTheHubWithoutConsentButNotWhenSwitchedOff) {
    Settings().brezzoAnalyticsEnabled = false;
    Initialize();
    // The switched-off provider still listens to the hub. Its back end has not started, though, so
    // this game is not counted.
    QwynAnalyticsGame::LevelStart(1, 1);
    EXPECT_EQ(BrezzoSdk::Get().GameCount(), 0) << "a back end that has not started keeps no counts";

    // Starts the back end directly, past the provider, so that the next level start shows up as a
    // count of 1.
    BrezzoSdk::Get().Initialize({});
    QwynAnalyticsGame::LevelStart(1, 1);
    // The refusal ends the listening: the level start after it leaves the count at 1.
    Initialize(false);
    QwynAnalyticsGame::LevelStart(1, 1);
    EXPECT_EQ(BrezzoSdk::Get().GameCount(), 1);
}

TEST(AdjustNames, NameEventsByCategoryAndKindInEveryCulture) {
    Culture::Set("tr");
    const auto ad = [](AdFormat format, AdEventKind kind) {
        return QwynGameEvent{
            .QwynAnalyticsEventType = Category::Ad, .QwynAnalyticsAdType = format, .QwynAnalyticsAdEventType = kind};
    };
    const auto purchase = [](QwynAnalyticsIAPEventType kind) {
        return QwynGameEvent{.QwynAnalyticsEventType = Category::IAP, .QwynAnalyticsIAPEventType = kind};
    };
    // An application event without a kind has no name at all, unlike the cases that give
    // undefined. A format outside the enum keeps its number, as in 9_undefined, but the Undefined
    // format gives plain undefined whatever the kind. Trade has no name of its own either.
    std::pair<QwynGameEvent, OptionalText> cases[] = {
        {{Category::Application, ApplicationEventKind::Resumed}, "game_resumed"},
        {{Category::Application}, std::nullopt},
        {{.QwynAnalyticsEventType = Category::Level, .EventType = LevelEventKind::Restart}, "level_restart"},
        {ad(AdFormat::Interstitial, AdEventKind::Hide), "interstitial_hide"},
        {ad(AdFormat::RewardedVideo, AdEventKind::RewardRecieved), "rewardedvideo_collect"},
        {ad(AdFormat{9}, AdEventKind{9}), "9_undefined"},
        {ad(AdFormat::Undefined, AdEventKind::Show), "undefined"},
        {purchase(QwynAnalyticsIAPEventType::Return), "iap_return"},
        {purchase(QwynAnalyticsIAPEventType::Trade), "undefined"},
        {{Category::Funnel}, "funnel_event"},
        {{Category::Custom}, "undefined"}};
    for (auto& [event, name] : cases) {
        // An empty `eventName` must not replace the derived name the way a filled one does.
        event.EventParams = ParamDictionary::Make({{"eventName", ""}});
        EXPECT_EQ(QwynAdjustEvent::GetEventName(event), name);
    }
}

// A capital starts a word after a small letter, and in a run of capitals the last one does when a
// small letter follows: ABTest gives ab_test, but userXP gives user_xp. A digit starts no word and
// ends none, so Level2Boss stays in one piece. Characters that are neither letters nor digits are
// dropped, and a run of them leaves one underscore between words and none at the ends. A byte that
// is not valid UTF-8 counts as such a character, while Cyrillic letters are kept and lowered.
TEST(AdjustNames, PartWordsAtHumpsAndAtDroppedCharacters) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"timeInApp", "time_in_app"},
                                                         {"levelCollection1", "level_collection1"},
                                                         {"ABTest", "ab_test"},
                                                         {"userXP", "user_xp"},
                                                         {"Level2Boss", "level2boss"},
                                                         {"d3_retained", "d3_retained"},
                                                         {"a_Big", "a_big"},
                                                         {" x - Y 2!", "x_y_2"},
                                                         {"a_-b", "a_b"},
                                                         {"новыйУровень", "новый_уровень"},
                                                         {"a\xFFz", "a_z"}};
    for (auto [text, snake] : cases) EXPECT_EQ(QwynAdjustEvent::ToSnakeCase(text), snake) << text;
}

}  // namespace
}  // namespace Qwyn
