/*
 * Reports two milestones, days since the install and rewarded videos collected, and keeps their
 * state in the save store. Each class adds its LoadLocal to a loader list, works on static fields
 * and writes them back with SaveLocal. The stored values must be loaded before the other methods
 * are used, because SaveLocal overwrites them with whatever the fields hold.
 */
#include "analytics/milestones.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

#include "analytics/hub.h"
#include "boot/loader.h"
#include "platform/host/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/math.h"
#include "platform/storage/save_store.h"

namespace Qwyn {
namespace {

constexpr std::string_view kInstallTimeKey = "GameAnalytics_install_time";
constexpr std::string_view kLastLoginTimeKey = "GameAnalytics_last_login_time";
constexpr std::string_view kRewardVideosKey = "GameAnalytics_reward_videos_collected";
constexpr std::string_view kWarnTimeTravel = "Retention check failed. User went back in time.";
/// It counts days or videos alike: the services' dashboards know both milestones by this key.
constexpr std::string_view kKeyEvent = "d{0}_retained";

void ReportMilestone(std::int64_t count) {
    // The key itself carries the milestone, as in d7_retained, and its value is null. The
    // formatted key is a temporary that Make copies before the statement ends.
    QwynAnalytics::LogEvent({.QwynAnalyticsEventType = QwynAnalyticsEventType::Custom,
                             .EventParams = ParamDictionary::Make({{fmt::format(kKeyEvent, count), nullptr}})});
}

std::string WriteTime(const DateTime& time) { return time.Format(kInvariantDateTimePattern); }

DateTime ReadTime(const std::string& text) {
    if (const auto time = DateTime::Parse(text, kInvariantDateTimePattern)) return *time;
    throw std::invalid_argument(fmt::format("the stored retention time \"{}\" is no date and time", text));
}

}  // namespace

void QwynRetentionDetector::SubsystemRegistration() {
    QwynLoader::SystemsInitializeFuncListLastPriority.Add(LoadLocal);
}

const std::string& QwynRetentionDetector::GetInstallTime() {
    if (install_time.empty()) ClearInstallTime();
    return install_time;
}

const std::string& QwynRetentionDetector::GetLastLoginTime() {
    if (last_login_time.empty()) ClearLastLoginTime();
    return last_login_time;
}

void QwynRetentionDetector::ClearInstallTime() {
    install_time = WriteTime(Clock::UtcNow());
    SaveLocal();
}

void QwynRetentionDetector::ClearLastLoginTime() {
    last_login_time = WriteTime(Clock::UtcNow());
    SaveLocal();
}

void QwynRetentionDetector::TryLogRetention() {
    const DateTime lastLogin = ReadTime(GetLastLoginTime());
    const DateTime install = ReadTime(GetInstallTime());
    const DateTime now = Clock::UtcNow();  // Only now, or a time that was just stamped could lie ahead of it.
    // Changes the text only: the local install stays at the minimum for the rest of this check,
    // and the next check counts from now.
    if (install.IsMinimum()) install_time = WriteTime(now);
    if (now < lastLogin || now < install) return EngineLog::Warning(kWarnTimeTravel);

    const auto days = std::chrono::floor<std::chrono::days>(now - install).count();
    // Full days and calendar dates both count. Installed Monday 18:00 and checked Thursday 10:00,
    // it is 2 full days and no report. Thursday 19:00 makes 3, but the date is that of the last
    // check. Friday 10:00 is still 3 and a new date, so it reports.
    if (now.Date() > lastLogin.Date() && (days == 3 || days == 7 || days == 15)) ReportMilestone(days);
    // Stamped after the report, so that a failed dispatch leaves the milestone due for a later
    // check while the day count still matches.
    last_login_time = WriteTime(now);
    SaveLocal();
}

void QwynRetentionDetector::LoadLocal() {
    install_time = SaveStore::GetText(kInstallTimeKey);
    last_login_time = SaveStore::GetText(kLastLoginTimeKey);
}

void QwynRetentionDetector::SaveLocal() {
    SaveStore::SetText(kInstallTimeKey, install_time);
    SaveStore::SetText(kLastLoginTimeKey, last_login_time);
}

void QwynRewardVideo::SubsystemRegistration() { QwynLoader::SystemsInitializeFuncListFirstPriority.Add(LoadLocal); }

void QwynRewardVideo::TryLogRewardVideoCollect() {
    reward_videos_collected = SaturatingAdd(reward_videos_collected, 1);
    // Equality is enough, as the count rises by one per call; 6 to 14 report nothing.
    if (reward_videos_collected == 5 || reward_videos_collected == 15) ReportMilestone(reward_videos_collected);
    SaveLocal();
}

void QwynRewardVideo::LoadLocal() { reward_videos_collected = SaveStore::GetInt(kRewardVideosKey); }

void QwynRewardVideo::SaveLocal() { SaveStore::SetInt(kRewardVideosKey, reward_videos_collected); }

}  // namespace Qwyn
