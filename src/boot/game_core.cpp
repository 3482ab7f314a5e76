/*
 * Takes the boot from the engine's start-up hooks to the loading of the splash scene.
 * BeforeSceneLoad creates the core object and its companions and then waits for the first scene.
 * Once that has loaded, CoreLoaded creates the remaining singletons and loads the splash scene.
 * The state then rests at LoadedWaitSystems until SetLoadedAllSystems moves it on and so releases
 * those who await WaitLoadAll.
 */
#include "boot/game_core.h"

#include <fmt/format.h>

#include "analytics/application.h"
#include "boot/game_settings.h"
#include "boot/loading_window.h"
#include "boot/scene_manager.h"
#include "core/coroutines.h"
#include "core/main_thread_dispatcher.h"
#include "core/update_loop.h"
#include "platform/runtime/application.h"
#include "platform/runtime/enum_names.h"

namespace Qwyn {
namespace {

// Kept outside the handler so that CoreLoaded can end the subscription that called it.
Subscription firstSceneLoaded;

void ActivateSplashScene(Scene& scene) {
    QwynGameCore::Log(scene.Name() + "loaded");
    Scenes::SetActive(scene);
}

}  // namespace

void QwynGameCore::StartInScene(const std::string& sceneName) {
    isEditorStart = true;
    ActiveSceneNameInEditor = sceneName;
    // An active scene that is listed neither here nor as a game scene would get the game swapped in over it.
    AdditionalScenesInEditor = {sceneName};
}

void QwynGameCore::SetState(CoreState state) {
    _sState = state;
    Log(fmt::format("State:{}", EnumName(state)));
}

void QwynGameCore::SetLoadedAllSystems() {
    // A call that comes too early is not remembered. Made during Starting it is lost, and
    // WaitLoadAll goes on waiting until somebody calls again after InitSystems.
    if (_sState == CoreState::LoadedWaitSystems) SetState(CoreState::LoadedAllSystems);
}

Task QwynGameCore::WaitLoadAll() {
    while (_sState != CoreState::LoadedAllSystems) co_await NextFrame();
}

Ref<QwynGameCore> QwynGameCore::Instance() {
    if (!_sInstance) EngineLog::Error("QwynGameCore Instance null");
    return _sInstance;
}

void QwynGameCore::Log(std::string_view message) { QwynLog::Log("#3399ff", "[Qwyn] core", message); }

void QwynGameCore::SubsystemRegistration() {
    isDebugBuild = Application::Info.isDebugBuild;
    Log("SubsystemRegistration");
    SetState(CoreState::Starting);
    QwynSceneManager::Init();
}

void QwynGameCore::AfterAssembliesLoaded() { Log("AfterAssembliesLoaded"); }

void QwynGameCore::BeforeSplashScreen() { Log("BeforeSplashScreen"); }

void QwynGameCore::BeforeSceneLoad() {
    Log("BeforeSceneLoad");
    InitInstance();
    firstSceneLoaded = Scenes::Loaded.Subscribe([](Ref<Scene>, LoadSceneMode) { CoreLoaded(); });
}

void QwynGameCore::AfterSceneLoad() { Log("AfterSceneLoad"); }

void QwynGameCore::InitInstance() {
    SceneObject& core = SceneObject::Create("[Qwyn] GameCore");
    _sInstance = core.Add<QwynGameCore>();
    // The root comes before the dispatcher, which the next line hangs below it.
    QwynRootForSingletons::Initialize();
    QwynMainThreadDispatcherPlayMode::Instance()->Object().SetParent(QwynRootForSingletons::Instance()->Object());
    QwynUpdateLoop::InstantiateSingleton(true);
    Scenes::KeepAcrossScenes(core);
}

void QwynGameCore::CoreLoaded() {
    // Without this, later scene loads, that of the splash scene included, would start the boot
    // again.
    Scenes::Loaded.Unsubscribe(firstSceneLoaded);
    InitSystems();
    // Its error must still be seen.
    Scenes::LoadFailed.Subscribe([](const std::string& sceneName) {
        if (sceneName == QwynGameSettingsSo::SplashScreenSceneName) QwynSplashScreen::CreatePlain();
    });
    // Comes after the subscription above, so that a failure of this very load still brings up the
    // plain splash screen.
    QwynSceneManager::LoadAdditively(QwynGameSettingsSo::SplashScreenSceneName, ActivateSplashScene, false);
}

void QwynGameCore::InitSystems() {
    QwynCoroutines::InstantiateSingleton(true);
    QwynCoroutineQueue::InstantiateSingleton(true);
    // The settings precede analytics, because HubProvider reads them through this singleton.
    QwynGameSettings::InstantiateSingleton(true);
    QwynAnalyticsApplication::InstantiateSingleton(true);
    // Stays last, since from here on SetLoadedAllSystems takes effect and would release the
    // waiting tasks.
    SetState(CoreState::LoadedWaitSystems);
}

}  // namespace Qwyn
