/*
 * Turns each call of an ad integration into an analytics event made of a format, a kind and a few
 * parameters. The public methods mostly choose these and pass through ReportInLevel(),
 * ReportFailure() or straight through Report() to QwynAnalytics::Report(). Collecting a reward
 * takes another path: CountAndReport() updates the count of videos and then logs the event itself.
 * No state is kept here, so calls are not matched with one another, and a show without a load is
 * reported as it comes.
 */
#include "analytics/ad_events.h"

#include "analytics/hub.h"
#include "analytics/milestones.h"

namespace Qwyn {
namespace {

using enum AdEventKind;
using AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo;

constexpr std::string_view kPlacement = EventParam::kADPlacement;
constexpr std::string_view kNetwork = EventParam::kADProvider;
// The level travels under the key for a mission.
constexpr std::string_view kLevel = EventParam::kMissionID;
constexpr std::string_view kReason = EventParam::kADErrorType;
// Stands in for the placement when a load fails, as those methods take none from the caller.
constexpr const char* kNoPlacement = "no_placement";

// Builds the event without sending it, which lets RewardVideoCollect() hand it to
// CountAndReport().
QwynGameEvent AdEvent(AdFormat format, AdEventKind kind, ParamDictionary::Entries params) {
    return {.QwynAnalyticsEventType = QwynAnalyticsEventType::Ad,
            .QwynAnalyticsAdType = format,
            .QwynAnalyticsAdEventType = kind,
            .EventParams = ParamDictionary::Make(params)};
}

void Report(AdFormat format, AdEventKind kind, ParamDictionary::Entries params) {
    QwynAnalytics::Report(AdEvent(format, kind, params));
}

// The common form for interstitials and rewarded videos. Banners bypass it because their events
// carry no level.
void ReportInLevel(AdFormat format, AdEventKind kind, const OptionalText& placement, const OptionalText& network,
                   const ParamValue& level) {
    Report(format, kind, {{kPlacement, placement}, {kLevel, level}, {kNetwork, network}});
}

// Takes the level before the reason, whatever the order in the public method. Both are passed by
// position, so check each call when changing a signature.
void ReportFailure(AdFormat format, AdEventKind kind, const OptionalText& placement, const OptionalText& network,
                   const ParamValue& level, QwynAnalyticsAdErrorType reason) {
    Report(format, kind, {{kPlacement, placement}, {kLevel, level}, {kNetwork, network}, {kReason, reason}});
}

// The `co_await` makes this a coroutine, so an exception from its body goes to the task's promise
// first instead of straight up to the caller. The event is taken by value because the coroutine
// keeps its own copy of it, whereas a reference could outlive the caller's temporary.
Task CountAndReport(QwynGameEvent collect) {
    QwynRewardVideo::TryLogRewardVideoCollect();
    QwynAnalytics::LogEvent(std::move(collect));
    co_await NextFrame();
}

}  // namespace

void QwynAnalyticsAd::BannerLoad(Text placement, Text network) {
    Report(Banner, Loaded, {{kPlacement, placement}, {kNetwork, network}});
}

// Unlike in BannerShowFail(), the reason is written ahead of the network here.
void QwynAnalyticsAd::BannerLoadFail(Text network, Reason reason) {
    Report(Banner, LoadFail, {{kPlacement, kNoPlacement}, {kReason, reason}, {kNetwork, network}});
}

void QwynAnalyticsAd::BannerShow(Text placement, Text network) {
    Report(Banner, Show, {{kPlacement, placement}, {kNetwork, network}});
}

void QwynAnalyticsAd::BannerShowFail(Text placement, Text network, Reason reason) {
    Report(Banner, ShowFail, {{kPlacement, placement}, {kNetwork, network}, {kReason, reason}});
}

// Has no network to report, unlike the other banner events.
void QwynAnalyticsAd::BannerHide(Text placement) { Report(Banner, Hide, {{kPlacement, placement}}); }

void QwynAnalyticsAd::InterstitialLoad(Text placement, Text network, Value level) {
    ReportInLevel(Interstitial, Loaded, placement, network, level);
}

// The reason comes before the level here, and the two change places in the call.
void QwynAnalyticsAd::InterstitialLoadFail(Text network, Reason reason, Value level) {
    ReportFailure(Interstitial, LoadFail, kNoPlacement, network, level, reason);
}

void QwynAnalyticsAd::InterstitialShow(Text placement, Text network, Value level) {
    ReportInLevel(Interstitial, Show, placement, network, level);
}

void QwynAnalyticsAd::InterstitialShowFail(Text placement, Text network, Value level, Reason reason) {
    ReportFailure(Interstitial, ShowFail, placement, network, level, reason);
}

// Yields the same event as InterstitialShow(), so an integration that calls both for one ad
// produces two shows.
void QwynAnalyticsAd::InterstitialStart(Text placement, Text network, Value level) {
    ReportInLevel(Interstitial, Show, placement, network, level);
}

void QwynAnalyticsAd::InterstitialEnd(Text placement, Text network, Value level) {
    ReportInLevel(Interstitial, Hide, placement, network, level);
}

void QwynAnalyticsAd::InterstitialClick(Text placement, Text network, Value level) {
    ReportInLevel(Interstitial, Clicked, placement, network, level);
}

void QwynAnalyticsAd::RewardVideoLoad(Text placement, Text network, Value level) {
    ReportInLevel(RewardedVideo, Loaded, placement, network, level);
}

// Takes the level before the reason, the reverse of InterstitialLoadFail().
void QwynAnalyticsAd::RewardVideoLoadFail(Text network, Value level, Reason reason) {
    ReportFailure(RewardedVideo, LoadFail, kNoPlacement, network, level, reason);
}

void QwynAnalyticsAd::RewardVideoShow(Text placement, Text network, Value level) {
    ReportInLevel(RewardedVideo, Show, placement, network, level);
}

// Takes the reason before the level, the reverse of InterstitialShowFail().
void QwynAnalyticsAd::RewardVideoShowFail(Text placement, Text network, Reason reason, Value level) {
    ReportFailure(RewardedVideo, ShowFail, placement, network, level, reason);
}

// As with interstitials, this cannot be told apart from RewardVideoShow() in the resulting events.
void QwynAnalyticsAd::RewardVideoStart(Text placement, Text network, Value level) {
    ReportInLevel(RewardedVideo, Show, placement, network, level);
}

void QwynAnalyticsAd::RewardVideoEnd(Text placement, Text network, Value level) {
    ReportInLevel(RewardedVideo, Hide, placement, network, level);
}

// Lists the network ahead of the level, while ReportInLevel() would put the level first; the
// parameters are otherwise the same.
void QwynAnalyticsAd::RewardVideoClick(Text placement, Text network, Value level) {
    Report(RewardedVideo, Clicked, {{kPlacement, placement}, {kNetwork, network}, {kLevel, level}});
}

// The event is complete before the coroutine starts, so the references passed in are not needed
// afterwards. It names no network.
void QwynAnalyticsAd::RewardVideoCollect(Text placement, Value reward, Value level) {
    CountAndReport(AdEvent(RewardedVideo, RewardRecieved,
                           {{kPlacement, placement}, {kLevel, level}, {EventParam::kReward, reward}}));
}

}  // namespace Qwyn
