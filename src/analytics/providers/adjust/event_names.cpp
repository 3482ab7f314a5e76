#include "analytics/providers/adjust/event_names.h"

#include <optional>
#include <utility>

#include "platform/host/unicode.h"

namespace Qwyn {
namespace {

using Names = QwynAdjustEvent;

constexpr std::pair<std::string_view, const char*> kAdjustParams[] = {{EventParam::kMissionID, "level_num"},
                                                                      {EventParam::kMissionAttempt, "level_attempt"},
                                                                      {EventParam::kUserScore, "level_score"}};

OptionalText GetApplicationEventName(ApplicationEventKind kind) {
    switch (kind) {
        case ApplicationEventKind::Started: return Names::kGameStarted;
        case ApplicationEventKind::Ended: return Names::kGameEnded;
        case ApplicationEventKind::Paused: return Names::kGamePaused;
        case ApplicationEventKind::Resumed: return Names::kGameResumed;
        default: return std::nullopt;
    }
}

const char* GetLevelEventName(LevelEventKind kind) {
    switch (kind) {
        case LevelEventKind::Start: return Names::kLevelStarted;
        case LevelEventKind::Complete: return Names::kLevelComplete;
        case LevelEventKind::Fail: return Names::kLevelFail;
        case LevelEventKind::Restart: return Names::kLevelRetry;
        default: return Names::kUndefined;
    }
}

const char* GetIapEventName(QwynAnalyticsIAPEventType kind) {
    switch (kind) {
        case QwynAnalyticsIAPEventType::Purchase: return Names::kIapPurchase;
        case QwynAnalyticsIAPEventType::Return: return Names::kIapReturned;
        default: return Names::kUndefined;
    }
}

const char* AdSuffix(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Clicked: return "_clicked";
        case AdEventKind::Show: return "_show";
        case AdEventKind::ShowFail: return "_show_fail";
        case AdEventKind::RewardRecieved: return "_collect";
        case AdEventKind::Loaded: return "_load";
        case AdEventKind::LoadFail: return "_load_fail";
        case AdEventKind::Hide: return "_hide";
        default: return "_undefined";
    }
}

std::string GetAdEventName(AdFormat format, AdEventKind kind) {
    if (format == AdFormat::Undefined) return Names::kUndefined;
    std::string name;
    for (const char32_t letter : Unicode::Decode(ParamValue(format).ToString())) {
        name += Unicode::Encode(Unicode::ToLower(letter));
    }
    return name + AdSuffix(kind);
}

}  // namespace

OptionalText QwynAdjustEvent::GetEventName(const QwynGameEvent& ev) {
    if (auto own = ev.TryGetParam<OptionalText>(EventParam::kCustomEventID); own && !own->empty()) return own;
    switch (ev.QwynAnalyticsEventType) {
        case QwynAnalyticsEventType::Application: return GetApplicationEventName(ev.QwynAnalyticsApplicationEventType);
        case QwynAnalyticsEventType::Ad: return GetAdEventName(ev.QwynAnalyticsAdType, ev.QwynAnalyticsAdEventType);
        case QwynAnalyticsEventType::Level: return GetLevelEventName(ev.EventType);
        case QwynAnalyticsEventType::IAP: return GetIapEventName(ev.QwynAnalyticsIAPEventType);
        case QwynAnalyticsEventType::Debug: return kDebugEvent;
        case QwynAnalyticsEventType::Heartbeat: return kHeartbeat;
        case QwynAnalyticsEventType::Funnel: return kFunnelEvent;
        case QwynAnalyticsEventType::Error: return kErrorEvent;
        default: return kUndefined;
    }
}

std::string QwynAdjustEvent::EventParamToAdjustParam(std::string_view eventParam) {
    for (const auto& [key, name] : kAdjustParams) {
        if (key == eventParam) return name;
    }
    return ToSnakeCase(eventParam);
}

std::string QwynAdjustEvent::ToSnakeCase(std::string_view text) {
    using enum Unicode::Category;
    const std::u32string letters = Unicode::Decode(text);
    std::string result;
    Unicode::Category previous = Other;
    bool followsGap = false;  // Characters were dropped behind a word.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Unicode::Category category = Unicode::CategoryOf(letters[i]);
        if (letters[i] == '_') {
            result += '_';
            followsGap = false;
        } else if (category == Other) {
            followsGap |= previous != Other;
        } else {
            const bool beforeLowercase = i + 1 < letters.size() && Unicode::CategoryOf(letters[i + 1]) == Lowercase;
            const bool isHump =
                category == Capital && (previous == Lowercase || (previous == Capital && beforeLowercase));
            if (std::exchange(followsGap, false) || isHump) result += '_';
            result += Unicode::Encode(Unicode::ToLower(letters[i]));
        }
        previous = category;
    }
    return result;
}

}  // namespace Qwyn
