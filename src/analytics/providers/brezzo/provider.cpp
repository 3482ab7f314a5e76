#include "analytics/providers/brezzo/provider.h"

#include <fmt/format.h>

namespace Qwyn {
namespace {

/// Moves the SDK's counts on, and returns the data of the level event.
SdkFields CountGame(BrezzoSdk& sdk, LevelEventKind kind, const std::string& level) {
    switch (kind) {
        case LevelEventKind::Start:
        case LevelEventKind::Restart:
            sdk.IncrementGameCount();
            return {{"level", level}, {"game_count", sdk.GameCount()}, {"best_score", sdk.GameHighestScore()}};
        case LevelEventKind::Complete:
        case LevelEventKind::Fail: {
            const bool isWon = kind == LevelEventKind::Complete;
            sdk.UpdateLevel(level);
            if (isWon) sdk.IncrementSuccessfulGameCount();
            return {{"level", level}, {"game_count", sdk.GameCount()}, {"status", isWon}, {"score", 0}};
        }
        case LevelEventKind::Undefined: return {{"level", level}, {"game_count", sdk.GameCount()}};
    }
    throw ArgumentOutOfRange("EventType", kind);
}

}  // namespace

void QwynBrezzoAnalyticsProvider::Initialize(bool consent) {
    if (!IsAllowed(consent, &QwynGameSettingsSo::brezzoAnalyticsInEditorEnabled)) return UnregisterEvents();
    if (!Settings().brezzoAnalyticsEnabled) return;

    using enum BrezzoSdk::SessionKey;
    const OptionalText remoteUuid = _parameters.useRemoteConfig ? OptionalText("") : std::nullopt;
    BrezzoSdk& sdk = BrezzoSdk::Get();
    sdk.AddSessionParameters({{BrezzokitVersion, fmt::format("{}_CX", kVersion)},
                              {SegmentationUuid, remoteUuid},
                              {AbTestUuid, remoteUuid},
                              {AbTestCohortUuid, ""},
                              {AbTestVersionUuid, remoteUuid}});
    sdk.Initialize({});

    sdk.IncrementAppLaunchCount();
    if (sdk.IsFirstAppLaunch()) OnApplicationFirstLaunch();
    OnApplicationLaunchEvent();
}

void QwynBrezzoAnalyticsProvider::OnApplicationFirstLaunch() {
    BrezzoSdk::Get().TrackEvent(BrezzoSdk::EventName::app_install, std::nullopt);
}

void QwynBrezzoAnalyticsProvider::OnApplicationLaunchEvent() {
    BrezzoSdk::Get().TrackEvent(BrezzoSdk::EventName::app_open, std::nullopt);
}

void QwynBrezzoAnalyticsProvider::OnLogEvent(const QwynGameEvent& gameEvent) {
    switch (gameEvent.QwynAnalyticsEventType) {
        case QwynAnalyticsEventType::Application:
        case QwynAnalyticsEventType::Error: return QwynAnalyticsOnOnTrackCustomEventWithProperties(gameEvent);
        case QwynAnalyticsEventType::Level: return FireProgressionEvent(gameEvent);
        case QwynAnalyticsEventType::Debug:
        case QwynAnalyticsEventType::Heartbeat: return FireDesignEvent(gameEvent);
        default: return;
    }
}

void QwynBrezzoAnalyticsProvider::FireProgressionEvent(const QwynGameEvent& gameEvent) {
    MapProgression([&gameEvent] {
        BrezzoSdk& sdk = BrezzoSdk::Get();
        const SdkFields data = CountGame(sdk, gameEvent.EventType, TextOr(gameEvent, EventParam::kMissionID));
        // Also for the end of a level: the publisher's dashboards tell it by its "status".
        sdk.TrackEvent(BrezzoSdk::EventName::game_start, data);
    });
}

void QwynBrezzoAnalyticsProvider::FireDesignEvent(const QwynGameEvent& gameEvent) {
    MapDesign(gameEvent, [](const std::string& name, std::optional<float> value) {
        std::optional<SdkFields> variables;
        if (value) variables.emplace().emplace_back("value", *value);
        BrezzoSdk::Get().TrackCustomEvent(name, variables);
    });
}

void QwynBrezzoAnalyticsProvider::QwynAnalyticsOnOnTrackCustomEventWithProperties(const QwynGameEvent& gameEvent) {
    Map([&gameEvent] {
        SdkFields variables;
        for (const auto& [key, value] : gameEvent.Params()) {
            if (!value.IsNull()) variables.emplace_back(key, value.ToString());
        }
        BrezzoSdk::Get().TrackCustomEvent(gameEvent.TryGetParam<OptionalText>(EventParam::kMessage), variables);
    });
}

}  // namespace Qwyn
