/*
 * Drives the boot, the scene manager and the game loader frame by frame and checks the traces they
 * leave. Fixtures write small JSON assets, tests plant callbacks in the loader's static lists, and
 * the engine is then stepped. The callbacks append to one shared list of strings, so a single
 * comparison covers both what ran and in which order. Assets and callbacks have to be in place
 * before the boot, which reads the files and uses up the lists. Logged errors, loader states and
 * open scenes show how far a boot got.
 */
#include <fmt/format.h>

#include "analytics/provider.h"
#include "boot/game_core.h"
#include "boot/game_settings.h"
#include "boot/loader.h"
#include "boot/packets.h"
#include "boot/scene_manager.h"
#include "boot/user_settings.h"
#include "core/main_thread_dispatcher.h"
#include "game/game_loader.h"
#include "platform/content/fields.h"
#include "platform/content/types.h"
#include "platform/host/culture.h"
#include "platform/render/camera.h"
#include "platform/runtime/application.h"
#include "platform/runtime/time.h"
#include "platform/storage/save_store.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using LoaderState = QwynLoader::QwynLoaderState;

// No fixture clears this, so the exact comparisons below count on a test starting with it empty,
// as it does in a process of its own.
std::vector<std::string> events;

// The generic parameter pack lets one helper serve callbacks without arguments as well as those
// that receive a scene. The text is captured by value because the callback runs long after the
// call that made it.
auto Note(std::string event) {
    return [event](auto&&...) { events.push_back(event); };
}

// A plain runtime error, unlike the ContentError that `Breaks` throws. The boot logs this kind and
// goes on where it guards a step, but a ContentError in the same place stops it, so the two are
// not interchangeable in these tests.
void Fail() { throw std::runtime_error("on purpose"); }

/// As a game component that cannot read its settings.
struct Breaks : Component {
    static void Describe(Fields<Breaks>&) {}
    void OnStart() override { throw ContentError("on its start"); }
};

/// As a component that its own code breaks.
struct Throws : Component {
    static void Describe(Fields<Throws>&) {}
    void OnUpdate() override { Fail(); }
};

/// The scenes that have a file, in the engine's order.
std::vector<std::string> OpenScenes() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Scenes::Count(); ++i) {
        // A scene without a path has no file and is left out. Copies of one scene are kept, so A
        // opened twice gives "A", "A".
        if (!Scenes::At(i).Path().empty()) names.push_back(Scenes::At(i).Name());
    }
    return names;
}

/// Three empty scenes, A, B and C.
class WithScenes : public EngineTest {
protected:
    WithScenes() {
        for (const char name : {'A', 'B', 'C'}) WriteAsset(fmt::format("scenes/{}.json", name), R"({ "objects": [] })");
    }
};

class SceneManager : public WithScenes {
protected:
    SceneManager() { Start(); }
};

TEST_F(SceneManager, OverlappingRequestsShareOneLoadAndOneUnload) {
    // Three requests before a frame has passed become one load, whatever their last argument, and
    // those with a callback are answered in the order they were made.
    QwynSceneManager::LoadAdditively("A", Note("first"), false);
    QwynSceneManager::LoadAdditively("A", {}, false);
    QwynSceneManager::LoadAdditively("A", Note("second"), true);
    Step();
    // With `true` a scene that is already open is enough: the callback runs inside the call, which
    // is why "open" is expected without another step.
    QwynSceneManager::LoadAdditively("A", Note("open"), true);
    EXPECT_THAT(events, ElementsAre("first", "second", "open"));

    // With `false` and no load under way, a second copy of A is opened beside the first.
    QwynSceneManager::LoadAdditively("A", {}, false);
    Step();
    EXPECT_THAT(OpenScenes(), ElementsAre("A", "A"));

    events.clear();
    QwynSceneManager::Unload("A", Note("first"));
    QwynSceneManager::Unload("A", Note("second"));
    // B is not open, so there is nothing to wait for and its callback runs at once. That puts "not
    // open" ahead of the two answers for A, which come with the step.
    QwynSceneManager::Unload("B", Note("not open"));
    Step();
    EXPECT_THAT(events, ElementsAre("not open", "first", "second"));
    // Two copies were open and two requests overlapped, yet one copy is left: the requests shared
    // a single unload.
    EXPECT_THAT(OpenScenes(), ElementsAre("A"));
    EXPECT_EQ(QwynSceneManager::AdditiveScenes().size(), 1u);
}

