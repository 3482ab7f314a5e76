#pragma once

#include "analytics/providers/hub_provider.h"

namespace Qwyn {

/// Forwards level, ad, debug, heartbeat and error events to GameAnalytics.
class GameAnalyticsProvider final : public HubProvider {
public:
    static constexpr std::string_view kTag = "GameAnalyticsProvider";

    static void SubsystemRegistration() { AddFactory<GameAnalyticsProvider>(kTag); }

    GameAnalyticsProvider() : HubProvider(OnLogEvent) {}
    void Initialize(bool consent) override;

private:
    static void OnLogEvent(const QwynGameEvent& gameEvent);
    static void FireProgressionEvent(const QwynGameEvent& gameEvent);
    static void FireAdEvent(const QwynGameEvent& gameEvent);
    static void FireBusinessEvent(const QwynGameEvent& gameEvent);
    static void FireErrorEvent(const QwynGameEvent& gameEvent);
    static void FireDesignEvent(const QwynGameEvent& gameEvent);
};

}  // namespace Qwyn
