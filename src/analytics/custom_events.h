#pragma once

#include <cstdint>
#include <optional>

#include "analytics/game_event.h"

namespace Qwyn {

/// Reports a line of the game's own log. No failure reaches the caller.
class QwynAnalyticsLogEvents {
public:
    using EventType = ErrorEventSeverity;

    static void DebugEvent(OptionalText message);
    static void ErrorEvent(EventType type, OptionalText message);
};

/// Reports funnel steps, predictions and experiment cohorts. No failure reaches the caller.
class CustomEvents {
public:
    /// `isUAEvent` and `additionalData` are not reported.
    static void FunnelEvent(std::int32_t funnelStep, OptionalText funnelLabel = {},
                            std::optional<std::int32_t> funnelValue = {}, std::optional<std::int32_t> levelNum = {},
                            bool isUAEvent = false, const ParamDictionary& additionalData = {});
    static void PredictionResult(OptionalText modelName, OptionalText modelVersion, ParamValue modelInput,
                                 ParamValue modelOutput);
    static void AbCohort(OptionalText experimentName, OptionalText experimentCohort);
};

}  // namespace Qwyn
