#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boot/game_settings.h"
#include "core/singleton.h"
#include "platform/services/remote_config.h"

namespace Qwyn {

/// The remote configuration, with the settings asset's values as defaults. It lives under the persistent root, whoever
/// reaches it first.
class QwynGameSettingsCloud final : public QwynSingleton<QwynGameSettingsCloud> {
public:
    // What a fetch tells the service.
    struct userAttributes {};
    struct appAttributes {};

    /// Raised when a fetch has completed.
    static inline Event<> ConfigUpdated;

    static void SubsystemRegistration();

    bool GetBool(std::string_view key, bool defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    std::string GetJson(std::string_view key, std::string_view defaultValue) const;
    bool HasKey(std::string_view key) const;
    std::vector<std::string> GetKeys() const;

    std::string AbGroup() const { return GetString("qwyn.ABGroup", "U"); }

    // These need the settings asset to have loaded.
    std::string GetUrl(QwynGameSettingsSo::UrlType type) const;
    bool IsUdpAndroid() const;
    /// Whether a strictly newer version is configured for this platform. An editor counts as Android.
    bool HasNewAppVersion() const;

    /// Does nothing while a fetch is under way. Each completed fetch is followed by another after five minutes; the
    /// first is the game's to start.
    void FetchConfigs();
    void ConfigFetchCompleted(RemoteConfig::Origin origin);

private:
    void OnCreate() override;

    bool _fetchConfigsStarted = false;
};

}  // namespace Qwyn
