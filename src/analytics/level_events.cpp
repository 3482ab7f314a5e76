/*
 * Turns the start, completion, failure and restart of a level into Level events. The public
 * methods differ in the kind they pass on, and only LevelComplete can add a reward. The shared
 * Report builds the dictionary, fills in defaults for the mission texts and gives the event to the
 * hub, whose task is dropped along with any failure in it.
 */
#include "analytics/level_events.h"

#include <fmt/format.h>

#include "analytics/hub.h"

namespace Qwyn {
namespace {

// Optional values decide whether a key exists at all. LevelStart(12, 2) sends missionID "12",
// missionAttempt 2, missionType "missionType" and missionName "level", with no score, reward or
// collection.
void Report(LevelEventKind kind, std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score,
            std::shared_ptr<QwynAnalyticsInApp::Reward> reward, std::string_view levelCollection1,
            std::string_view levelCollection2, std::string_view missionType, std::string_view missionName) {
    // Must be a new dictionary for each event, since the hub adds its own keys to it and a second
    // use would be a duplicate.
    const auto params = ParamDictionary::Make();
    // Subscribers must read this as OptionalText, since As does not turn a text into an integer.
    params->Add(EventParam::kMissionID, fmt::to_string(level));
    params->Add(EventParam::kMissionAttempt, attemptNum);
    // Tests for presence, not for zero, so a score of 0 is sent.
    if (score) params->Add(EventParam::kUserScore, *score);
    if (reward) params->Add(EventParam::kReward, std::move(reward));
    // The two collections are independent: the second can be sent without the first.
    if (!levelCollection1.empty()) params->Add(EventParam::kLevelCollection1, levelCollection1);
    if (!levelCollection2.empty()) params->Add(EventParam::kLevelCollection2, levelCollection2);
    params->Add(EventParam::kMissionType, missionType.empty() ? "missionType" : missionType);
    params->Add(EventParam::kMissionName, missionName.empty() ? "level" : missionName);
    QwynAnalytics::Report(
        {.QwynAnalyticsEventType = QwynAnalyticsEventType::Level, .EventType = kind, .EventParams = params});
}

}  // namespace

void QwynAnalyticsGame::LevelStart(std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score,
                                   std::string_view levelCollection1, std::string_view levelCollection2,
                                   std::string_view missionType, std::string_view missionName) {
    Report(EventType::Start, level, attemptNum, score, nullptr, levelCollection1, levelCollection2, missionType,
           missionName);
}

void QwynAnalyticsGame::LevelComplete(std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score,
                                      std::shared_ptr<QwynAnalyticsInApp::Reward> reward,
                                      std::string_view levelCollection1, std::string_view levelCollection2,
                                      std::string_view missionType, std::string_view missionName) {
    Report(EventType::Complete, level, attemptNum, score, std::move(reward), levelCollection1, levelCollection2,
           missionType, missionName);
}

void QwynAnalyticsGame::LevelFail(std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score,
                                  std::string_view levelCollection1, std::string_view levelCollection2,
                                  std::string_view missionType, std::string_view missionName) {
    Report(EventType::Fail, level, attemptNum, score, nullptr, levelCollection1, levelCollection2, missionType,
           missionName);
}

void QwynAnalyticsGame::LevelRestart(std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score,
                                     std::string_view levelCollection1, std::string_view levelCollection2,
                                     std::string_view missionType, std::string_view missionName) {
    Report(EventType::Restart, level, attemptNum, score, nullptr, levelCollection1, levelCollection2, missionType,
           missionName);
}

}  // namespace Qwyn