TEST_F(SceneManager, ARequestByPathIsAnswered) {
    // A path is accepted from the scenes folder on, with or without "Assets/" before it, and the
    // callback still gets a scene that goes by its bare name.
    QwynSceneManager::LoadAdditively(
        "scenes/B", [](Scene& scene) { events.push_back(scene.Name()); }, false);
    QwynSceneManager::LoadAdditively(
        "Assets/scenes/A", [](Scene& scene) { events.push_back(scene.Name()); }, false);
    Step();
    EXPECT_THAT(events, ElementsAre("B", "A"));

    // D gets a file so that "more/D" is refused for being a partial path and not for a missing
    // scene. "Assets/C" leaves out the folder in the same way.
    WriteAsset("scenes/more/D.json", R"({ "objects": [] })");
    for (const char* partial : {"more/D", "Assets/C"})
        QwynSceneManager::LoadAdditively(partial, Note("partial"), false);
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("more/D"), HasSubstr("Assets/C")));
    EXPECT_THAT(OpenScenes(), ElementsAre("B", "A")) << "no scene opens that would leave its request unanswered";
}

TEST_F(SceneManager, NeitherAFailingCallbackNorAMissingSceneBlocksLaterRequests) {
    QwynSceneManager::LoadAdditively(
        "A", [](Scene&) { Fail(); }, false);
    // No such file exists yet. The request ends in an error and is dropped, so "too early" must
    // not turn up once the file has been written and the scene loads.
    QwynSceneManager::LoadAdditively("Later", Note("too early"), false);
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on purpose"), HasSubstr("Later")));

    WriteAsset("scenes/Later.json", R"({ "objects": [] })");
    // Had the throwing callback left the first request for A pending, this one would join it and
    // get no answer.
    QwynSceneManager::LoadAdditively("A", Note("A"), false);
    QwynSceneManager::LoadAdditively("Later", Note("Later"), false);
    Step();
    EXPECT_THAT(events, ElementsAre("A", "Later"));
}

/// Boots through a bare splash scene, which the test releases itself, into the game scene A, and B is another.
class Booting : public WithScenes {
protected:
    // Defaults for a boot that succeeds. A test overwrites single files before it boots, and what
    // it leaves alone keeps these values.
    Booting() {
        WriteSettings("");
        WriteSplash("null");
        WriteGameScene("");
    }

    /// The shipped game in A, with more objects before its own.
    static void WriteGameScene(std::string_view objects) {
        std::string scene = ReadFile(Application::Info.assetsFolder / "scenes/Game.json");
        // The shipped file has to begin its object list in exactly this spelling, as the insertion
        // point is found by text.
        constexpr std::string_view kList = R"({ "objects": [)";
        // The shipped objects follow directly, so non-empty `objects` must end in a comma. An
        // empty string leaves the scene as shipped.
        WriteAsset("scenes/A.json", scene.insert(scene.find(kList) + kList.size(), objects));
    }

    // `more` lands in front of the "type" field and so needs a trailing comma on its last entry.
    // `gameScenes` is the inside of a JSON list with its quotes, which makes "" an empty list.
    static void WriteSettings(std::string_view more, std::string_view gameScenes = R"("A", "B")") {
        WriteAsset("settings/QwynGameSettings.json",
                   fmt::format(R"({{ {} "type": "QwynGameSettingsSo", "gameScenes": [{}] }})", more, gameScenes));
    }

