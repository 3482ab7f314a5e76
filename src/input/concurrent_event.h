#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include "platform/runtime/event.h"

namespace Qwyn {

/// An `Event` whose handlers any thread may add and remove: a change is made to a copy, which replaces the list by
/// compare-and-swap. It is raised on the main thread.
template <class... Arguments>
class ConcurrentEvent {
    using List = Event<Arguments...>;

public:
    Subscription Subscribe(const typename List::Handler& handler) {
        Subscription subscription{};
        Change([&](List& list) { subscription = list.Subscribe(handler); });
        return subscription;
    }

    /// The handler is skipped once its owner is destroyed.
    template <std::derived_from<EngineObject> Owner, class Action>
    Subscription Subscribe(Owner* owner, Action action) {
        return Subscribe([owner = Ref<Owner>(owner), action](const Arguments&... arguments) {
            if (owner) (owner.Get()->*action)(arguments...);
        });
    }

    void Unsubscribe(Subscription subscription) {
        Change([subscription](List& list) { list.Unsubscribe(subscription); });
    }

    bool HasHandlers() const { return _list.load()->HasHandlers(); }
    void Raise(const Arguments&... arguments) const { _list.load()->Raise(arguments...); }

private:
    template <class Edit>
    void Change(Edit edit) {
        std::shared_ptr<const List> seen = _list.load();
        std::shared_ptr<List> changed;
        do {
            changed = std::make_shared<List>(*seen);
            edit(*changed);
        } while (!_list.compare_exchange_weak(seen, changed));
    }

    std::atomic<std::shared_ptr<const List>> _list{std::make_shared<const List>()};
};

}  // namespace Qwyn
