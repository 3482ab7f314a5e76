/*
 * Sends a heartbeat once 60 seconds of Time::Now() have passed since the last reset.
 */
#include "analytics/heartbeat.h"

#include <algorithm>

#include "analytics/hub.h"
#include "platform/runtime/time.h"

namespace Qwyn {

void QwynAnalyticsHeartbeatManager::CheckForHeartbeat() {
    // If the clock restarts from 500 to 10, this counts from 10: the next heartbeat is due at 70,
    // not 560.
    _lastHeartbeatTime = std::min(_lastHeartbeatTime, Time::Now());
    if (Time::Now() - _lastHeartbeatTime < kMaxHeartbeatDelay) return;
    QwynAnalytics::LogEvent({.QwynAnalyticsEventType = QwynAnalyticsEventType::Heartbeat});
    ResetHeartbeat();
}

void QwynAnalyticsHeartbeatManager::ResetHeartbeat() { _lastHeartbeatTime = Time::Now(); }

}  // namespace Qwyn