    // `packetLoader` is raw JSON, either `null` or an object with a "packets" list. The loader
    // finds its camera by the path "/CoreCamera", so that name has to match the first object's.
    static void WriteSplash(std::string_view packetLoader) {
        WriteAsset("scenes/[Qwyn]SplashScreen.json",
                   fmt::format(R"({{ "objects": [ {{ "name": "CoreCamera", "components": {{ "Camera": {{}} }} }},
                       {{ "components": {{ "QwynLoader": {{ "coreCamera": "/CoreCamera", "packetLoader": {} }} }} }} ] }})",
                               packetLoader));
    }

    // The loader waits in LoadingDebugUi until the splash flag is set, so without that line the
    // boot would hang there. One second of frames is enough for the rest.
    void RunBoot() {
        Boot();
        QwynGameSettings::Instance()->splashScreenLoaded = true;
        StepSeconds(1);
    }

    // Dereferences what it finds, so it suits a boot that is still running or has stopped in the
    // splash scene. After a full boot that scene is closed and its loader gone.
    static QwynLoader& Loader() { return *Scenes::FindComponent<QwynLoader>(); }
};

// Records the consent it is given. With analytics switched off the provider is built but this is
// not called, so neither text appears.
struct Provider : IAnalyticsProvider {
    void Initialize(bool consent) override { events.push_back(consent ? "consent" : "no consent"); }
};

// The first factory throws, the second yields no provider and the third works. "built" in the
// events therefore proves that neither of the others ended the list. The comma expressions give
// the lambdas a return value after the call.
void AddProviderFactories() {
    QwynLoader::AnalyticsInitializeFuncList.Add([] { return Fail(), nullptr; });
    QwynLoader::AnalyticsInitializeFuncList.Add([] { return nullptr; });
    QwynLoader::AnalyticsInitializeFuncList.Add([] { return events.push_back("built"), std::make_shared<Provider>(); });
}

// The lists are filled in another order than they run in, so the expected order cannot come from
// the order of adding. In two of them the failing entry comes first, to show that its successor
// still runs.
TEST_F(Booting, RunsEveryListInOrderPastFailuresAndEndsInTheGameSceneAlone) {
    WriteSettings(R"("qwynAnalyticsEnabled": true,)");
    AddProviderFactories();
    QwynLoader::SystemsInitializeFuncListInGameSystems.Add(Fail);
    QwynLoader::SystemsInitializeFuncListInGameSystems.Add(Note("in game"));
    QwynLoader::SystemsInitializeFuncListLastPriority.Add(Note("last"));
    QwynLoader::SystemsInitializeFuncList.Add(Note("normal"));
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add(Fail);
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add(Note("first"));
    QwynLoader::UpdateStateLoaderFuncList.Add([](const std::string& status) { events.push_back(status); });
    // A change with no scene before it is not recorded.
    QwynSceneManager::ActiveSceneChanged.Subscribe([](Ref<Scene> previous, Ref<Scene> next) {
        if (previous) events.push_back(next->Name());
    });
    // The boot counts itself in the save: 41 stored before it becomes 42.
    SaveStore::SetInt("Qwyn_load_i", 41);
    RunBoot();
    // The boot is over, so the status function planted above no longer hears this and "too late"
    // is absent from the events.
    QwynLoader::UpdateStateLoader("too late");

    EXPECT_THAT(events, ElementsAre("[Qwyn]SplashScreen", "built", "consent", "first", "normal", "last", "in game",
                                    "Загрузка...", "PjGameLoaderScene", "A"));
    // One error each from the factory, the first-priority list and the in-game list. The factory
    // that returned null logs none.
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(3), testing::Each(HasSubstr("on purpose"))));
    EXPECT_THAT(OpenScenes(), ElementsAre("A"));
    EXPECT_EQ(SaveStore::GetInt("Qwyn_load_i"), 42);
    EXPECT_TRUE(QwynGameCore::WaitLoadAll().IsDone());
    EXPECT_EQ(Find("[Qwyn] PjGameLoader").Parent()->Name(), "[Qwyn] Singletons");
    // The lists do not outlive the boot. Adding to one afterwards throws instead of planting
    // something that would never run.
    EXPECT_THROW(QwynLoader::SystemsInitializeFuncList.Add(Fail), NullReference);
}

/// A failure that something guards, and how the boot meets it.
struct GuardedFailure {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. It runs before the
    // boot, while the lists still take entries.
    void (*plant)();
    const char* gameSceneObjects = "";  ///< Before those of the game scene.
};

/// Each in a process of its own, since a process boots once.
class BootingPastAFailure : public Booting, public testing::WithParamInterface<GuardedFailure> {};

TEST_P(BootingPastAFailure, LogsItAndGoesOnToTheGame) {
    GetParam().plant();
    // Replaces the scene written by the constructor. It comes after `plant`, which registers the
    // component type that the added objects may name.
    WriteGameScene(GetParam().gameSceneObjects);
    RunBoot();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on purpose")));
    EXPECT_THAT(OpenScenes(), ElementsAre("A"));
    EXPECT_EQ(QwynGameCore::State(), QwynGameCore::CoreState::LoadedAllSystems);
    EXPECT_EQ(EngineLog::LastFailure(), "") << "the loading window has shown nothing";
}

// The dispatcher case differs from the others: its action only enqueues and returns normally, and
// the failure comes when the dispatcher runs the queued call. The last case throws from a
// component in the opened game scene, and even there one error is expected for the whole run.
const GuardedFailure kGuardedFailures[] = {
    {"Factory", [] { QwynLoader::AnalyticsInitializeFuncList.Add([] { return Fail(), nullptr; }); }},
    {"FirstPriorityAction", [] { QwynLoader::SystemsInitializeFuncListFirstPriority.Add(Fail); }},
    {"NormalAction", [] { QwynLoader::SystemsInitializeFuncList.Add(Fail); }},
    {"LastPriorityAction", [] { QwynLoader::SystemsInitializeFuncListLastPriority.Add(Fail); }},
    {"InGameAction", [] { QwynLoader::SystemsInitializeFuncListInGameSystems.Add(Fail); }},
    {"DispatcherAction",
     [] { QwynLoader::SystemsInitializeFuncListFirstPriority.Add([] { VbMainThreadDispatcher::Enqueue(Fail); }); }},
    {"HookOfTheGameScene", [] { Types::Register<Throws>(); }, R"({ "components": { "Throws": {} } },)"},
};

// The names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Guarded, BootingPastAFailure, testing::ValuesIn(kGuardedFailures),
                         [](const auto& failure) { return failure.param.name; });

// The start action is not guarded like the list entries. Its failure leaves the loader in
// LoadedCore with the splash still open, and is kept as the last failure for display.
TEST_F(Booting, AFailingStepStopsItAndShows) {
    // The action is assigned from inside the last-priority list, so the change happens during the
    // boot but before the game starts.
    QwynLoader::SystemsInitializeFuncListLastPriority.Add(
        [] { QwynLoader::GameStartActionAfterLoadCores = [](const std::function<void()>&) { Fail(); }; });
    RunBoot();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on purpose")));
    EXPECT_THAT(EngineLog::LastFailure(), HasSubstr("on purpose"));
    EXPECT_EQ(Loader().State(), LoaderState::LoadedCore);
    EXPECT_THAT(OpenScenes(), ElementsAre("[Qwyn]SplashScreen"));
}

TEST_F(Booting, WaitsForTheSplashAndThenCreatesTheConsolesOfTheBuildKind) {
    WriteAsset("templates/fps.json", R"({ "name": "Fps" })");
    WriteAsset("templates/console.json", R"({ "name": "Console" })");
    WriteSettings(R"("splashScreenColor": "#FFFFFF", "fpsConsoleInRelease": true,
                     "fpsConsolePrefab": "fps", "debugConsolePrefab": "console",)");
    AddProviderFactories();
    Boot();
    // A full second without the splash flag: the loader must still be waiting, not merely be slow.
    StepSeconds(1);
    EXPECT_EQ(Loader().State(), LoaderState::LoadingDebugUi);
    EXPECT_EQ(Camera::Main()->backgroundColor, kWhite);
    EXPECT_THAT(events, ElementsAre("built")) << "analytics is switched off";
    // Takes the error that the throwing factory logged, which is not the subject here.
    TakeErrors();

    QwynGameSettings::Instance()->splashScreenLoaded = true;
    Step(5);
    EXPECT_EQ(Find("Fps").Parent()->Name(), "[Qwyn] Singletons");
    // The settings enable the FPS console for release but do not mention the debug console, so its
    // prefab alone does not create it.
    EXPECT_FALSE(Scenes::FindObject("Console"));
}

