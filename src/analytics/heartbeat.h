#pragma once

namespace Qwyn {

/// Reports a heartbeat whenever a minute of game time passes without a reset.
class QwynAnalyticsHeartbeatManager {
public:
    static constexpr float kMaxHeartbeatDelay = 60;

    QwynAnalyticsHeartbeatManager() { ResetHeartbeat(); }

    /// A heartbeat whose dispatch fails stays due.
    void CheckForHeartbeat();
    void ResetHeartbeat();

private:
    double _lastHeartbeatTime = 0;
};

}  // namespace Qwyn
