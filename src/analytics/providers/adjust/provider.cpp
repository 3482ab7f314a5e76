#include "analytics/providers/adjust/provider.h"

#include "analytics/providers/adjust/event_names.h"
#include "boot/game_core.h"
#include "platform/services/adjust_sdk.h"

namespace Qwyn {
namespace {

constexpr const char* kSceneName = "Adjust";

void Log(const std::string& message) {
    if (QwynGameCore::isDebugBuild) QwynLog::Log("#1a73a3", "[QwynAdjustProvider] loading: ", message);
}

void LogField(const char* label, const OptionalText& value) {
    if (value) Log(label + *value);
}

void LogResult(const char* headline, const AdjustSdk::Result& result) {
    Log(headline);
    LogField("Message: ", result.message);
    LogField("Timestamp: ", result.timestamp);
    LogField("Adid: ", result.adid);
    LogField("EventToken: ", result.eventToken);
    LogField("CallbackId: ", result.callbackId);
    LogField("JsonResponse: ", result.jsonResponse);
}

void LogFailure(const char* headline, const AdjustSdk::Result& result) {
    LogResult(headline, result);
    LogField("WillRetry: ", result.willRetry ? "True" : "False");
}

void EventSuccessCallback(const AdjustSdk::Result& result) { LogResult("Event tracked successfully!", result); }
void EventFailureCallback(const AdjustSdk::Result& result) { LogFailure("Event tracking failed!", result); }
void SessionSuccessCallback(const AdjustSdk::Result& result) { LogResult("Session tracked successfully!", result); }
void SessionFailureCallback(const AdjustSdk::Result& result) { LogFailure("Session tracking failed!", result); }

void DeferredDeeplinkCallback(const OptionalText& deeplinkURL) {
    Log("Deferred deeplink reported!");
    Log(deeplinkURL ? "Deeplink URL: " + *deeplinkURL : "Deeplink URL is null!");
}

void AttributionChangedCallback(const AdjustSdk::Attribution& attribution) {
    Log("Attribution changed!");
    LogField("Tracker name: ", attribution.trackerName);
    LogField("Tracker token: ", attribution.trackerToken);
    LogField("Network: ", attribution.network);
    LogField("Campaign: ", attribution.campaign);
    LogField("Adgroup: ", attribution.adgroup);
    LogField("Creative: ", attribution.creative);
    LogField("Click label: ", attribution.clickLabel);
    LogField("ADID: ", attribution.adid);
}

AdjustSdk::Config MakeConfig(const std::string& token) {
    const bool isDebug = QwynGameCore::isDebugBuild;
    return {.appToken = token,
            .environment = isDebug ? AdjustSdk::Environment::Sandbox : AdjustSdk::Environment::Production,
            .logLevel = isDebug ? AdjustSdk::LogLevel::Verbose : AdjustSdk::LogLevel::Error,
            .logDelegate = Log,
            .eventSuccess = {EventSuccessCallback, kSceneName},
            .eventFailure = {EventFailureCallback, kSceneName},
            .sessionSuccess = {SessionSuccessCallback, kSceneName},
            .sessionFailure = {SessionFailureCallback, kSceneName},
            .deferredDeeplink = {DeferredDeeplinkCallback, kSceneName},
            .attributionChanged = {AttributionChangedCallback, kSceneName}};
}

}  // namespace

void QwynAdjustProvider::Initialize(bool consent) {
    if (!IsAllowed(consent, &QwynGameSettingsSo::adjustEnabledInEditor) || !Settings().adjustEnabled) return;
    _token = Settings().adjustAndroidToken;  // On every platform: the dashboard knows one app.
    if (_token.empty()) return;

    Settings().adjustPrefab->Instantiate().SetParent(QwynRootForSingletons::Instance()->Object());
    AdjustSdk::Get().Start(MakeConfig(_token));
}

void QwynAdjustProvider::OnLogEvent(const QwynGameEvent& gameEvent) {
    const std::string token = TextOr(gameEvent, EventParam::kCustomEventID);
    AdjustSdk::TrackedEvent event{.eventToken = token.empty() ? "custom_event" : token};
    // The dashboards expect each parameter's name, and not its value.
    for (const auto& [key, value] : gameEvent.Params()) {
        if (!value.IsNull()) event.AddCallbackParameter(key, QwynAdjustEvent::EventParamToAdjustParam(key));
    }
    event.AddCallbackParameter("evName", QwynAdjustEvent::GetEventName(gameEvent));
    AdjustSdk::Get().TrackEvent(event);
}

}  // namespace Qwyn
