#pragma once

#include <cstdint>

namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics {

/// Marks an enumeration field that holds flags, for designers' tools. It does nothing at run time.
struct EnumFlagsAttribute {};

inline namespace Runtime {

/// The category of an event.
enum class QwynAnalyticsEventType : std::int32_t {
    Undefined,
    Application,
    Ad,
    Level,
    IAP,
    Debug,
    ML,
    ABTest,
    Heartbeat,
    Funnel,
    Error,
    Custom,
};

enum class QwynAnalyticsIAPEventType : std::int32_t { Undefined, Purchase, Trade, Sell, Return };
enum class QwynAnalyticsIAPEventStore : std::int32_t { Undefined, GooglePlay, AppleAppStore, Other };

/// Why an ad failed to load or to show.
enum class QwynAnalyticsAdErrorType : std::int32_t {
    Undefined,
    Unknown,
    Offline,
    NoFill,
    InternalError,
    InvalidRequest,
    UnableToPrecache,
};

// Callers know the rest by their aliases in the builders' classes, such as `QwynAnalyticsGame::EventType`.
enum class ApplicationEventKind : std::int32_t { Undefined, Started, Ended, Paused, Resumed };
enum class LevelEventKind : std::int32_t { Undefined, Start, Complete, Fail, Restart };
enum class AdFormat : std::int32_t { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class AdEventKind : std::int32_t { Undefined, Clicked, Show, ShowFail, RewardRecieved, Loaded, LoadFail, Hide };
enum class ErrorEventSeverity : std::int32_t { Undefined, Debug, Info, Warning, Error, Critical };

}  // namespace Runtime
}  // namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics
