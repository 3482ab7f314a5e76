#pragma once

#include "analytics/event_kinds.h"
#include "analytics/param_value.h"

namespace Qwyn {

/// Where an ad integration reports what happens to its ads. No failure reaches the caller. A start is reported as a
/// show and an end as a hide. Mind the order of `level` and `reason`: it differs between the failures.
class QwynAnalyticsAd {
public:
    using EventType = AdFormat;
    using QwynAnalyticsAdEventType = AdEventKind;

    using Text = const OptionalText&;
    using Value = const ParamValue&;
    using Reason = QwynAnalyticsAdErrorType;

    static constexpr const char* kUnknownNetwork = "unknown";

    static void BannerLoad(Text placement, Text network = kUnknownNetwork);
    static void BannerLoadFail(Text network = kUnknownNetwork, Reason reason = {});
    static void BannerShow(Text placement, Text network = kUnknownNetwork);
    static void BannerShowFail(Text placement, Text network = kUnknownNetwork, Reason reason = {});
    static void BannerHide(Text placement);

    static void InterstitialLoad(Text placement, Text network = kUnknownNetwork, Value level = {});
    static void InterstitialLoadFail(Text network = kUnknownNetwork, Reason reason = {}, Value level = {});
    static void InterstitialShow(Text placement, Text network = kUnknownNetwork, Value level = {});
    static void InterstitialShowFail(Text placement, Text network = kUnknownNetwork, Value level = {},
                                     Reason reason = {});
    static void InterstitialStart(Text placement, Text network = kUnknownNetwork, Value level = {});
    static void InterstitialEnd(Text placement, Text network = kUnknownNetwork, Value level = {});
    static void InterstitialClick(Text placement, Text network = kUnknownNetwork, Value level = {});

    static void RewardVideoLoad(Text placement, Text network = kUnknownNetwork, Value level = {});
    static void RewardVideoLoadFail(Text network = kUnknownNetwork, Value level = {}, Reason reason = {});
    static void RewardVideoShow(Text placement, Text network = kUnknownNetwork, Value level = {});
    static void RewardVideoShowFail(Text placement, Text network = kUnknownNetwork, Reason reason = {},
                                    Value level = {});
    static void RewardVideoStart(Text placement, Text network = kUnknownNetwork, Value level = {});
    static void RewardVideoEnd(Text placement, Text network = kUnknownNetwork, Value level = {});
    static void RewardVideoClick(Text placement, Text network = kUnknownNetwork, Value level = {});
    /// Also counts the video. A milestone that it reaches is reported first.
    static void RewardVideoCollect(Text placement, Value reward = {}, Value level = {});
};

}  // namespace Qwyn
