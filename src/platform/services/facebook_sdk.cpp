/*
 * Implements the Facebook interface on this machine by writing calls to a journal, and reads the
 * SDK's settings from a resource. `Init` starts the journal and writes its line at once, but
 * readiness comes a frame later through a coroutine, which then calls the caller back.
 */
#include "platform/services/facebook_sdk.h"

#include <fmt/format.h>

#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/task.h"
#include "platform/services/journal.h"

namespace Qwyn {
namespace {

class LocalFacebook final : public FacebookSdk {
public:
    const FacebookSettings& Settings() override {
        const Ref<FacebookSettings> settings = Resources::Load<FacebookSettings>("FacebookSettings");
        // Without the resource there is no sensible app id to go on with, so this throws and names
        // the file that was expected rather than hand out defaults.
        if (!settings) {
            throw ContentError(fmt::format("there are no FacebookSettings: {} is missing",
                                           Resources::FileOf<FacebookSettings>("FacebookSettings")));
        }
        return *settings;
    }

    void Init(InitOptions options) override {
        _journal.Start();
        // The client token is not among the written options.
        _journal.Record("Init", {{"appId", options.appId},
                                 {"cookie", options.cookie},
                                 {"logging", options.logging},
                                 {"status", options.status},
                                 {"xfbml", options.xfbml},
                                 {"frictionlessRequests", options.frictionlessRequests},
                                 {"webSdkLocale", options.webSdkLocale}});
        CompleteInit(std::move(options.onInitComplete));
    }

    bool IsInitialized() const override { return _isInitialized; }
    void ActivateApp() override { _journal.Record("ActivateApp"); }

    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SdkFields& parameters) override {
        _journal.Record("LogAppEvent",
                        {{"name", name}, {"valueToSum", OrNull(valueToSum)}, {"parameters", parameters}});
    }

private:
    // Takes the callback by value so that it lives in the coroutine's own frame; a reference into
    // the options would dangle once `Init` has returned.
    Task CompleteInit(std::function<void()> onInitComplete) {
        // Nothing needs this time. The wait keeps the callback from running inside `Init`, before
        // the caller has finished its own setup.
        co_await NextFrame();
        // Set before the callback runs, since that may ask `IsInitialized`.
        _isInitialized = true;
        if (onInitComplete) onInitComplete();
    }

    Journal _journal{"facebook"};
    bool _isInitialized = false;
};

}  // namespace

void FacebookSettings::Describe(Fields<FacebookSettings>& fields) {
    // The text is the name that content uses for the member, so changing it here calls for the
    // same change in the settings resource.
    fields.Add("appId", &FacebookSettings::appId);
    fields.Add("clientToken", &FacebookSettings::clientToken);
    fields.Add("cookie", &FacebookSettings::cookie);
    fields.Add("logging", &FacebookSettings::logging);
    fields.Add("status", &FacebookSettings::status);
    fields.Add("xfbml", &FacebookSettings::xfbml);
    fields.Add("frictionlessRequests", &FacebookSettings::frictionlessRequests);
}

std::unique_ptr<FacebookSdk> MakeLocalFacebook() { return std::make_unique<LocalFacebook>(); }

}  // namespace Qwyn
