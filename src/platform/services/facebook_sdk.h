#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/asset.h"
#include "platform/services/sdk.h"
#include "platform/services/sdk_value.h"

namespace Qwyn {

/// The Facebook SDK's own settings: the resource "FacebookSettings".
class FacebookSettings final : public Asset {
public:
    static void Describe(Fields<FacebookSettings>& fields);

    std::string appId;
    std::string clientToken;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
};

/// The Facebook SDK.
class FacebookSdk : public Sdk<FacebookSdk> {
public:
    struct InitOptions {
        std::string appId;
        std::string clientToken;
        bool cookie = false;
        bool logging = false;
        bool status = false;
        bool xfbml = false;
        bool frictionlessRequests = false;
        OptionalText authResponse;
        std::string webSdkLocale;
        std::function<void(bool isGameShown)> onHide;
        std::function<void()> onInitComplete;  ///< Called once the SDK is ready.
    };

    virtual const FacebookSettings& Settings() = 0;
    virtual void Init(InitOptions options) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SdkFields& parameters) = 0;
};

/// Writes to the journal "facebook". It is ready one frame after `Init`.
std::unique_ptr<FacebookSdk> MakeLocalFacebook();

}  // namespace Qwyn
