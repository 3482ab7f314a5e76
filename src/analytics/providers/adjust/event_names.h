#pragma once

#include <string>
#include <string_view>

#include "analytics/game_event.h"

namespace Qwyn {

/// What events and their parameters are called at Adjust. No name depends on the device's culture.
class QwynAdjustEvent {
public:
    static constexpr const char* kUndefined = "undefined";
    static constexpr const char* kGameStarted = "game_started";
    static constexpr const char* kGamePaused = "game_paused";
    static constexpr const char* kGameResumed = "game_resumed";
    static constexpr const char* kGameEnded = "game_ended";
    static constexpr const char* kLevelStarted = "level_start";
    static constexpr const char* kLevelComplete = "level_complete";
    static constexpr const char* kLevelFail = "level_fail";
    static constexpr const char* kLevelRetry = "level_restart";
    static constexpr const char* kHeartbeat = "heartbeat";
    static constexpr const char* kFunnelEvent = "funnel_event";
    static constexpr const char* kErrorEvent = "error_event";
    static constexpr const char* kDebugEvent = "debug_event";
    static constexpr const char* kIapPurchase = "inapp_purchase";
    static constexpr const char* kIapReturned = "iap_return";

    /// The event's own "eventName", or else a name by its category and kind. None for an unknown application event.
    static OptionalText GetEventName(const QwynGameEvent& ev);
    static std::string EventParamToAdjustParam(std::string_view eventParam);
    /// "timeInApp" gives "time_in_app", and "ABTest" "ab_test". A blank or a punctuation mark parts words.
    static std::string ToSnakeCase(std::string_view text);
};

}  // namespace Qwyn
