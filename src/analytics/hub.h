#pragma once

#include <cstdint>

#include "analytics/game_event.h"
#include "core/concurrent_event.h"
#include "platform/runtime/task.h"

namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics {

/// The hub through which every analytics event passes. A game reports through the builders and not directly.
class QwynAnalytics {
public:
    using QwynEventDelegate = ConcurrentEvent<QwynGameEvent>::Handler;

    static inline ConcurrentEvent<QwynGameEvent> OnLogEvent;

    /// Adds the time in the app, the time of day and the sequence number, then calls every subscriber. A subscriber's
    /// failure ends the dispatch and reaches the caller, and the next event gets the same number.
    static void LogEvent(QwynGameEvent gameEvent);

    /// `LogEvent` for a builder whose caller must not see a failure: the event goes out inside the call, and a failure
    /// is the task's.
    static Task Report(QwynGameEvent gameEvent);

private:
    static inline std::int32_t _sequenceIndex = 0;
};

}  // namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics
