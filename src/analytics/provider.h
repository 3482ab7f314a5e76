#pragma once

namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics {

/// Forwards events to one outside service. A provider subscribes to the hub when it is constructed, and its
/// subscription outlives it: boot drops the providers when analytics is switched off.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    /// Called at most once. Decides whether the provider stays subscribed and starts its SDK.
    virtual void Initialize(bool consent) = 0;
};

}  // namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics
