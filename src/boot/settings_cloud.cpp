/*
 * Serves configuration values from the remote service and keeps them fresh. Once created through
 * the loader's list, the singleton listens for completed fetches; each completion logs where the
 * values came from, raises ConfigUpdated and schedules the next request. The plain getters go
 * straight to RemoteConfig with the caller's default, while the links, the Android flag and the
 * version check also read the settings asset.
 */
#include "boot/settings_cloud.h"

#include "boot/loader.h"
#include "boot/version_check.h"
#include "platform/runtime/application.h"

namespace Qwyn {
namespace {

constexpr double kRefetchMilliseconds = 300'000;

/// False when the request failed, which is logged.
bool RequestFetch() {
    // A request that throws ends here as a logged false, so FetchConfigs leaves its flag down and
    // a later call can try again.
    try {
        RemoteConfig::FetchConfigs(QwynGameSettingsCloud::userAttributes(), QwynGameSettingsCloud::appAttributes());
        return true;
    } catch (...) {
        QwynLog::LogException(std::current_exception());
        return false;
    }
}

// The caller does not await this task, so the wait of 300,000 ms, or 300 seconds, holds nothing
// up.
Task Refetch() {
    co_await Milliseconds(kRefetchMilliseconds);
    RequestFetch();
}

void LogOrigin(RemoteConfig::Origin origin) {
    constexpr std::string_view kSystem = "QwynGameSettings";
    switch (origin) {
        case RemoteConfig::Origin::Default: return QwynLog::Log(kSystem, "Default values will be returned");
        case RemoteConfig::Origin::Cached: return QwynLog::Log(kSystem, "Cached values loaded");
        case RemoteConfig::Origin::Remote:
            QwynLog::Log(kSystem, "Remote Values changed");
            return QwynLog::Log(kSystem, RemoteConfig::Dump());
    }
}

}  // namespace

void QwynGameSettingsCloud::SubsystemRegistration() {
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add([] {
        InstantiateSingleton(true);
        QwynLog::Log("QwynGameSettingsCloud", "InstantiateSingleton");
    });
}

bool QwynGameSettingsCloud::GetBool(std::string_view key, bool defaultValue) const {
    return RemoteConfig::GetBool(key, defaultValue);
}

float QwynGameSettingsCloud::GetFloat(std::string_view key, float defaultValue) const {
    return RemoteConfig::GetFloat(key, defaultValue);
}

std::int32_t QwynGameSettingsCloud::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return RemoteConfig::GetInt(key, defaultValue);
}

std::int64_t QwynGameSettingsCloud::GetLong(std::string_view key, std::int64_t defaultValue) const {
    return RemoteConfig::GetLong(key, defaultValue);
}

std::string QwynGameSettingsCloud::GetString(std::string_view key, std::string_view defaultValue) const {
    return RemoteConfig::GetString(key, defaultValue);
}

std::string QwynGameSettingsCloud::GetJson(std::string_view key, std::string_view defaultValue) const {
    return RemoteConfig::GetJson(key, defaultValue);
}

bool QwynGameSettingsCloud::HasKey(std::string_view key) const { return RemoteConfig::HasKey(key); }

std::vector<std::string> QwynGameSettingsCloud::GetKeys() const { return RemoteConfig::GetKeys(); }

std::string QwynGameSettingsCloud::GetUrl(QwynGameSettingsSo::UrlType type) const {
    // The asset yields both the key to look up and the link to fall back on, so a link exists even
    // without a remote value.
    const auto [remoteKey, defaultLink] = QwynGameSettings::Values().GetUrl(type);
    return GetString(remoteKey, defaultLink);
}

bool QwynGameSettingsCloud::IsUdpAndroid() const { return QwynGameSettings::Values().isUDPAndroid; }

bool QwynGameSettingsCloud::HasNewAppVersion() const {
    const PlatformKind platform = Application::Info.platform;
    if (platform == PlatformKind::Desktop || (platform == PlatformKind::Android && IsUdpAndroid())) return false;

    // With the prefix "abc" the key on iOS becomes "abc.qwyn.version.ios"; an empty prefix adds no
    // point and leaves "qwyn.version.ios".
    std::string prefix = QwynGameSettings::Values().gameprefix;
    if (!prefix.empty()) prefix += '.';
    const std::string key = prefix + (platform == PlatformKind::Ios ? "qwyn.version.ios" : "qwyn.version.android");
    const std::string& installed = Application::Info.version;
    // The installed version doubles as the default: with no remote entry it is compared with
    // itself, is not strictly greater, and the answer is false.
    return QwynVersionCheck::GreaterThan(GetString(key, installed), installed);
}

void QwynGameSettingsCloud::FetchConfigs() {
    if (!_fetchConfigsStarted) _fetchConfigsStarted = RequestFetch();
}

void QwynGameSettingsCloud::ConfigFetchCompleted(RemoteConfig::Origin origin) {
    // Lowered before ConfigUpdated is raised, so that a listener calling FetchConfigs gets a new
    // request.
    _fetchConfigsStarted = false;
    QwynLog::Catch([origin] {
        LogOrigin(origin);
        ConfigUpdated.Raise();
        Refetch();
    });
}

void QwynGameSettingsCloud::OnCreate() {
    QwynSingleton::OnCreate();
    ToRootForSingletons();
    RemoteConfig::FetchCompleted.Subscribe(this, &QwynGameSettingsCloud::ConfigFetchCompleted);
}

}  // namespace Qwyn
