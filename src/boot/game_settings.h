#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/content/template.h"
#include "platform/runtime/asset.h"
#include "platform/runtime/color.h"

namespace Qwyn {

/// The framework's configuration: the resource "QwynGameSettings".
class QwynGameSettingsSo final : public Asset {
public:
    /// Refuses a switched-on service without the template that it instantiates.
    void OnLoaded() override;

    enum class UrlType : std::int32_t { Site, UpdateAndroid, UpdateIos, Merch, YouTube, Discord, TicTok, Instagram };

    struct Url {
        std::string remoteKey;
        std::string defaultLink;  ///< Serves while the remote configuration lacks the key.
    };

    static constexpr const char* SplashScreenSceneName = "[Qwyn]SplashScreen";
    static constexpr const char* kMakerSite = "https://www.example.org/";

    static void Describe(Fields<QwynGameSettingsSo>& fields);

    /// A value outside the enumeration counts as `Site`.
    Url GetUrl(UrlType urlType) const;
    /// `gameScenes`, which holds at least one name.
    const std::vector<std::string>& GameScenes() const;
    /// Fails at `gameScenes` in the file of the resource, for a scene that shows itself wrong only once it has loaded.
    [[noreturn]] void FailAtGameScenes(std::string_view problem) const;

    std::vector<std::string> gameScenes;  ///< The first is the one that is loaded.
    Color splashScreenColor;
    bool adEnabled = false;
    bool isUDPAndroid = false;  ///< The store updates the game itself, so Android makes no version check.

    bool debugConsoleInRelease = false;
    bool debugConsoleInDebug = true;
    Ref<Template> debugConsolePrefab;
    bool fpsConsoleInRelease = false;
    bool fpsConsoleInDebug = true;
    Ref<Template> fpsConsolePrefab;

    bool qwynAnalyticsEnabled = false;
    Ref<Template> qwynAnalyticsPrefab;
    bool facebookEnabled = false;
    bool facebookInEditorEnabled = false;
    bool gameAnalyticsEnabled = false;
    bool gameAnalyticsInEditorEnabled = false;
    Ref<Template> gameAnalyticsPrefab;
    bool brezzoAnalyticsEnabled = false;
    bool brezzoAnalyticsInEditorEnabled = false;
    bool adjustEnabled = false;
    bool adjustEnabledInEditor = false;
    Ref<Template> adjustPrefab;
    std::string adjustIOSToken;
    std::string adjustAndroidToken;

    std::string urlSite = kMakerSite;
    std::string urlRemoteKeySite = "qwyn.url.site";
    std::string urlUpdateAndroid = kMakerSite;
    std::string urlRemoteKeyUpdateAndroid = "qwyn.version.android.updateurl";
    std::string urlUpdateIos = kMakerSite;
    std::string urlRemoteKeyUpdateIos = "qwyn.version.ios.updateurl";
    std::string urlMerch = kMakerSite;
    std::string urlRemoteKeyMerch = "qwyn.url.merch";
    std::string urlYoutube = kMakerSite;
    std::string urlRemoteKeyYoutube = "qwyn.url.youtube";
    std::string urlDiscord = kMakerSite;
    std::string urlRemoteKeyDiscord = "qwyn.url.discord";
    std::string urlTikTok = kMakerSite;
    std::string urlRemoteKeyTikTok = "qwyn.url.tiktok";
    std::string urlInstagram = kMakerSite;
    std::string urlRemoteKeyInstagram = "qwyn.url.instagram";

    std::string gameprefix;  ///< Stands, with a point, before the remote version keys.
};

/// Holds the settings asset for the whole process.
class QwynGameSettings final : public QwynSingleton<QwynGameSettings> {
public:
    /// The shared instance's asset. Throws `NullReference` until that has loaded.
    static const QwynGameSettingsSo& Values() { return *Instance()->qwynGameSettingsSo; }

    Color SplashScreenColor() const { return qwynGameSettingsSo->splashScreenColor; }
    static const std::string& AppVersion();

    /// Empty until the holder has started, and for good when the resource is missing.
    Ref<QwynGameSettingsSo> qwynGameSettingsSo;
    /// The splash scene sets this to release the loader.
    bool splashScreenLoaded = false;

private:
    void OnStart() override;
    /// Loads the asset before the splash controller, which may start in the same frame, reads it.
    std::int32_t ExecutionOrder() const override { return -2; }
};

}  // namespace Qwyn
