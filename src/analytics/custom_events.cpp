/*
 * Turns debug lines, errors, funnel steps, predictions and experiment cohorts into analytics
 * events. Each method builds a new parameter dictionary and passes it with its category to
 * QwynAnalytics::Report, which calls the subscribers before it returns. The returned task is
 * dropped, so a subscriber's failure ends there and not in the game.
 */
#include "analytics/custom_events.h"

#include "analytics/hub.h"

namespace Qwyn {
namespace {

// Suits events whose keys are all present: an absent text still gets its key, with a null value.
void Report(QwynAnalyticsEventType category, ParamDictionary::Entries params) {
    QwynAnalytics::Report({.QwynAnalyticsEventType = category, .EventParams = ParamDictionary::Make(params)});
}

}  // namespace

void QwynAnalyticsLogEvents::DebugEvent(OptionalText message) {
    Report(QwynAnalyticsEventType::Debug, {{EventParam::kMessage, std::move(message)}});
}

void QwynAnalyticsLogEvents::ErrorEvent(EventType type, OptionalText message) {
    // The severity is stored as an enumeration member, so a subscriber can read it as
    // ErrorEventSeverity or as a number.
    Report(QwynAnalyticsEventType::Error, {{EventParam::kMessage, std::move(message)}, {EventParam::kErrorType, type}});
}

void CustomEvents::FunnelEvent(std::int32_t funnelStep, OptionalText funnelLabel,
                               std::optional<std::int32_t> funnelValue, std::optional<std::int32_t> levelNum,
                               bool /*isUAEvent*/, const ParamDictionary& /*additionalData*/) {
    const auto params = ParamDictionary::Make({{EventParam::kFunnelStep, funnelStep}});
    // Absent options leave their keys out here and do not become null values: FunnelEvent(2) adds
    // funnelStep 2 and nothing else.
    if (funnelLabel) params->Add(EventParam::kFunnelLabel, std::move(funnelLabel));
    if (funnelValue) params->Add(EventParam::kFunnelValue, *funnelValue);
    if (levelNum) params->Add(EventParam::kMissionID, *levelNum);  // A number here, a text in level events.
    QwynAnalytics::Report({.QwynAnalyticsEventType = QwynAnalyticsEventType::Funnel, .EventParams = params});
}

void CustomEvents::PredictionResult(OptionalText modelName, OptionalText modelVersion, ParamValue modelInput,
                                    ParamValue modelOutput) {
    Report(QwynAnalyticsEventType::ML, {{EventParam::kModelName, std::move(modelName)},
                                        {EventParam::kModelVersion, std::move(modelVersion)},
                                        {EventParam::kModelInput, std::move(modelInput)},
                                        {EventParam::kModelOutput, std::move(modelOutput)}});
}

void CustomEvents::AbCohort(OptionalText experimentName, OptionalText experimentCohort) {
    Report(QwynAnalyticsEventType::ABTest, {{EventParam::kExperimentName, std::move(experimentName)},
                                            {EventParam::kExperimentCohort, std::move(experimentCohort)}});
}

}  // namespace Qwyn
