#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/sdk.h"
#include "platform/services/sdk_value.h"

namespace Qwyn {

/// The publisher's analytics SDK. It keeps its counts across starts.
class BrezzoSdk : public Sdk<BrezzoSdk> {
public:
    enum class EventName : std::int32_t { app_install, app_open, game_start };
    enum class SessionKey : std::int32_t {
        BrezzokitVersion,
        SegmentationUuid,
        AbTestUuid,
        AbTestCohortUuid,
        AbTestVersionUuid
    };

    using SessionParameters = std::vector<std::pair<SessionKey, OptionalText>>;

    struct ProviderParameters {
        bool useRemoteConfig = false;
        bool useAnalytics = false;
        std::string editorIdfa;  ///< The advertising id of a run inside the editor.
    };

    /// The SDK's own defaults; the game changes none of them.
    struct Config {};

    virtual void AddSessionParameters(const SessionParameters& parameters) = 0;
    virtual void Initialize(const Config& config) = 0;

    virtual void TrackEvent(EventName name, const std::optional<SdkFields>& data) = 0;
    virtual void TrackCustomEvent(const OptionalText& name, const std::optional<SdkFields>& customVariables) = 0;

    virtual void IncrementAppLaunchCount() = 0;
    /// Whether the launch count is exactly 1.
    virtual bool IsFirstAppLaunch() const = 0;
    /// The games that were started.
    virtual std::int32_t GameCount() const = 0;
    virtual void IncrementGameCount() = 0;
    virtual void IncrementSuccessfulGameCount() = 0;
    virtual void UpdateLevel(const std::string& level) = 0;
    virtual float GameHighestScore() const = 0;
};

/// Writes to the journal "publisher", and keeps its counts in the preference store.
std::unique_ptr<BrezzoSdk> MakeLocalBrezzo();

}  // namespace Qwyn