TEST_F(Booting, TakesEachStepInItsOwnFrame) {
    WriteAsset("templates/fps.json", R"({ "name": "Fps" })");
    WriteAsset("templates/console.json", R"({ "name": "Console" })");
    WriteSettings(R"("fpsConsoleInRelease": true, "debugConsoleInRelease": true,
                     "fpsConsolePrefab": "fps", "debugConsolePrefab": "console",)");
    // The frame number is formatted when the callback runs, not when it is added. The outer
    // lambda's argument is copied into the inner one, which outlives it.
    const auto noteFrame = [](std::string event) {
        return [event] { events.push_back(fmt::format("{} {}", event, Time::FrameCount())); };
    };
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add(noteFrame("first"));
    QwynLoader::SystemsInitializeFuncList.Add(noteFrame("normal"));
    QwynLoader::SystemsInitializeFuncListLastPriority.Add(noteFrame("last"));
    QwynLoader::SystemsInitializeFuncListInGameSystems.Add(noteFrame("in game"));
    Boot();
    // Each state that the loader is in at the end of a frame, with that frame.
    std::vector<std::pair<LoaderState, std::int64_t>> states;
    // Records a state when it differs from the last one and returns it, so that it fits into the
    // stop conditions below. Unknown is the state before the loader starts and is skipped.
    const auto noteState = [&states](LoaderState state) {
        if (state != LoaderState::Unknown && (states.empty() || states.back().first != state))
            states.emplace_back(state, Time::FrameCount());
        return state;
    };
    ASSERT_TRUE(StepUntil([&] {
        // The splash scene may not have opened yet in the first frames, hence the check before the
        // state is read.
        const auto loader = Scenes::FindComponent<QwynLoader>();
        return loader && noteState(loader->State()) == LoaderState::LoadingDebugUi;
    }));
    // The loader has already looked at the flag in this frame, so setting it now takes effect in
    // the next one at the earliest.
    const std::int64_t splashLooked = Time::FrameCount();
    QwynGameSettings::Instance()->splashScreenLoaded = true;

    // The reference turns false once the camera is destroyed, which is how the loop below notices
    // the frame.
    const Ref<Camera> camera = Find("CoreCamera").Get<Camera>();
    std::int64_t cameraGone = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (!camera && cameraGone == 0) cameraGone = Time::FrameCount();
        return noteState(Loader().State()) == LoaderState::LoadedGame;
    }));
    // With the last look at the splash in frame 10, the lists run in frames 15, 16, 17 and 18, and
    // LoadedCore is seen at the end of frame 19. A step added to or taken from the boot shifts
    // these numbers.
    const std::int64_t first = splashLooked + 5;
    EXPECT_THAT(events, ElementsAre(fmt::format("first {}", first), fmt::format("normal {}", first + 1),
                                    fmt::format("last {}", first + 2), fmt::format("in game {}", first + 3)));
    // The save and analytics share the frame of the start check; the splash is looked at in the next.
    ASSERT_GE(states.size(), 2);
    EXPECT_EQ(states[0].first, LoaderState::LoadingAnalytics);
    EXPECT_EQ(states[1], std::pair(LoaderState::LoadingDebugUi, states[0].second + 1));
    EXPECT_EQ(splashLooked, states[1].second);
    // The packets' wait of a millisecond ends in the frame after the in-game list.
    EXPECT_THAT(states, Contains(std::pair(LoaderState::LoadedCore, first + 4)));
    EXPECT_EQ(Time::FrameCount(), cameraGone + 1) << "the loader moves on in the frame after the camera goes";

    std::vector<std::string> consoles;
    // Other singletons share this parent, so the loop filters by name. It keeps the order of the
    // children, in which the FPS console comes first.
    for (const auto& child : Find("[Qwyn] Singletons").Children()) {
        if (child->Name() == "Fps" || child->Name() == "Console") consoles.push_back(child->Name());
    }
    EXPECT_THAT(consoles, ElementsAre("Fps", "Console"));
}

