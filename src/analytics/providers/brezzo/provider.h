#pragma once

#include "analytics/providers/hub_provider.h"
#include "platform/services/brezzo_sdk.h"

namespace Qwyn::inline QwynBrezzo::inline Scripts {

/// Forwards level, application, error, debug and heartbeat events to the publisher. Unlike the other providers, it
/// leaves the hub when it is not allowed to start.
class QwynBrezzoAnalyticsProvider final : public HubProvider {
public:
    static constexpr std::string_view kTag = "QwynBrezzoAnalyticsProvider";
    /// Of the SDK that this provider is written for.
    static constexpr std::string_view kVersion = "5.0.3";

    static void SubsystemRegistration() { AddFactory<QwynBrezzoAnalyticsProvider>(kTag); }

    QwynBrezzoAnalyticsProvider() : HubProvider(OnLogEvent) {}
    void Initialize(bool consent) override;

private:
    static void OnApplicationFirstLaunch();
    static void OnApplicationLaunchEvent();
    static void OnLogEvent(const QwynGameEvent& gameEvent);
    static void FireProgressionEvent(const QwynGameEvent& gameEvent);
    static void FireDesignEvent(const QwynGameEvent& gameEvent);
    static void QwynAnalyticsOnOnTrackCustomEventWithProperties(const QwynGameEvent& gameEvent);

    BrezzoSdk::ProviderParameters _parameters{
        .useRemoteConfig = false, .useAnalytics = true, .editorIdfa = "00000000-0000-0000-0000-000000000000"};
};

}  // namespace Qwyn::inline QwynBrezzo::inline Scripts
