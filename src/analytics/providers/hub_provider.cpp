/*
 * Connects an analytics provider to the hub and turns hub events into calls of the provider's own
 * send functions. The constructor subscribes a handler and keeps the subscription, which
 * UnregisterEvents later gives back. Level and design events both pass through Map, which turns a
 * std::exception from reading or sending into a warning.
 */
#include "analytics/providers/hub_provider.h"

#include "platform/runtime/application.h"

namespace Qwyn {

HubProvider::HubProvider(void (*onLogEvent)(const QwynGameEvent&))
    : _subscription(QwynAnalytics::OnLogEvent.Subscribe(onLogEvent)) {}

void HubProvider::UnregisterEvents() const { QwynAnalytics::OnLogEvent.Unsubscribe(_subscription); }

const QwynGameSettingsSo& HubProvider::Settings() { return *QwynGameSettings::Instance()->qwynGameSettingsSo; }

bool HubProvider::IsAllowed(bool consent, bool QwynGameSettingsSo::*enabledInEditor) {
    // Outside the editor the test stops before Settings(), so the asset is needed only for a
    // consenting user in the editor.
    return consent && (Application::Info.platform != PlatformKind::Editor || Settings().*enabledInEditor);
}

void HubProvider::Map(const std::function<void()>& mapping, std::string_view failurePrefix) {
    try {
        mapping();
    } catch (const std::exception& failure) {
        QwynLog::LogWarning(kMappingTag, std::string(failurePrefix) + failure.what());
    }
}

void HubProvider::MapProgression(const std::function<void()>& mapping) {
    QwynLog::Log(kMappingTag, " Progression Event!");
    Map(mapping, "event failed! ");
}

void HubProvider::MapDesign(const QwynGameEvent& gameEvent,
                            void (*send)(const std::string& name, std::optional<float> value)) {
    QwynLog::Log(kMappingTag, "GameAnalytics: Firing Design Event!");
    Map([&] {
        std::string name = TextOr(gameEvent, EventParam::kMessage);
        // A message that is present but empty also gives way to the category's name.
        if (name.empty()) name = EnumName(gameEvent.QwynAnalyticsEventType);
        send(name, gameEvent.TryGetParam<std::optional<float>>(EventParam::kMessageValue));
    });
}

std::string HubProvider::TextOr(const QwynGameEvent& gameEvent, std::string_view key, const char* fallback) {
    return gameEvent.TryGetParam<OptionalText>(key).value_or(fallback);
}

}  // namespace Qwyn
