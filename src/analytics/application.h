#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "analytics/game_event.h"
#include "analytics/heartbeat.h"
#include "analytics/provider.h"
#include "core/concurrent_event.h"
#include "core/singleton.h"

namespace Qwyn {

/// Starts the providers, counts the time spent in the app over all runs, and drives the heartbeat.
class QwynAnalyticsApplication final : public QwynSingleton<QwynAnalyticsApplication> {
public:
    using EventType = ApplicationEventKind;
    using Providers = std::vector<std::shared_ptr<IAnalyticsProvider>>;

    /// In the preference store, in whole seconds.
    static constexpr std::string_view kTimeInAppKey = "com.qwyn.core.analytics.time_in_app";

    static inline ConcurrentEvent<> OnApplicationPauseEvent;
    static inline ConcurrentEvent<> OnApplicationResumeEvent;

    /// Initialises the providers in order and reports the start of the application. A provider's failure ends it.
    static void Initialize(bool consent, Providers analyticsProviders);

    /// Whole seconds; a half rounds to the even neighbour.
    std::int32_t GetTotalTimeInApp() const;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDeactivate() override;
    void OnLateUpdate() override;

    void OnLogEvent(const QwynGameEvent& gameEvent);
    void ResetHeartbeat();
    void SaveTimeInApp() const;

    static inline Providers _analyticsProviders;

    std::optional<QwynAnalyticsHeartbeatManager> _heartbeat;
    double _timeInApp = 0;  ///< Seconds. A float would stop taking in frames after 146 hours.
};

}  // namespace Qwyn
