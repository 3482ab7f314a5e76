#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/ref.h"

namespace Qwyn {

/// Names one handler of one event.
enum class Subscription : std::uint32_t { None };

/// A multicast event. `Raise` calls a snapshot of the handlers in the order in which they subscribed, so they may
/// subscribe and unsubscribe meanwhile. A handler's failure ends the raise and reaches the raiser.
template <class... Arguments>
class Event {
public:
    using Handler = std::function<void(const Arguments&...)>;

    Subscription Subscribe(Handler handler) { return Add({std::move(handler), nullptr, {}, {}}); }

    /// `action` is a member function of `owner`, or any callable. When the owner is an engine object the
    /// subscription ends with it; any other owner unsubscribes before it goes.
    template <class Owner, class Action>
    Subscription Subscribe(Owner* owner, Action action) {
        Entry entry{{}, Identity(owner), {}, {}};
        if constexpr (std::is_member_function_pointer_v<Action>) {
            entry.handler = [owner, action](const Arguments&... arguments) { (owner->*action)(arguments...); };
        } else {
            entry.handler = std::move(action);
        }
        if constexpr (std::derived_from<Owner, EngineObject>) entry.ownerLife = owner->Life();
        return Add(std::move(entry));
    }

    void Unsubscribe(Subscription subscription) {
        RemoveIf([subscription](const Entry& entry) { return entry.id == subscription; });
    }

    /// Removes every handler of this owner.
    template <class Owner>
    void Unsubscribe(const Owner* owner) {
        RemoveIf([identity = Identity(owner)](const Entry& entry) { return entry.owner == identity; });
    }

    void UnsubscribeAll() { _entries.reset(); }

    bool HasHandlers() const { return _entries && !std::ranges::all_of(*_entries, &Entry::IsOrphan); }

    void Raise(const Arguments&... arguments) const {
        const auto snapshot = _entries;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) {
            if (!entry.IsOrphan()) entry.handler(arguments...);
        }
    }

private:
    struct Entry {
        bool IsOrphan() const { return !ownerLife.IsEmpty() && !ownerLife.IsAlive(); }

        Handler handler;
        const void* owner;
        Lifeline ownerLife;
        Subscription id;
    };

    /// The same address whichever base class the owner is seen as.
    template <class Owner>
    static const void* Identity(const Owner* owner) {
        if constexpr (std::derived_from<Owner, EngineObject>) return static_cast<const EngineObject*>(owner);
        return owner;
    }

    Subscription Add(Entry entry) {
        entry.id = static_cast<Subscription>(++_lastId);
        Detach().push_back(std::move(entry));
        return static_cast<Subscription>(_lastId);
    }

    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        std::erase_if(Detach(), predicate);
    }

    /// The list, free of orphans and safe to change: it is copied first while a raise still walks it.
    std::vector<Entry>& Detach() {
        if (_entries.use_count() != 1) {
            _entries = std::make_shared<std::vector<Entry>>(_entries ? *_entries : std::vector<Entry>());
        }
        std::erase_if(*_entries, [](const Entry& entry) { return entry.IsOrphan(); });
        return *_entries;
    }

    std::shared_ptr<std::vector<Entry>> _entries;
    std::uint32_t _lastId = 0;
};

}  // namespace Qwyn
