#include "boot/game_settings.h"

#include "platform/content/asset_loader.h"
#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"

namespace Qwyn {

void QwynGameSettingsSo::Describe(Fields<QwynGameSettingsSo>& fields) {
    fields.Add("gameScenes", &QwynGameSettingsSo::gameScenes).Check([](const Json& names) {
        for (const Json& name : names.AsList()) AssetLoader::CheckScene(name);
    });
    fields.Add("splashScreenColor", &QwynGameSettingsSo::splashScreenColor);
    fields.Add("adEnabled", &QwynGameSettingsSo::adEnabled);
    fields.Add("isUDPAndroid", &QwynGameSettingsSo::isUDPAndroid);

    fields.Add("debugConsoleInRelease", &QwynGameSettingsSo::debugConsoleInRelease);
    fields.Add("debugConsoleInDebug", &QwynGameSettingsSo::debugConsoleInDebug);
    fields.Add("debugConsolePrefab", &QwynGameSettingsSo::debugConsolePrefab).Optional();
    fields.Add("fpsConsoleInRelease", &QwynGameSettingsSo::fpsConsoleInRelease);
    fields.Add("fpsConsoleInDebug", &QwynGameSettingsSo::fpsConsoleInDebug);
    fields.Add("fpsConsolePrefab", &QwynGameSettingsSo::fpsConsolePrefab).Optional();

    fields.Add("qwynAnalyticsEnabled", &QwynGameSettingsSo::qwynAnalyticsEnabled);
    fields.Add("qwynAnalyticsPrefab", &QwynGameSettingsSo::qwynAnalyticsPrefab).Optional();
    fields.Add("facebookEnabled", &QwynGameSettingsSo::facebookEnabled);
    fields.Add("facebookInEditorEnabled", &QwynGameSettingsSo::facebookInEditorEnabled);
    fields.Add("gameAnalyticsEnabled", &QwynGameSettingsSo::gameAnalyticsEnabled);
    fields.Add("gameAnalyticsInEditorEnabled", &QwynGameSettingsSo::gameAnalyticsInEditorEnabled);
    fields.Add("gameAnalyticsPrefab", &QwynGameSettingsSo::gameAnalyticsPrefab).Optional();  // See OnLoaded.
    fields.Add("brezzoAnalyticsEnabled", &QwynGameSettingsSo::brezzoAnalyticsEnabled);
    fields.Add("brezzoAnalyticsInEditorEnabled", &QwynGameSettingsSo::brezzoAnalyticsInEditorEnabled);
    fields.Add("adjustEnabled", &QwynGameSettingsSo::adjustEnabled);
    fields.Add("adjustEnabledInEditor", &QwynGameSettingsSo::adjustEnabledInEditor);
    fields.Add("adjustPrefab", &QwynGameSettingsSo::adjustPrefab).Optional();
    fields.Add("adjustIOSToken", &QwynGameSettingsSo::adjustIOSToken);
    fields.Add("adjustAndroidToken", &QwynGameSettingsSo::adjustAndroidToken);

    fields.Add("urlSite", &QwynGameSettingsSo::urlSite);
    fields.Add("urlRemoteKeySite", &QwynGameSettingsSo::urlRemoteKeySite);
    fields.Add("urlUpdateAndroid", &QwynGameSettingsSo::urlUpdateAndroid);
    fields.Add("urlRemoteKeyUpdateAndroid", &QwynGameSettingsSo::urlRemoteKeyUpdateAndroid);
    fields.Add("urlUpdateIos", &QwynGameSettingsSo::urlUpdateIos);
    fields.Add("urlRemoteKeyUpdateIos", &QwynGameSettingsSo::urlRemoteKeyUpdateIos);
    fields.Add("urlMerch", &QwynGameSettingsSo::urlMerch);
    fields.Add("urlRemoteKeyMerch", &QwynGameSettingsSo::urlRemoteKeyMerch);
    fields.Add("urlYoutube", &QwynGameSettingsSo::urlYoutube);
    fields.Add("urlRemoteKeyYoutube", &QwynGameSettingsSo::urlRemoteKeyYoutube);
    fields.Add("urlDiscord", &QwynGameSettingsSo::urlDiscord);
    fields.Add("urlRemoteKeyDiscord", &QwynGameSettingsSo::urlRemoteKeyDiscord);
    fields.Add("urlTikTok", &QwynGameSettingsSo::urlTikTok);
    fields.Add("urlRemoteKeyTikTok", &QwynGameSettingsSo::urlRemoteKeyTikTok);
    fields.Add("urlInstagram", &QwynGameSettingsSo::urlInstagram);
    fields.Add("urlRemoteKeyInstagram", &QwynGameSettingsSo::urlRemoteKeyInstagram);

    fields.Add("gameprefix", &QwynGameSettingsSo::gameprefix);
}

void QwynGameSettingsSo::OnLoaded() {
    if (gameAnalyticsEnabled && !gameAnalyticsPrefab)
        throw ContentError("gameAnalyticsEnabled: expected a gameAnalyticsPrefab");
    if (adjustEnabled && !adjustPrefab) throw ContentError("adjustEnabled: expected an adjustPrefab");
}

QwynGameSettingsSo::Url QwynGameSettingsSo::GetUrl(UrlType urlType) const {
    switch (urlType) {
        case UrlType::UpdateAndroid: return {urlRemoteKeyUpdateAndroid, urlUpdateAndroid};
        case UrlType::UpdateIos: return {urlRemoteKeyUpdateIos, urlUpdateIos};
        case UrlType::Merch: return {urlRemoteKeyMerch, urlMerch};
        case UrlType::YouTube: return {urlRemoteKeyYoutube, urlYoutube};
        case UrlType::Discord: return {urlRemoteKeyDiscord, urlDiscord};
        case UrlType::TicTok: return {urlRemoteKeyTikTok, urlTikTok};
        case UrlType::Instagram: return {urlRemoteKeyInstagram, urlInstagram};
        default: return {urlRemoteKeySite, urlSite};
    }
}

const std::string& QwynGameSettings::AppVersion() { return Application::Info.version; }

void QwynGameSettings::OnStart() {
    QwynSingleton::OnStart();
    qwynGameSettingsSo = Resources::Load<QwynGameSettingsSo>("QwynGameSettings");
    // The boot cannot go on without it.
    if (!qwynGameSettingsSo)
        QwynLog::LogMissing(Resources::FileOf<QwynGameSettingsSo>("QwynGameSettings"), "QwynGameSettings",
                            "QwynSettings Not Loaded == null");
    QwynLog::Log("QwynGameSettings", "AppVersion:" + AppVersion());
}

}  // namespace Qwyn
