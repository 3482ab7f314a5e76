#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/hub.h"
#include "analytics/provider.h"
#include "boot/game_settings.h"
#include "boot/loader.h"
#include "core/log.h"

namespace Qwyn {

/// What the four providers share: how they plug into the boot and the hub, and how they read an event.
class HubProvider : public IAnalyticsProvider {
protected:
    /// The system tag of the mappings' log lines, whichever provider writes them.
    static constexpr std::string_view kMappingTag = "GameAnalytics";

    /// Subscribes the handler. It is no member, because the subscription outlives the provider.
    explicit HubProvider(void (*onLogEvent)(const QwynGameEvent&));
    void UnregisterEvents() const;

    template <class Provider>
    static void AddFactory(std::string_view tag) {
        QwynLog::Log(tag, "SubsystemRegistration");
        QwynLoader::AnalyticsInitializeFuncList.Add([] { return std::make_shared<Provider>(); });
    }

    /// Throws `NullReference` without the asset.
    static const QwynGameSettingsSo& Settings();
    /// Whether the user has consented and, inside the editor, the provider's switch for it is on.
    static bool IsAllowed(bool consent, bool QwynGameSettingsSo::*enabledInEditor);

    /// Calls `mapping`. A failure drops the event for this provider alone.
    static void Map(const std::function<void()>& mapping, std::string_view failurePrefix = {});
    /// `Map` for a level event.
    static void MapProgression(const std::function<void()>& mapping);
    /// `Map` for a debug or heartbeat event, which is named after its message, or else after its category.
    static void MapDesign(const QwynGameEvent& gameEvent,
                          void (*send)(const std::string& name, std::optional<float> value));

    /// The text parameter, or `fallback` when it is absent or null.
    static std::string TextOr(const QwynGameEvent& gameEvent, std::string_view key, const char* fallback = "");

private:
    Subscription _subscription;
};

}  // namespace Qwyn
