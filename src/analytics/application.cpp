/*
 * Keeps the total time spent in the app and drives the heartbeat, besides setting up the analytics
 * providers. The time is loaded on activation, grows with every late update and is saved on pause,
 * deactivation and quit. A logged event or a resume resets the heartbeat.
 */
#include "analytics/application.h"

#include <cmath>

#include "analytics/hub.h"
#include "platform/runtime/math.h"
#include "platform/runtime/time.h"
#include "platform/storage/save_store.h"

namespace Qwyn {
namespace {

// A coroutine, so what a subscriber throws reaches the task's promise first rather than OnPause()
// directly.
Task RaiseResumeEvent() {
    QwynAnalyticsApplication::OnApplicationResumeEvent.Raise();
    co_await NextFrame();
}

}  // namespace

void QwynAnalyticsApplication::Initialize(bool consent, Providers analyticsProviders) {
    _analyticsProviders = std::move(analyticsProviders);
    // The providers are set up before the start is reported, so that they are ready for it.
    for (const auto& provider : _analyticsProviders) provider->Initialize(consent);

    QwynAnalytics::OnLogEvent.Subscribe(&*Instance(), &QwynAnalyticsApplication::OnLogEvent);
    QwynAnalytics::Report({.QwynAnalyticsEventType = QwynAnalyticsEventType::Application,
                           .QwynAnalyticsApplicationEventType = EventType::Started});
}

std::int32_t QwynAnalyticsApplication::GetTotalTimeInApp() const { return Saturate(std::nearbyint(_timeInApp)); }

void QwynAnalyticsApplication::OnCreate() {
    QwynSingleton::OnCreate();
    _heartbeat.emplace();
}

void QwynAnalyticsApplication::OnActivate() {
    QwynSingleton::OnActivate();
    // The stored value is whole, so a restart can shift the total by up to half a unit.
    _timeInApp = Preferences::GetInt(kTimeInAppKey);
}

void QwynAnalyticsApplication::OnPause(bool paused) {
    if (paused) {
        // Saved before the event is raised, so the time is already stored when subscribers run.
        SaveTimeInApp();
        OnApplicationPauseEvent.Raise();
    } else {
        ResetHeartbeat();
        RaiseResumeEvent();
    }
}

void QwynAnalyticsApplication::OnQuit() {
    QwynSingleton::OnQuit();
    SaveTimeInApp();
}

void QwynAnalyticsApplication::OnDeactivate() { SaveTimeInApp(); }

void QwynAnalyticsApplication::OnLateUpdate() {
    _timeInApp += Time::Delta();
    // Empty until OnCreate() has run, hence the check.
    if (_heartbeat) _heartbeat->CheckForHeartbeat();
}

void QwynAnalyticsApplication::OnLogEvent(const QwynGameEvent& /*gameEvent*/) { ResetHeartbeat(); }

void QwynAnalyticsApplication::ResetHeartbeat() {
    if (_heartbeat) _heartbeat->ResetHeartbeat();
}

void QwynAnalyticsApplication::SaveTimeInApp() const { Preferences::SetInt(kTimeInAppKey, GetTotalTimeInApp()); }

}  // namespace Qwyn
