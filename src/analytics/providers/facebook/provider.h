#pragma once

#include "analytics/providers/hub_provider.h"

namespace Qwyn {

/// Reports app activations and level events to Facebook. Level events before the SDK is ready are dropped.
class QwynFacebookAnalyticsProvider final : public HubProvider {
public:
    static constexpr std::string_view kTag = "QwynFacebookAnalyticsProvider";

    static void SubsystemRegistration() { AddFactory<QwynFacebookAnalyticsProvider>(kTag); }

    QwynFacebookAnalyticsProvider() : HubProvider(OnLogEvent) {}
    void Initialize(bool consent) override;

private:
    static void OnInitComplete();
    static void OnLogEvent(const QwynGameEvent& gameEvent);
    static void FireProgressionEvent(const QwynGameEvent& gameEvent);

    static inline bool _inited = false;
};

}  // namespace Qwyn