TEST_F(Booting, WithoutSettingsTheLoaderNeverStarts) {
    RemoveAsset("settings/QwynGameSettings.json");
    RunBoot();
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(EngineLog::WithoutColourTags(errors[0]),
              "settings/QwynGameSettings.json: [QwynGameSettings] QwynSettings Not Loaded == null");
    EXPECT_EQ(Loader().State(), LoaderState::Unknown);
    // 8 is not a state the loader accepts, and SetState throws instead of storing it.
    EXPECT_THROW(Loader().SetState(static_cast<LoaderState>(8)), ArgumentOutOfRange);
}

// An empty action is no failure. The core reports that its systems are loaded, while the loader
// stays in LoadedCore because nothing takes it on to the game.
TEST_F(Booting, WithoutAGameStartActionItRestsInTheSplashScene) {
    QwynLoader::SystemsInitializeFuncListLastPriority.Add([] { QwynLoader::GameStartActionAfterLoadCores = {}; });
    RunBoot();
    EXPECT_EQ(Loader().State(), LoaderState::LoadedCore);
    EXPECT_EQ(QwynGameCore::State(), QwynGameCore::CoreState::LoadedAllSystems);
    EXPECT_THAT(OpenScenes(), ElementsAre("[Qwyn]SplashScreen"));
}

// The same list passes over a plain exception, but a ContentError ends the boot there. The core
// stays in LoadedWaitSystems, which tells this stop from one after the systems are ready.
TEST_F(Booting, AContentFailureStopsItBeforeTheGame) {
    const auto broken = [] { throw ContentError("levels/01.json:3: broken"); };
    QwynLoader::SystemsInitializeFuncList.Add(broken);
    RunBoot();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("levels/01.json:3: broken")));
    EXPECT_EQ(Loader().State(), LoaderState::LoadedCore);
    EXPECT_EQ(QwynGameCore::State(), QwynGameCore::CoreState::LoadedWaitSystems);
    EXPECT_THAT(OpenScenes(), ElementsAre("[Qwyn]SplashScreen"));
}

// These settings are required: a missing file counts as a failure and halts the boot, while
// missing user settings are merely logged.
TEST_F(Booting, WithoutItsUiSettingsItStopsBeforeTheGame) {
    RemoveAsset("settings/QwynUiManagerSettings.json");
    RunBoot();
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(EngineLog::WithoutColourTags(errors[0]),
              "settings/QwynUiManagerSettings.json: [QwynUiManager] QwynUiSettings Not Loaded == null");
    EXPECT_EQ(EngineLog::LastFailure(), errors[0]) << "the loading window shows it";
    EXPECT_EQ(Loader().State(), LoaderState::LoadedCore);
    EXPECT_EQ(QwynGameCore::State(), QwynGameCore::CoreState::LoadedWaitSystems);
    EXPECT_THAT(OpenScenes(), ElementsAre("[Qwyn]SplashScreen"));
}

TEST_F(Booting, AContentFailureAsTheGameStartsKeepsTheSplash) {
    Types::Register<Breaks>();
    WriteGameScene(R"({ "components": { "Breaks": {} } },)");
    RunBoot();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on its start")));
    EXPECT_EQ(Loader().State(), LoaderState::LoadedCore);
    // The component fails when A is already open, so A stays beside the splash, which is not
    // closed.
    EXPECT_THAT(OpenScenes(), ElementsAre("[Qwyn]SplashScreen", "A"));
}

// The list is checked before the loader starts, so the state is still Unknown. A listed scene that
// lacks the game shows only once it has been opened, as the next test has it.
TEST_F(Booting, AnEmptySceneListIsAnErrorAtTheListAndTheLoaderNeverStarts) {
    WriteSettings("", "");
    RunBoot();
    EXPECT_THAT(TakeErrors(), ElementsAre("ContentError: settings/QwynGameSettings.json:1: gameScenes: expected at "
                                          "least one scene, the first of which the game loads"));
    EXPECT_EQ(Loader().State(), LoaderState::Unknown);
}

