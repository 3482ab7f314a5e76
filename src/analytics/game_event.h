#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/event_kinds.h"
#include "analytics/event_param.h"
#include "analytics/param_value.h"

namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics::inline Runtime {

/// The parameters of an event, in the order in which they were added.
class ParamDictionary {
public:
    using Entry = std::pair<std::string, ParamValue>;
    using Entries = std::initializer_list<std::pair<std::string_view, ParamValue>>;

    static std::shared_ptr<ParamDictionary> Make(Entries entries = {});

    /// A key that is there already is a `std::invalid_argument`.
    void Add(std::string_view key, const ParamValue& value);
    /// Null when the key is absent.
    const ParamValue* Find(std::string_view key) const;

    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

/// One analytics event: a category, the kinds that belong to that category, and parameters.
struct QwynGameEvent {
    /// The parameter as `ParamValue::As` reads it. Only an absent key gives the default of `T`.
    template <class T>
    T TryGetParam(std::string_view key) const {
        const ParamValue* value = Params().Find(key);
        return value ? value->As<T>() : T{};
    }

    /// Throws `NullReference` while there is no dictionary. The hub attaches one before subscribers see the event.
    ParamDictionary& Params() const;

    Runtime::QwynAnalyticsEventType QwynAnalyticsEventType{};
    ApplicationEventKind QwynAnalyticsApplicationEventType{};
    LevelEventKind EventType{};
    Runtime::QwynAnalyticsIAPEventType QwynAnalyticsIAPEventType{};
    QwynAnalyticsIAPEventStore QwynAnalyticsIAPStore{};
    AdFormat QwynAnalyticsAdType{};
    AdEventKind QwynAnalyticsAdEventType{};
    std::shared_ptr<ParamDictionary> EventParams;  ///< Shared by all copies of the event.
};

}  // namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics::inline Runtime
