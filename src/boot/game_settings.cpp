/*
 * Defines how the settings asset is read and checked, and serves its values to the rest of the
 * program. Describe ties each key to a member and checks what one field can show by itself, while
 * OnLoaded checks the fields that depend on each other. QwynGameSettings loads the asset when it
 * starts. FailAtGameScenes goes back to the same file, so that a problem found later is still
 * reported at its place in the text.
 */
#include "boot/game_settings.h"

#include "platform/content/asset_loader.h"
#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

// Shared by the check in Describe and by GameScenes, so that both report an empty list in the same
// words.
constexpr std::string_view kNoGameScene = "expected at least one scene, the first of which the game loads";

}  // namespace

void QwynGameSettingsSo::Describe(Fields<QwynGameSettingsSo>& fields) {
    // The check works on the JSON and not on the finished vector, so a failure points at the
    // culprit: if the second of three names is the splash scene, that name is reported and not the
    // list.
    fields.Add("gameScenes", &QwynGameSettingsSo::gameScenes).Check([](const Json& names) {
        if (names.AsList().empty()) names.Fail(kNoGameScene);
        for (const Json& name : names.AsList()) {
            // A second copy of the splash scene would boot again beside the first.
            if (name.AsText() == SplashScreenSceneName)
                name.Fail("expected a game scene, and this is the splash scene");
            AssetLoader::CheckScene(name);
        }
    });
    // The text is the key in the asset and the pointer is the member. Renaming the member leaves
    // the key as it was, and existing assets go on loading.
    fields.Add("splashScreenColor", &QwynGameSettingsSo::splashScreenColor);
    fields.Add("adEnabled", &QwynGameSettingsSo::adEnabled);
    fields.Add("isUDPAndroid", &QwynGameSettingsSo::isUDPAndroid);

    fields.Add("debugConsoleInRelease", &QwynGameSettingsSo::debugConsoleInRelease);
    fields.Add("debugConsoleInDebug", &QwynGameSettingsSo::debugConsoleInDebug);
    // May be absent even when a console is switched on, as OnLoaded does not ask for it.
    fields.Add("debugConsolePrefab", &QwynGameSettingsSo::debugConsolePrefab).Optional();
    fields.Add("fpsConsoleInRelease", &QwynGameSettingsSo::fpsConsoleInRelease);
    fields.Add("fpsConsoleInDebug", &QwynGameSettingsSo::fpsConsoleInDebug);
    fields.Add("fpsConsolePrefab", &QwynGameSettingsSo::fpsConsolePrefab).Optional();

    fields.Add("qwynAnalyticsEnabled", &QwynGameSettingsSo::qwynAnalyticsEnabled);
    fields.Add("qwynAnalyticsPrefab", &QwynGameSettingsSo::qwynAnalyticsPrefab).Optional();
    fields.Add("facebookEnabled", &QwynGameSettingsSo::facebookEnabled);
    // The switches for the editor must stay plain bool members, because HubProvider::IsAllowed
    // takes such a switch as a pointer to a bool member.
    fields.Add("facebookInEditorEnabled", &QwynGameSettingsSo::facebookInEditorEnabled);
    fields.Add("gameAnalyticsEnabled", &QwynGameSettingsSo::gameAnalyticsEnabled);
    fields.Add("gameAnalyticsInEditorEnabled", &QwynGameSettingsSo::gameAnalyticsInEditorEnabled);
    fields.Add("gameAnalyticsPrefab", &QwynGameSettingsSo::gameAnalyticsPrefab).Optional();  // See OnLoaded.
    fields.Add("brezzoAnalyticsEnabled", &QwynGameSettingsSo::brezzoAnalyticsEnabled);
    fields.Add("brezzoAnalyticsInEditorEnabled", &QwynGameSettingsSo::brezzoAnalyticsInEditorEnabled);
    fields.Add("adjustEnabled", &QwynGameSettingsSo::adjustEnabled);
    fields.Add("adjustEnabledInEditor", &QwynGameSettingsSo::adjustEnabledInEditor);
    // Optional only while adjustEnabled is off; OnLoaded insists on it otherwise.
    fields.Add("adjustPrefab", &QwynGameSettingsSo::adjustPrefab).Optional();
    fields.Add("adjustIOSToken", &QwynGameSettingsSo::adjustIOSToken);
    fields.Add("adjustAndroidToken", &QwynGameSettingsSo::adjustAndroidToken);

    // Each link has two fields, an address and a remote key, which GetUrl hands out as a pair. A
    // new link needs both of them here and a case there, or else GetUrl answers with the site.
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

// These rules stand here because each needs two fields at once. A switch that is on without its
// prefab is refused, while a missing prefab with the switch off passes.
void QwynGameSettingsSo::OnLoaded() {
    if (gameAnalyticsEnabled && !gameAnalyticsPrefab)
        throw ContentError("gameAnalyticsEnabled: expected a gameAnalyticsPrefab");
    if (adjustEnabled && !adjustPrefab) throw ContentError("adjustEnabled: expected an adjustPrefab");
}

const std::vector<std::string>& QwynGameSettingsSo::GameScenes() const {
    // Describe already refuses an empty list in a file. This test also covers settings whose list
    // was filled or emptied in some other way, since the game loads the first entry.
    if (gameScenes.empty()) FailAtGameScenes(kNoGameScene);
    return gameScenes;
}

void QwynGameSettingsSo::FailAtGameScenes(std::string_view problem) const {
    const std::string file = Resources::FileOf<QwynGameSettingsSo>("QwynGameSettings");
    // Parses the file afresh, because the loaded settings hold only values, while the JSON can
    // report a problem at its own place.
    const Json json = Json::ParseFile(Application::Info.assetsFolder / file, file);
    // Only a record can be searched by key. If the file holds something else, or has no such
    // field, the problem is reported for the file as a whole.
    const Json* field = json.Is(Json::Kind::Record) ? json.Find("gameScenes") : nullptr;
    (field ? *field : json).Fail(problem);
}

// The remote key comes first in every pair and the address from the asset second. Both are texts,
// so swapping them would go unnoticed by the compiler.
QwynGameSettingsSo::Url QwynGameSettingsSo::GetUrl(UrlType urlType) const {
    switch (urlType) {
        case UrlType::UpdateAndroid: return {urlRemoteKeyUpdateAndroid, urlUpdateAndroid};
        case UrlType::UpdateIos: return {urlRemoteKeyUpdateIos, urlUpdateIos};
        case UrlType::Merch: return {urlRemoteKeyMerch, urlMerch};
        case UrlType::YouTube: return {urlRemoteKeyYoutube, urlYoutube};
        case UrlType::Discord: return {urlRemoteKeyDiscord, urlDiscord};
        case UrlType::TicTok: return {urlRemoteKeyTikTok, urlTikTok};
        case UrlType::Instagram: return {urlRemoteKeyInstagram, urlInstagram};
        // Takes the site and also every type without a case of its own, so a forgotten case shows
        // up as the wrong link and not as an error.
        default: return {urlRemoteKeySite, urlSite};
    }
}

// Taken from Application::Info, which main fills in before the host runs, so it does not depend on
// the asset.
const std::string& QwynGameSettings::AppVersion() { return Application::Info.version; }

void QwynGameSettings::OnStart() {
    QwynSingleton::OnStart();
    // Readers such as HubProvider::Settings go through this member, so they depend on this start
    // having run.
    qwynGameSettingsSo = Resources::Load<QwynGameSettingsSo>("QwynGameSettings");
    // The boot cannot go on without it.
    if (!qwynGameSettingsSo)
        QwynLog::LogMissing(Resources::FileOf<QwynGameSettingsSo>("QwynGameSettings"), "QwynGameSettings",
                            "QwynSettings Not Loaded == null");
    QwynLog::Log("QwynGameSettings", "AppVersion:" + AppVersion());
}

}  // namespace Qwyn