TEST_F(Booting, AGameSceneWithoutTheGameStopsItWithAnErrorAtTheList) {
    // B is an empty scene, since the fixture writes the shipped game into A alone.
    WriteSettings("", R"("B")");
    RunBoot();
    EXPECT_THAT(TakeErrors(), ElementsAre("ContentError: settings/QwynGameSettings.json:1: gameScenes: expected a "
                                          "scene that holds a PjGameManager, and \"B\" holds none"));
    EXPECT_EQ(Loader().State(), LoaderState::LoadedCore);
    EXPECT_THAT(OpenScenes(), ElementsAre("[Qwyn]SplashScreen", "PjGameLoaderScene", "B"));
}

/// Takes two frames, and fails when it is named "Broken".
struct SlowPacket : QwynPacket {
    static void Describe(Fields<SlowPacket>& fields) { fields.Inherit<QwynPacket>(); }

    Task Load() override {
        // `Loaded` turns true with a progress of 100, not before: it is false on entering both
        // rounds and true after them. Waiting a frame after each value gives the loader time to
        // report it. A "Broken" packet gets no further than 99.5.
        for (const float progress : {99.5f, 100.0f}) {
            EXPECT_FALSE(Loaded());
            SetProgress(progress);
            co_await NextFrame();
            if (namePacket == "Broken") Fail();
        }
        EXPECT_TRUE(Loaded());
    }
};

class Packets : public Booting {
protected:
    // The type must be registered before the boot, because the splash scene names it by text. The
    // packets are JSON objects separated by commas, and "" gives a loader with an empty list,
    // which differs from the `null` of the other tests.
    void BootWith(std::string_view packets) {
        Types::Register<SlowPacket>();
        WriteSplash(fmt::format(R"({{ "packets": [{}] }})", packets));
        QwynLoader::UpdateStateLoaderFuncList.Add([](const std::string& status) { events.push_back(status); });
        RunBoot();
    }
};

TEST_F(Packets, WithNoneTheClientIsUpToDate) {
    BootWith("");
    EXPECT_THAT(events, ElementsAre("Проверка обновлений...", "Актуальная версия клиента!"));
    EXPECT_THAT(OpenScenes(), ElementsAre("A"));
}

TEST_F(Packets, LoadOneAfterAnotherWithTheirProgress) {
    // The culture decides the decimal separator, so 99.5 is shown as "99,5%", and 100 without a
    // fraction.
    Culture::Set("ru");
    // The bundle between the two has no name and adds no status of its own, nor does it hold up
    // the packet after it.
    BootWith(R"({ "type": "SlowPacket", "namePacket": "Maps" }, { "type": "LoadPacketBundle" },
                { "type": "SlowPacket", "namePacket": "Music" })");
    EXPECT_THAT(events, ElementsAre("Проверка обновлений...", "Maps... 99,5%", "Maps... 100%", "Music... 99,5%",
                                    "Music... 100%", "Загрузка завершена!"));
    EXPECT_THAT(OpenScenes(), ElementsAre("A"));
}

// Packets are not guarded like the list entries: one failure leaves the loader in
// LoadingExternalPackages.
TEST_F(Packets, AFailingOneStopsTheBoot) {
    BootWith(R"({ "type": "SlowPacket", "namePacket": "Broken" })");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("on purpose")));
    EXPECT_EQ(Loader().State(), LoaderState::LoadingExternalPackages);
}

TEST_F(Booting, UserSettingsAreOnUntilSwitchedOff) {
    WriteAsset("settings/QwynUserGameSettings.json", R"({ "type": "QwynUserGameSettingsSo", "setups": [
        { "Id": "new", "Name": "Fresh" }, { "Id": "old", "Name": "Kept", "state": true } ] })");
    // The stored value wins over the file, where "old" has a state of true. "new" has neither a
    // stored value nor a state, so it starts on and is saved as such.
    SaveStore::SetBool("old", false);
    RunBoot();
    EXPECT_THAT(LogLines(),
                testing::IsSupersetOf({"Init user settings", "Fresh set state True", "Kept set state False"}));
    EXPECT_TRUE(SaveStore::GetBool("new"));

    QwynUserGameSetup& fresh = QwynUsesGameSettings::Instance()->gameSettingsSo->setups.at(0);
    fresh.StateChange.Subscribe([](bool state) { events.push_back(state ? "on" : "off"); });
    fresh.SetState(false);
    // Setting the same value again still notifies, hence "off" twice.
    fresh.SetState(false);
    EXPECT_THAT(events, ElementsAre("off", "off"));
    // The fallback is true, so false can only come from what SetState stored.
    EXPECT_FALSE(SaveStore::GetBool("new", true));
}

