#include "analytics/providers/game_analytics/provider.h"

#include "analytics/providers/game_analytics/wrapper.h"

namespace Qwyn {
namespace {

using Wrapper = QwynGameAnalyticsWrapper;
using Status = GameAnalyticsSdk::ProgressionStatus;
using AdAction = GameAnalyticsSdk::AdAction;

Status StatusOf(LevelEventKind kind) {
    switch (kind) {
        case LevelEventKind::Start: return Status::Start;
        case LevelEventKind::Complete: return Status::Complete;
        case LevelEventKind::Fail: return Status::Fail;
        case LevelEventKind::Restart:  // The service has no status for it.
        case LevelEventKind::Undefined: return Status::Undefined;
    }
    throw ArgumentOutOfRange("EventType", kind);
}

AdAction ActionOf(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Clicked: return AdAction::Clicked;
        case AdEventKind::Show: return AdAction::Show;
        case AdEventKind::ShowFail:
        case AdEventKind::LoadFail: return AdAction::FailedShow;
        case AdEventKind::RewardRecieved: return AdAction::RewardReceived;
        case AdEventKind::Loaded: return AdAction::Loaded;
        default: return AdAction::Undefined;
    }
}

/// The service numbers its ad types, ad errors and severities as the framework does. Any other number is undefined.
template <class Theirs, class Ours>
Theirs ByNumber(Ours value) {
    const auto member = static_cast<Theirs>(value);
    return EnumName(member).empty() ? Theirs::Undefined : member;
}

}  // namespace

void GameAnalyticsProvider::Initialize(bool consent) {
    if (!IsAllowed(consent, &QwynGameSettingsSo::gameAnalyticsInEditorEnabled)) return;
    if (!Settings().gameAnalyticsEnabled) return;
    Settings().gameAnalyticsPrefab->Instantiate();
    if (!Wrapper::Initialize(true)) UnregisterEvents();
}

void GameAnalyticsProvider::OnLogEvent(const QwynGameEvent& gameEvent) {
    switch (gameEvent.QwynAnalyticsEventType) {
        case QwynAnalyticsEventType::Ad: return FireAdEvent(gameEvent);
        case QwynAnalyticsEventType::Level: return FireProgressionEvent(gameEvent);
        case QwynAnalyticsEventType::IAP: return FireBusinessEvent(gameEvent);
        case QwynAnalyticsEventType::Debug:
        case QwynAnalyticsEventType::Heartbeat: return FireDesignEvent(gameEvent);
        case QwynAnalyticsEventType::Error: return FireErrorEvent(gameEvent);
        default: return;
    }
}

void GameAnalyticsProvider::FireProgressionEvent(const QwynGameEvent& gameEvent) {
    MapProgression([&gameEvent] {
        Wrapper::ProgressEvent event;
        event.progression.status = StatusOf(gameEvent.EventType);
        event.progression.progression01 = TextOr(gameEvent, EventParam::kMissionID);
        event.progression.progression02 = TextOr(gameEvent, EventParam::kLevelCollection1);
        event.progression.progression03 = TextOr(gameEvent, EventParam::kLevelCollection2);
        event.score = gameEvent.TryGetParam<std::int32_t>(EventParam::kUserScore);
        Wrapper::TrackProgressEvent(event);
    });
}

void GameAnalyticsProvider::FireAdEvent(const QwynGameEvent& gameEvent) {
    QwynLog::Log(kMappingTag, "Ad Event!");
    Map([&gameEvent] {
        Wrapper::AdEvent event;
        event.ad.action = ActionOf(gameEvent.QwynAnalyticsAdEventType);
        event.ad.type = ByNumber<GameAnalyticsSdk::AdType>(gameEvent.QwynAnalyticsAdType);
        event.ad.sdkName = TextOr(gameEvent, EventParam::kADProvider, "unknown");
        event.ad.placement = TextOr(gameEvent, EventParam::kADPlacement, "unknown");
        if (event.ad.action == AdAction::FailedShow) {
            const auto reason = gameEvent.TryGetParam<QwynAnalyticsAdErrorType>(EventParam::kADErrorType);
            event.noAdReason = ByNumber<GameAnalyticsSdk::AdError>(reason);
        }
        Wrapper::TrackAdEvent(event);
    });
}

void GameAnalyticsProvider::FireBusinessEvent(const QwynGameEvent& /*gameEvent*/) {
    QwynLog::Log(kMappingTag, "GameAnalytics: Business events not implemented!");
}

void GameAnalyticsProvider::FireErrorEvent(const QwynGameEvent& gameEvent) {
    QwynLog::Log(kMappingTag, "GameAnalytics: Firing Error Event!");
    Map([&gameEvent] {
        Wrapper::ErrorEvent event;
        event.message = gameEvent.TryGetParam<OptionalText>(EventParam::kMessage);
        const auto severity = gameEvent.TryGetParam<ErrorEventSeverity>(EventParam::kErrorType);
        event.severity = ByNumber<GameAnalyticsSdk::ErrorSeverity>(severity);
        SdkFields& fields = event.fields.emplace();
        for (const auto& [key, value] : gameEvent.Params()) fields.emplace_back(key, value.ToSdkValue());
        Wrapper::TrackErrorEvent(event);
    });
}

void GameAnalyticsProvider::FireDesignEvent(const QwynGameEvent& gameEvent) {
    MapDesign(gameEvent, [](const std::string& name, std::optional<float> value) {
        Wrapper::TrackDesignEvent({name, value});
    });
}

}  // namespace Qwyn
