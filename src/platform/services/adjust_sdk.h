#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/sdk.h"
#include "platform/services/sdk_value.h"

namespace Qwyn {

/// The Adjust attribution SDK.
class AdjustSdk : public Sdk<AdjustSdk> {
public:
    enum class Environment : std::int32_t { Sandbox, Production };
    enum class LogLevel : std::int32_t { Verbose, Error };

    struct Attribution {
        OptionalText trackerName;
        OptionalText trackerToken;
        OptionalText network;
        OptionalText campaign;
        OptionalText adgroup;
        OptionalText creative;
        OptionalText clickLabel;
        OptionalText adid;
    };

    /// How the tracking of a session or an event went.
    struct Result {
        OptionalText message;
        OptionalText timestamp;
        OptionalText adid;
        OptionalText eventToken;  ///< Only for an event.
        OptionalText callbackId;  ///< Only for an event.
        OptionalText jsonResponse;
        bool willRetry = false;  ///< Only for a failure.
    };

    template <class Report>
    struct Callback {
        std::function<void(const Report&)> receiver;
        std::string sceneName;  ///< The object through which a native SDK calls back.
    };

    struct Config {
        std::string appToken;
        Environment environment{};
        LogLevel logLevel{};
        std::function<void(const std::string&)> logDelegate;
        Callback<Result> eventSuccess;
        Callback<Result> eventFailure;
        Callback<Result> sessionSuccess;
        Callback<Result> sessionFailure;
        Callback<OptionalText> deferredDeeplink;
        Callback<Attribution> attributionChanged;
    };

    struct TrackedEvent {
        void AddCallbackParameter(std::string name, OptionalText value) {
            callbackParameters.emplace_back(std::move(name), std::move(value));
        }

        std::string eventToken;
        std::vector<std::pair<std::string, OptionalText>> callbackParameters;
    };

    virtual void Start(Config config) = 0;
    virtual void TrackEvent(const TrackedEvent& event) = 0;
};

/// Writes to the journal "adjust", and tells the session and event callbacks whether the line was written.
std::unique_ptr<AdjustSdk> MakeLocalAdjust();

}  // namespace Qwyn
