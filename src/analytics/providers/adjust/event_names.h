#pragma once

#include <string>
#include <string_view>

#include "analytics/game_event.h"

namespace Qwyn {

/// What events and their parameters are called at Adjust. No name depends on the device's culture.
class QwynAdjustEvent {
public:
    /// The event's own "eventName", or else a name by its category and kind. None for an unknown application event.
    static OptionalText GetEventName(const QwynGameEvent& ev);
    static std::string EventParamToAdjustParam(std::string_view eventParam);
    /// "timeInApp" gives "time_in_app", and "ABTest" "ab_test". All but letters, digits and underscores parts words.
    static std::string ToSnakeCase(std::string_view text);
};

}  // namespace Qwyn
