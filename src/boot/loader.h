#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/provider.h"
#include "boot/registration_list.h"
#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace Qwyn {

class Camera;
class QwynPacketLoader;

/// Walks the boot, from the splash scene, until the game has taken over. A module plugs in by adding to one of the
/// lists from its `subsystemRegistration` hook; it cannot rely on its place within a list.
///
/// A failing factory or list action, and any failure that a guard of the engine catches, is logged and the boot goes
/// on. Content that is wrong or missing stops it, and so does any other failure of its steps: the loading window then
/// shows that failure, and the boot stays in its state.
class QwynLoader final : public Component {
public:
    static constexpr bool kOnePerScene = true;  ///< Two would boot twice.

    enum class QwynLoaderState : std::int32_t {
        Unknown,
        LoadingSaveLoad,
        LoadingAnalytics,
        LoadingDebugUi,
        LoadingAdditionalSystems,
        LoadingExternalPackages,
        LoadedCore,
        LoadedGame,
    };

    /// Called whether or not analytics is enabled. A factory may give null.
    static inline RegistrationList<std::shared_ptr<IAnalyticsProvider>()> AnalyticsInitializeFuncList;

    // Run in this order, one frame apart.
    static inline RegistrationList<void()> SystemsInitializeFuncListFirstPriority;
    static inline RegistrationList<void()> SystemsInitializeFuncList;
    static inline RegistrationList<void()> SystemsInitializeFuncListLastPriority;
    static inline RegistrationList<void()> SystemsInitializeFuncListInGameSystems;

    /// Receivers of the status texts.
    static inline RegistrationList<void(const std::string&)> UpdateStateLoaderFuncList;

    /// Starts the game, and calls back once its scene is active. Without it the boot rests in the splash scene.
    static inline std::function<void(std::function<void()> callback)> GameStartActionAfterLoadCores;

    static void Describe(Fields<QwynLoader>& fields);

    QwynLoaderState State() const { return _state; }
    /// Stores the state and begins its step, which ends by setting the next.
    void SetState(QwynLoaderState value);

    /// Hands a status text to every receiver.
    static void UpdateStateLoader(const std::string& message);

    static void Log(std::string_view message);
    static void LogError(std::string_view message);

private:
    void OnUpdate() override;
    void OnTeardown() override;

    void CountBoot();
    Task LoadAnalytics();
    Task LoadDebugUi();
    Task LoadAdditionalSystems();
    void LoadExternalPackages();
    Task FinishPackets();
    void StartGame();
    Task FinishBoot();

    Ref<QwynPacketLoader> packetLoader;
    Ref<Camera> coreCamera;
    QwynLoaderState _state = QwynLoaderState::Unknown;
};

}  // namespace Qwyn