TEST_F(Booting, APlayerAwayFromTheWindowLetsTheBootEndAndThenPausesTheGame) {
    // The player's last change before the boot counts. The pause it asks for is held back until
    // the boot has ended, since pausing earlier would stop the loading itself.
    Application::SetPlayerAway(true);
    Application::SetPlayerAway(false);
    Application::SetPlayerAway(true);
    Boot();
    QwynGameSettings::Instance()->splashScreenLoaded = true;
    ASSERT_TRUE(StepUntil([] { return Application::IsPaused(); }));
    EXPECT_THAT(OpenScenes(), ElementsAre("A")) << "the boot has gone on to the end, the loading window too";

    // Once the boot is over a change takes effect within the call, so no frame is stepped here.
    Application::SetPlayerAway(false);
    EXPECT_FALSE(Application::IsPaused());
    Application::SetPlayerAway(true);
    EXPECT_TRUE(Application::IsPaused());
}

TEST_F(Booting, WithoutUserSettingsItSaysSoAndGoesOnToTheGame) {
    RemoveAsset("settings/QwynUserGameSettings.json");
    RunBoot();
    EXPECT_THAT(LogLines(), testing::Contains("QwynUsesGameSettings:QwynUserSettings Not Loaded == null"));
    EXPECT_FALSE(EngineLog::HasFailed());
    // The settings object stays null in this case, so code that reads it has to check first.
    EXPECT_FALSE(QwynUsesGameSettings::Instance()->gameSettingsSo);
    EXPECT_THAT(OpenScenes(), ElementsAre("A"));
}

using GameLoader = Booting;

TEST_F(GameLoader, ASwapReplacesOnlyTheFirstOpenGameScene) {
    RunBoot();
    QwynSceneManager::LoadAdditively("B", {}, false);
    Step();
    // A and B are open and the swap closes the first, A, and opens it anew, giving "B", "A". The
    // list is taken inside the callback, which shows that the old scene is already gone by then.
    PjGameLoader::Instance()->LoadCurrentLevel([] { events = OpenScenes(); });
    Step(10);

    EXPECT_THAT(events, ElementsAre("B", "A"));
    EXPECT_EQ(Scenes::Active().Name(), "A");
    // The list holds two scenes, and an id beyond them still yields one of them.
    EXPECT_EQ(PjGameLoader::Instance()->GetSceneForLevelId(4), "B");
}

// With a start scene and no additional scenes, neither the splash nor a listed game scene is left
// open.
TEST_F(GameLoader, AStartInASceneLoadsItOnceAndNoGameScene) {
    QwynGameCore::StartInScene("C");
    RunBoot();
    EXPECT_THAT(OpenScenes(), ElementsAre("C"));
    EXPECT_EQ(Scenes::Active().Name(), "C");
}

// B is in the settings' list and so already serves as the game scene: A is not loaded, and the
// additional scenes open in their given order without becoming active.
TEST_F(GameLoader, AnEditorsListedSceneStaysActiveBesideTheOthers) {
    QwynGameCore::StartInScene("B");
    QwynGameCore::AdditionalScenesInEditor = {"C", "PjGameLoaderScene"};
    RunBoot();
    EXPECT_THAT(OpenScenes(), ElementsAre("B", "C", "PjGameLoaderScene"));
    EXPECT_EQ(Scenes::Active().Name(), "B");
}

// C is not in the list, so the game still has to come from it. A ends up open and active beside C,
// and the additional scene B, itself a listed game scene, is no longer open.
TEST_F(GameLoader, AnEditorsUnlistedSceneGetsTheGameSwappedIn) {
    QwynGameCore::StartInScene("C");
    QwynGameCore::AdditionalScenesInEditor = {"B"};
    RunBoot();
    EXPECT_THAT(OpenScenes(), ElementsAre("C", "A"));
    EXPECT_EQ(Scenes::Active().Name(), "A");
}

}  // namespace
}  // namespace Qwyn
