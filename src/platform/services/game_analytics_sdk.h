/*
 * Declares the calls through which the game reports progress, ads, errors and design events to
 * GameAnalytics, and the component that stands for the local back end. What several calls share is
 * grouped in `Progression` and `Ad`; variants with a score, a duration or a reason add it as an
 * argument of their own.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/services/sdk.h"
#include "platform/services/sdk_value.h"

namespace Qwyn {

/// The GameAnalytics SDK.
class GameAnalyticsSdk : public Sdk<GameAnalyticsSdk> {
public:
    // The service's own numbers.
    enum class ProgressionStatus : std::int32_t { Undefined, Start, Complete, Fail };
    // The numbers follow from the order, with Undefined at 0, Show at 2 and Loaded at 6. A new
    // entry in the middle would shift all that come after it.
    enum class AdAction : std::int32_t { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
    enum class AdType : std::int32_t { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
    // Tells why no ad could be shown; only `AddAdEventWithNoAdReason` takes it.
    enum class AdError : std::int32_t {
        Undefined,
        Unknown,
        Offline,
        NoFill,
        InternalError,
        InvalidRequest,
        UnableToPrecache
    };
    enum class ErrorSeverity : std::int32_t { Undefined, Debug, Info, Warning, Error, Critical };

    using CustomFields = std::optional<SdkFields>;

    struct Progression {
        // The braces start it at Undefined; without them a fresh `Progression` could hold an
        // indeterminate value.
        ProgressionStatus status{};
        // The three levels are plain strings, so a level that is not used is empty rather than
        // null.
        std::string progression01;
        std::string progression02;
        std::string progression03;
    };

    struct Ad {
        AdAction action{};
        AdType type{};
        std::string sdkName;
        std::string placement;
    };

    /// The SDK's component in the open scenes.
    virtual Ref<Component> FindComponent() = 0;
    // Gives a reference, not a `Ref`: there is a component to return whenever the call returns.
    virtual Component& AddComponent(SceneObject& object) = 0;
    /// Afterwards events may be sent.
    virtual void Initialize() = 0;

    virtual void AddProgressionEvent(const Progression& progression, const CustomFields& fields) = 0;
    virtual void AddProgressionEventWithScore(const Progression& progression, std::int32_t score,
                                              const CustomFields& fields) = 0;
    virtual void AddAdEvent(const Ad& ad, const CustomFields& fields) = 0;
    // The interface does not fix the unit of the duration, and the local back end writes the
    // number as it gets it.
    virtual void AddAdEventWithDuration(const Ad& ad, std::int64_t duration, const CustomFields& fields) = 0;
    virtual void AddAdEventWithNoAdReason(const Ad& ad, AdError reason, const CustomFields& fields) = 0;
    virtual void AddErrorEvent(ErrorSeverity severity, const OptionalText& message, const CustomFields& fields) = 0;
    virtual void NewDesignEvent(const std::string& name) = 0;
    virtual void NewDesignEventWithValue(const std::string& name, float value) = 0;
};

/// The local back end's component. It keeps its object when the splash scene, in which it is made, unloads.
class GameAnalyticsComponent final : public Component {
private:
    // Private because it is meant to be called through `Component`, not by those who hold this
    // class.
    void OnCreate() override;
};

/// Writes to the journal "gameanalytics".
std::unique_ptr<GameAnalyticsSdk> MakeLocalGameAnalytics();

}  // namespace Qwyn
