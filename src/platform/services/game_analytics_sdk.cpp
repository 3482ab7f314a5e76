/*
 * Implements the GameAnalytics interface on this machine by turning each call into one journal
 * line. Progression and ad events pass through the two private `Record` overloads, which write the
 * shared fields first; the other events go straight to the journal. A component stands for the SDK
 * in the scenes, but no event passes through it.
 */
#include "platform/services/game_analytics_sdk.h"

#include "platform/runtime/scene.h"
#include "platform/services/journal.h"

namespace Qwyn {
namespace {

class LocalGameAnalytics final : public GameAnalyticsSdk {
public:
    // Searches for the concrete class but hands it out as a plain `Component`, so callers need not
    // know which back end is in use.
    Ref<Component> FindComponent() override { return Scenes::FindComponent<GameAnalyticsComponent>(); }
    Component& AddComponent(SceneObject& object) override { return object.Add<GameAnalyticsComponent>(); }

    void Initialize() override {
        _journal.Start();
        // Comes after the start of the journal, so that the line of this call finds it started.
        _journal.Record("Initialize");
    }

    void AddProgressionEvent(const Progression& progression, const CustomFields& fields) override {
        Record("AddProgressionEvent", progression, {{"fields", fields}});
    }

    void AddProgressionEventWithScore(const Progression& progression, std::int32_t score,
                                      const CustomFields& fields) override {
        // The score goes before the custom fields, so the line ends with the fields, as it does
        // for the other progression event.
        Record("AddProgressionEventWithScore", progression, {{"score", score}, {"fields", fields}});
    }

    void AddAdEvent(const Ad& ad, const CustomFields& fields) override {
        Record("AddAdEvent", ad, {{"fields", fields}});
    }

    void AddAdEventWithDuration(const Ad& ad, std::int64_t duration, const CustomFields& fields) override {
        Record("AddAdEventWithDuration", ad, {{"duration", duration}, {"fields", fields}});
    }

    void AddAdEventWithNoAdReason(const Ad& ad, AdError reason, const CustomFields& fields) override {
        // The reason is written by its name, not by its number, as are the action and the type.
        Record("AddAdEventWithNoAdReason", ad, {{"reason", NameOf(reason)}, {"fields", fields}});
    }

    void AddErrorEvent(ErrorSeverity severity, const OptionalText& message, const CustomFields& fields) override {
        _journal.Record("AddErrorEvent",
                        {{"severity", NameOf(severity)}, {"message", OrNull(message)}, {"fields", fields}});
    }

    // An event without a value gets no "value" argument at all, which keeps it apart from one
    // whose value is 0.
    void NewDesignEvent(const std::string& name) override { _journal.Record("NewDesignEvent", {{"name", name}}); }

    void NewDesignEventWithValue(const std::string& name, float value) override {
        _journal.Record("NewDesignEventWithValue", {{"name", name}, {"value", value}});
    }

private:
    // Puts the progression's own four arguments before those of the call: with a score the line
    // holds status, progression01 to progression03, score and fields, in that order.
    void Record(std::string_view call, const Progression& progression, const Journal::Arguments& rest) const {
        Journal::Arguments arguments{{"status", NameOf(progression.status)},
                                     {"progression01", progression.progression01},
                                     {"progression02", progression.progression02},
                                     {"progression03", progression.progression03}};
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        _journal.Record(call, arguments);
    }

    // The type of the second argument picks between this overload and the one for progressions, so
    // both kinds of call read alike.
    void Record(std::string_view call, const Ad& ad, const Journal::Arguments& rest) const {
        Journal::Arguments arguments{{"action", NameOf(ad.action)},
                                     {"type", NameOf(ad.type)},
                                     {"sdkName", ad.sdkName},
                                     {"placement", ad.placement}};
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        _journal.Record(call, arguments);
    }

    Journal _journal{"gameanalytics"};
};

}  // namespace

// Applies to the whole object, so whatever else is attached to it outlives the scene as well.
void GameAnalyticsComponent::OnCreate() { Scenes::KeepAcrossScenes(Object()); }

std::unique_ptr<GameAnalyticsSdk> MakeLocalGameAnalytics() { return std::make_unique<LocalGameAnalytics>(); }

}  // namespace Qwyn
