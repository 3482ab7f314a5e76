#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/game_analytics_sdk.h"

namespace Qwyn {

/// Holds events back until the GameAnalytics SDK has been initialised, and then sends them in their order.
class QwynGameAnalyticsWrapper {
public:
    using Sdk = GameAnalyticsSdk;

    /// Beyond this the oldest go. A provider that is switched off queues for as long as the game runs.
    static constexpr std::size_t kMaxQueuedEvents = 1000;

    struct ProgressEvent {
        void Track() const;

        Sdk::Progression progression;
        std::optional<std::int32_t> score;
        Sdk::CustomFields fields;
    };

    struct DesignEvent {
        void Track() const;

        std::string eventName;
        std::optional<float> eventValue;
    };

    struct AdEvent {
        void Track() const;

        Sdk::Ad ad;
        std::optional<std::int64_t> duration;  ///< Not sent when there is a reason.
        std::optional<Sdk::AdError> noAdReason;
    };

    struct ErrorEvent {
        void Track() const;

        Sdk::ErrorSeverity severity{};
        OptionalText message;
        Sdk::CustomFields fields;
    };

    /// Returns whether the SDK is initialised. Without consent, all events are dropped for the rest of the process.
    static bool Initialize(bool consent);

    static void TrackProgressEvent(const ProgressEvent& event);
    static void TrackDesignEvent(const DesignEvent& event);
    static void TrackAdEvent(const AdEvent& event);
    static void TrackErrorEvent(const ErrorEvent& event);

private:
    using GameAnalyticsEvent = std::variant<ProgressEvent, DesignEvent, AdEvent, ErrorEvent>;

    static void InstantiateGameAnalytics();
    static void Disable();
    static void SendOrQueue(GameAnalyticsEvent event, std::string_view label);
    static void Send(const GameAnalyticsEvent& event);

    static inline bool _isInitialized = false;
    static inline bool _isDisabled = false;
    static std::deque<GameAnalyticsEvent> _queuedEvents;
};

}  // namespace Qwyn
