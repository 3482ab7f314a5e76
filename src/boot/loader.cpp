/*
 * Carries the boot to the running game as a chain of states. OnUpdate waits for the core, the
 * settings holder and its asset, then sets the first working state; SetState runs that state's
 * step, which sets the next state when it is done. Coroutine steps run under Stopping and are not
 * awaited, while plain steps run inside the SetState call that reaches them. Some steps wait for
 * others: the splash window's flag, the packet loader's event and the callback of the game's start
 * action.
 */
#include "boot/loader.h"

#include <fmt/format.h>

#include "analytics/application.h"
#include "boot/game_core.h"
#include "boot/game_settings.h"
#include "boot/packets.h"
#include "boot/scene_manager.h"
#include "boot/splash_screen.h"
#include "platform/content/fields.h"
#include "platform/render/camera.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/save_store.h"
#include "ui/ui_manager.h"

namespace Qwyn {
namespace {

// Renaming the key would start the count of boots afresh.
constexpr std::string_view kBootCountKey = "Qwyn_load_i";
constexpr std::int32_t kFramesBetweenLooksAtSplash = 5;
constexpr float kLingerSeconds = 0.1f;

void RunEach(const RegistrationList<void()>& actions) {
    // The guard goes around each action, not the whole list, so one that throws does not keep the
    // rest from running.
    actions.ForEach([](const auto& action) { QwynLog::Catch(action); });
}

void CreateConsole(bool isWanted, Ref<Template> prefab) {
    // A wanted console without a template is passed over. The instance hangs under the root for
    // singletons, not under this loader, whose object is destroyed when the boot ends.
    if (isWanted && prefab) prefab->Instantiate(QwynRootForSingletons::Instance()->Object());
}

/// Runs a step of the boot. The boot goes no further than a step that fails, so the loading window shows its failure.
Task Stopping(Task step) {
    // Callers drop the returned task, so an exception has to be caught here or it would reach
    // nobody. This also covers LoadExternalPackages and StartGame, which run inside the SetState
    // call of the coroutine before them.
    try {
        co_await step;
    } catch (...) {
        EngineLog::Failure(std::current_exception());
    }
}

/// Whether content is wrong or missing, or a step has failed: the game would cover the loading window that shows it.
bool IsStopped() { return !EngineLog::LastFailure().empty(); }

}  // namespace

void QwynLoader::Describe(Fields<QwynLoader>& fields) {
    fields.Add("packetLoader", &QwynLoader::packetLoader).Optional();
    fields.Add("coreCamera", &QwynLoader::coreCamera);
}

void QwynLoader::SetState(QwynLoaderState value) {
    // Stored before the step runs, because a plain step sets the next state from within this call:
    // once CountBoot returns, `_state` is already past `value`. Code after the switch could not
    // rely on the two being equal.
    _state = value;
    Log(EnumName(value));
    switch (value) {
        case QwynLoaderState::Unknown: break;
        case QwynLoaderState::LoadingSaveLoad: CountBoot(); break;
        case QwynLoaderState::LoadingAnalytics: Stopping(LoadAnalytics()); break;
        case QwynLoaderState::LoadingDebugUi: Stopping(LoadDebugUi()); break;
        case QwynLoaderState::LoadingAdditionalSystems: Stopping(LoadAdditionalSystems()); break;
        case QwynLoaderState::LoadingExternalPackages: LoadExternalPackages(); break;
        case QwynLoaderState::LoadedCore: StartGame(); break;
        case QwynLoaderState::LoadedGame: Destroy(Object(), kLingerSeconds); break;
        default: throw ArgumentOutOfRange("value", value);
    }
}

void QwynLoader::UpdateStateLoader(const std::string& message) {
    UpdateStateLoaderFuncList.ForEach([&message](const auto& receiver) { receiver(message); });
}

void QwynLoader::Log(std::string_view message) {
    if (QwynGameCore::isDebugBuild) QwynLog::Log("#1a73a3", "[Qwyn] loading: ", message);
}

void QwynLoader::LogError(std::string_view message) { QwynLog::LogError("[Qwyn] loading error: ", message); }

void QwynLoader::OnUpdate() {
    // Runs on each update, so the order of the checks matters: the holder must exist before its
    // asset is looked at, and the asset before Values() is used. The last check keeps a boot that
    // has begun from beginning again.
    if (QwynGameCore::State() != QwynGameCore::CoreState::LoadedWaitSystems) return;
    if (!QwynGameSettings::HasInstance()) return Log("wait settings instance");
    if (!QwynGameSettings::Instance()->qwynGameSettingsSo) return Log("wait settings resource");
    if (_state != QwynLoaderState::Unknown) return;

    // The first step is a plain one and runs outside Stopping, so its failure is recorded here in
    // the same way.
    try {
        coreCamera->backgroundColor = QwynGameSettings::Values().splashScreenColor;
        SetState(QwynLoaderState::LoadingSaveLoad);
    } catch (...) {
        EngineLog::Failure(std::current_exception());
    }
}

void QwynLoader::OnTeardown() {
    // The lists are static and outlive this component. Closing drops their entries, and a later
    // Add throws instead of being silently ignored.
    AnalyticsInitializeFuncList.Close();
    SystemsInitializeFuncListFirstPriority.Close();
    SystemsInitializeFuncList.Close();
    SystemsInitializeFuncListLastPriority.Close();
    UpdateStateLoaderFuncList.Close();
}

void QwynLoader::CountBoot() {
    Log("LoadingSaveLoad start");
    const std::int32_t count = SaturatingAdd(SaveStore::GetInt(kBootCountKey), 1);
    Log(fmt::format("LoadingSaveLoad i:{}", count));
    SaveStore::SetInt(kBootCountKey, count);

    // The value is read back to prove that the store took it: with 4 stored, 5 is written and 5
    // must return. A mismatch is only logged, and the boot goes on.
    if (const std::int32_t stored = SaveStore::GetInt(kBootCountKey); stored == count) {
        Log(fmt::format("LoadingSaveLoad save load:{}", stored));
    } else {
        LogError(fmt::format("LoadingSaveLoad save load error:{}!={}", count, stored));
    }
    SetState(QwynLoaderState::LoadingAnalytics);
}

Task QwynLoader::LoadAnalytics() {
    QwynAnalyticsApplication::Providers providers;
    AnalyticsInitializeFuncList.ForEach([&providers](const auto& factory) {
        // A factory that throws or gives null adds no provider, and the others are still asked.
        QwynLog::Catch([&] {
            if (auto provider = factory()) providers.push_back(std::move(provider));
        });
    });
    AnalyticsInitializeFuncList.Close();
    if (QwynGameSettings::Values().qwynAnalyticsEnabled)
        QwynAnalyticsApplication::Initialize(true, std::move(providers));

    co_await NextFrame();
    SetState(QwynLoaderState::LoadingDebugUi);
}

// Looks at the flag every few frames, so it may go on up to five frames after the splash window
// has started. Consoles are made only then.
Task QwynLoader::LoadDebugUi() {
    while (!QwynGameSettings::Instance()->splashScreenLoaded) co_await Frames(kFramesBetweenLooksAtSplash);

    const QwynGameSettingsSo& settings = QwynGameSettings::Values();
    const bool isDebug = QwynGameCore::isDebugBuild;
    CreateConsole(isDebug ? settings.fpsConsoleInDebug : settings.fpsConsoleInRelease, settings.fpsConsolePrefab);
    CreateConsole(isDebug ? settings.debugConsoleInDebug : settings.debugConsoleInRelease, settings.debugConsolePrefab);
    SetState(QwynLoaderState::LoadingAdditionalSystems);
}

Task QwynLoader::LoadAdditionalSystems() {
    // An action may add to its own list or to a later one and the addition still runs. One added
    // to a list that has already run is accepted but not called.
    RunEach(SystemsInitializeFuncListFirstPriority);
    co_await NextFrame();
    RunEach(SystemsInitializeFuncList);
    co_await NextFrame();
    RunEach(SystemsInitializeFuncListLastPriority);
    co_await NextFrame();
    RunEach(SystemsInitializeFuncListInGameSystems);
    SetState(QwynLoaderState::LoadingExternalPackages);
}

void QwynLoader::LoadExternalPackages() {
    if (!packetLoader) {
        UpdateStateLoader("Загрузка...");
        Stopping(FinishPackets());
        return;
    }
    // Subscribed before LoadPacket, so that neither the first status text nor the end can be
    // missed.
    packetLoader->allPacketLoaded.Subscribe(this, [this] { Stopping(FinishPackets()); });
    packetLoader->handleGlobalProgressState.Subscribe(this, UpdateStateLoader);
    packetLoader->LoadPacket();
}

Task QwynLoader::FinishPackets() {
    if (packetLoader) {
        packetLoader->allPacketLoaded.Unsubscribe(this);
        packetLoader->handleGlobalProgressState.Unsubscribe(this);
    }
    // The wait lets the packet loader's event finish its round before StartGame runs.
    co_await Milliseconds(1);
    SetState(QwynLoaderState::LoadedCore);
}

void QwynLoader::StartGame() {
    if (IsStopped()) return Log("stopped by a failure");
    QwynUiManager::Instance()->InitWindows();
    QwynGameCore::SetLoadedAllSystems();
    if (GameStartActionAfterLoadCores) {
        GameStartActionAfterLoadCores([self = Ref(*this)] { Stopping(self->FinishBoot()); });
    }
}

Task QwynLoader::FinishBoot() {
    // The camera goes before the second look for a failure. If that look stops the boot, the state
    // stays at LoadedCore and the splash scene stays loaded.
    Destroy(coreCamera->Object());
    co_await NextFrame();
    // The game has started by now, and what stops it stays on the loading window, in front of it.
    if (IsStopped()) co_return Log("stopped by a failure");
    SetState(QwynLoaderState::LoadedGame);
    // Until the loading window has gone, a player who has left the window does not pause the boot.
    QwynSceneManager::Unload(QwynGameSettingsSo::SplashScreenSceneName, Application::SetPlayable);
}

}  // namespace Qwyn
