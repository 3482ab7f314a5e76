/*
 * Completes each event with the hub's three parameters, logs it as text and hands it to the
 * subscribers, all inside the caller's own call. The parameters go in first, so that both the log
 * and the subscribers see them.
 */
#include "analytics/hub.h"

#include <fmt/format.h>

#include "analytics/application.h"
#include "core/log.h"
#include "platform/host/clock.h"
#include "platform/runtime/math.h"

namespace Qwyn {
namespace {

std::string DebugText(const QwynGameEvent& gameEvent) {
    std::string text = fmt::format("Sending event '{}' - EventParams ({})", EnumName(gameEvent.QwynAnalyticsEventType),
                                   gameEvent.Params().size());
    for (const auto& [key, value] : gameEvent.Params()) {
        text += fmt::format("\nParam '{}' (value: {}))", key, value.ToString());
    }
    return text;
}

}  // namespace

void QwynAnalytics::LogEvent(QwynGameEvent gameEvent) {
    // A given dictionary is shared and not copied, so the additions below show in the caller's
    // dictionary too, and sending it a second time fails on the duplicate key.
    if (!gameEvent.EventParams) gameEvent.EventParams = ParamDictionary::Make();
    ParamDictionary& params = gameEvent.Params();
    params.Add(EventParam::kTimeInApp, fmt::to_string(QwynAnalyticsApplication::Instance()->GetTotalTimeInApp()));
    params.Add(EventParam::kTimestamp, Clock::UtcNow().Format(kInvariantDateTimePattern));
    params.Add(EventParam::kSequenceId, _sequenceIndex);
    QwynLog::Log("QwynAnalytics", DebugText(gameEvent));

    OnLogEvent.Raise(gameEvent);
    _sequenceIndex = SaturatingAdd(_sequenceIndex, 1);
}

Task QwynAnalytics::Report(QwynGameEvent gameEvent) {
    LogEvent(std::move(gameEvent));
    // The co_await makes this a coroutine, which is why a throw from LogEvent lands in the task.
    co_await NextFrame();
}

}  // namespace Qwyn
