#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "analytics/event_kinds.h"
#include "analytics/purchases.h"

namespace Qwyn {

/// Reports what happens to a level. Every subscriber has the event when the call returns, and no failure reaches the
/// caller. An empty collection is left out; an empty mission type or name gets a default.
class QwynAnalyticsGame {
public:
    using EventType = LevelEventKind;

    static void LevelStart(std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score = {},
                           std::string_view levelCollection1 = {}, std::string_view levelCollection2 = {},
                           std::string_view missionType = {}, std::string_view missionName = {});

    static void LevelComplete(std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score = {},
                              std::shared_ptr<QwynAnalyticsInApp::Reward> reward = {},
                              std::string_view levelCollection1 = {}, std::string_view levelCollection2 = {},
                              std::string_view missionType = {}, std::string_view missionName = {});

    static void LevelFail(std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score = {},
                          std::string_view levelCollection1 = {}, std::string_view levelCollection2 = {},
                          std::string_view missionType = {}, std::string_view missionName = {});

    static void LevelRestart(std::int32_t level, std::int32_t attemptNum, std::optional<std::int32_t> score = {},
                             std::string_view levelCollection1 = {}, std::string_view levelCollection2 = {},
                             std::string_view missionType = {}, std::string_view missionName = {});
};

}  // namespace Qwyn
