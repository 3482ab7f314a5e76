#include "analytics/providers/game_analytics/wrapper.h"

#include <fmt/format.h>

#include "core/log.h"
#include "platform/runtime/enum_names.h"

namespace Qwyn {
namespace {

using Wrapper = QwynGameAnalyticsWrapper;

constexpr std::string_view kTag = "GameAnalyticsWrapper";
constexpr const char* kObjectName = "GameAnalytics";

}  // namespace

std::deque<Wrapper::GameAnalyticsEvent> Wrapper::_queuedEvents;

void Wrapper::ProgressEvent::Track() const {
    if (score) return Sdk::Get().AddProgressionEventWithScore(progression, *score, fields);
    Sdk::Get().AddProgressionEvent(progression, fields);
}

void Wrapper::DesignEvent::Track() const {
    if (eventValue) return Sdk::Get().NewDesignEventWithValue(eventName, *eventValue);
    Sdk::Get().NewDesignEvent(eventName);
}

void Wrapper::AdEvent::Track() const {
    if (noAdReason) return Sdk::Get().AddAdEventWithNoAdReason(ad, *noAdReason, std::nullopt);
    if (duration) return Sdk::Get().AddAdEventWithDuration(ad, *duration, std::nullopt);
    Sdk::Get().AddAdEvent(ad, std::nullopt);
}

void Wrapper::ErrorEvent::Track() const { Sdk::Get().AddErrorEvent(severity, message, fields); }

bool Wrapper::Initialize(bool consent) {
    if (!consent) {
        Disable();
        return _isInitialized;
    }

    InstantiateGameAnalytics();
    QwynLog::Log(kTag, fmt::format("GameAnalytics initialized, tracking pending events: {}", _queuedEvents.size()));
    while (!_queuedEvents.empty()) {
        const GameAnalyticsEvent event = std::move(_queuedEvents.front());
        _queuedEvents.pop_front();
        Send(event);
    }
    _isInitialized = true;
    return true;
}

void Wrapper::TrackProgressEvent(const ProgressEvent& event) { SendOrQueue(event, EnumName(event.progression.status)); }

void Wrapper::TrackDesignEvent(const DesignEvent& event) { SendOrQueue(event, event.eventName); }

void Wrapper::TrackAdEvent(const AdEvent& event) { SendOrQueue(event, EnumName(event.ad.action)); }

void Wrapper::TrackErrorEvent(const ErrorEvent& event) { SendOrQueue(event, EnumName(event.severity)); }

void Wrapper::InstantiateGameAnalytics() {
    Sdk& sdk = Sdk::Get();
    if (const Ref<Component> component = sdk.FindComponent()) {
        component->Object().SetName(kObjectName);
    } else {
        sdk.AddComponent(SceneObject::Create(kObjectName));
    }
    sdk.Initialize();
}

void Wrapper::Disable() {
    QwynLog::Log(kTag, "Disabling GameAnalytics No User Consent.");
    _isDisabled = true;
    _queuedEvents.clear();
}

void Wrapper::SendOrQueue(GameAnalyticsEvent event, std::string_view label) {
    if (_isDisabled) return;
    if (_isInitialized) {
        QwynLog::Log(kTag, fmt::format("Sending event {} to GameAnalytics", label));
        return Send(event);
    }
    QwynLog::Log(kTag, fmt::format("GameAnalytics NOT initialized queuing event...{}", label));
    if (_queuedEvents.size() == kMaxQueuedEvents) _queuedEvents.pop_front();
    _queuedEvents.push_back(std::move(event));
}

void Wrapper::Send(const GameAnalyticsEvent& event) {
    std::visit([](const auto& held) { held.Track(); }, event);
}

}  // namespace Qwyn
