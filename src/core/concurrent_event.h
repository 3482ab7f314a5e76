/*
 * Holds the handlers in a list that is not edited once it is published. Subscribing and
 * unsubscribing go through `Change`, which swaps in an edited copy, while raising and
 * `HasHandlers` read the list that is current when they start.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/event.h"

namespace Qwyn {

/// Like `Event`, but any thread may add and remove handlers: a change is made to a copy, which replaces the list by
/// compare-and-swap. All that looks at an owner, raising included, belongs to the main thread.
template <class... Arguments>
class ConcurrentEvent {
public:
    using Handler = typename Event<Arguments...>::Handler;

    Subscription Subscribe(Handler handler) { return Add(std::move(handler), {}); }

    /// The subscription ends with its owner.
    template <std::derived_from<EngineObject> Owner, class Action>
    Subscription Subscribe(Owner* owner, Action action) {
        // Raising only skips handlers whose owner has gone; this is where they are dropped, so the
        // list does not keep growing with dead owners.
        RemoveIf(&Entry::IsOrphan);
        return Add(std::bind_front(action, owner), owner->Life());
    }

    void Unsubscribe(Subscription subscription) {
        RemoveIf([subscription](const Entry& entry) { return entry.id == subscription; });
    }

    bool HasHandlers() const { return !std::ranges::all_of(*_entries.load(), &Entry::IsOrphan); }

    void Raise(const Arguments&... arguments) const {
        // Holding the snapshot keeps the list alive while handlers run, so they may subscribe and
        // unsubscribe. Such a change shows from the next raise: a handler removed midway is still
        // called by this one.
        const auto snapshot = _entries.load();
        for (const Entry& entry : *snapshot) {
            if (!entry.IsOrphan()) entry.handler(arguments...);
        }
    }

private:
    struct Entry {
        // An empty lifeline means that the handler was added without an owner, so it is no orphan.
        bool IsOrphan() const { return !ownerLife.IsEmpty() && !ownerLife.IsAlive(); }

        Handler handler;
        Lifeline ownerLife;
        Subscription id;
    };
    using Entries = std::vector<Entry>;

    Subscription Add(Handler handler, Lifeline ownerLife) {
        const Entry entry{std::move(handler), ownerLife, static_cast<Subscription>(++_lastId)};
        // The entry is copied, not moved, into the list, because the edit may run more than once.
        Change([&entry](Entries& entries) { entries.push_back(entry); });
        return entry.id;
    }

    void RemoveIf(const std::function<bool(const Entry&)>& predicate) {
        Change([&predicate](Entries& entries) { std::erase_if(entries, predicate); });
    }

    template <class Edit>
    void Change(Edit edit) {
        std::shared_ptr<const Entries> seen = _entries.load();
        std::shared_ptr<Entries> changed;
        do {
            changed = std::make_shared<Entries>(*seen);
            edit(*changed);
        } while (!_entries.compare_exchange_weak(seen, changed));
    }

    // Starts as an empty list instead of null, because readers dereference it unchecked.
    std::atomic<std::shared_ptr<const Entries>> _entries{std::make_shared<const Entries>()};
    std::atomic<std::uint32_t> _lastId = 0;
};

}  // namespace Qwyn
