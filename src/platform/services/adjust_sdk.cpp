/*
 * Implements the Adjust interface on this machine by writing its calls to a journal. The outcome
 * of each write picks the success or the failure callback, which runs before the call returns.
 */
#include "platform/services/adjust_sdk.h"

#include "platform/services/journal.h"

namespace Qwyn {
namespace {

class LocalAdjust final : public AdjustSdk {
public:
    void Start(Config config) override {
        // Kept because later events report through its callbacks. Until then all receivers are
        // empty, and `TrackEvent` tells nobody.
        _config = std::move(config);
        _journal.Start();
        const bool written = _journal.Record(
            "Start", {{"environment", NameOf(_config.environment)}, {"logLevel", NameOf(_config.logLevel)}});
        Notify(written ? _config.sessionSuccess : _config.sessionFailure, {});
    }

    void TrackEvent(const TrackedEvent& event) override {
        SdkFields parameters;
        for (const auto& [name, value] : event.callbackParameters) parameters.emplace_back(name, OrNull(value));
        const bool written = _journal.Record("TrackEvent", {{"event", event.eventToken}, {"parameters", parameters}});
        // Only the event token is filled in; the other texts of the result keep their defaults.
        Notify(written ? _config.eventSuccess : _config.eventFailure, {.eventToken = event.eventToken});
    }

private:
    static void Notify(const Callback<Result>& callback, const Result& result) {
        // Calling an empty `std::function` would throw, so a callback that was not set is passed
        // over.
        if (callback.receiver) callback.receiver(result);
    }

    Journal _journal{"adjust"};
    Config _config;
};

}  // namespace

std::unique_ptr<AdjustSdk> MakeLocalAdjust() { return std::make_unique<LocalAdjust>(); }

}  // namespace Qwyn
