#include "analytics/providers/facebook/provider.h"

#include "platform/services/facebook_sdk.h"

namespace Qwyn {
namespace {

SdkFields LevelParameters(LevelEventKind kind, const std::string& level) {
    const auto begun = [&level](const char* description) {
        return SdkFields{{"fb_level", level}, {"fb_description", description}};
    };
    const auto ended = [&level](std::int32_t success, const char* description) {
        return SdkFields{
            {"fb_level", level}, {"fb_success", success}, {"fb_num_items", 0}, {"fb_description", description}};
    };
    switch (kind) {
        case LevelEventKind::Start: return begun("Level Started");
        case LevelEventKind::Complete: return ended(1, "Level Complete");
        case LevelEventKind::Fail: return ended(0, "Level Failed");
        case LevelEventKind::Restart: return begun("Level Restart");
        default: throw ArgumentOutOfRange("EventType", kind);
    }
}

}  // namespace

void QwynFacebookAnalyticsProvider::Initialize(bool consent) {
    if (!IsAllowed(consent, &QwynGameSettingsSo::facebookInEditorEnabled) || !Settings().facebookEnabled) return;
    const FacebookSettings& settings = FacebookSdk::Get().Settings();
    FacebookSdk::Get().Init({.appId = settings.appId,
                             .clientToken = settings.clientToken,
                             .cookie = settings.cookie,
                             .logging = settings.logging,
                             .status = settings.status,
                             .xfbml = settings.xfbml,
                             .frictionlessRequests = settings.frictionlessRequests,
                             .webSdkLocale = "en_US",
                             .onHide = [](bool /*isGameShown*/) {},
                             .onInitComplete = OnInitComplete});
}

void QwynFacebookAnalyticsProvider::OnInitComplete() {
    _inited = true;
    FacebookSdk::Get().ActivateApp();
}

void QwynFacebookAnalyticsProvider::OnLogEvent(const QwynGameEvent& gameEvent) {
    if (gameEvent.QwynAnalyticsEventType == QwynAnalyticsEventType::Level) return FireProgressionEvent(gameEvent);
    if (gameEvent.QwynAnalyticsEventType != QwynAnalyticsEventType::Application) return;

    const ApplicationEventKind kind = gameEvent.QwynAnalyticsApplicationEventType;
    const bool cameToFront = kind == ApplicationEventKind::Started || kind == ApplicationEventKind::Resumed;
    if (cameToFront && FacebookSdk::Get().IsInitialized()) FacebookSdk::Get().ActivateApp();
}

void QwynFacebookAnalyticsProvider::FireProgressionEvent(const QwynGameEvent& gameEvent) {
    MapProgression([&gameEvent] {
        const std::string level = TextOr(gameEvent, EventParam::kMissionID);
        if (!_inited || gameEvent.EventType == LevelEventKind::Undefined) return;
        FacebookSdk::Get().LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                                       LevelParameters(gameEvent.EventType, level));
    });
}

}  // namespace Qwyn
