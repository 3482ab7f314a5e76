#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/prefetch.h"
#include "platform/runtime/scoped_count.h"

namespace Qwyn {

/// The active components that a system of the frame loop works on, in the order in which they joined. A component
/// joins in `OnActivate` and leaves in `OnDeactivate`, both in constant time, and is in one roster at most.
template <class T>
class Roster {
public:
    void Add(T& member) {
        if (_vacancies > _members.size() / 2) Compact();
        Seat(member) = static_cast<std::uint32_t>(_members.size());
        _members.push_back(&member);
    }

    void Remove(T& member) {
        const std::uint32_t seat = Seat(member);
        if (seat >= _members.size() || _members[seat] != &member) return;
        _members[seat] = nullptr;
        ++_vacancies;
    }

    /// `visit` may add and remove members; those added are first visited the next time.
    template <class Visit>
    void ForEach(Visit&& visit) {
        if (_vacancies > 0) Compact();
        const ScopedCount walk(_walks);
        for (std::size_t seat = 0, count = _members.size(); seat < count; ++seat) {
            PrefetchAhead(seat, count, [this](std::size_t index) { return _members[index]; });
            if (_members[seat]) visit(*_members[seat]);
        }
    }

    /// The member that joined last, or null.
    T* Newest() const {
        const auto newest = std::find_if(_members.rbegin(), _members.rend(), [](const T* member) { return member; });
        return newest == _members.rend() ? nullptr : *newest;
    }

    std::size_t Size() const { return _members.size() - _vacancies; }

private:
    static std::uint32_t& Seat(Component& member) { return member._rosterSeat; }

    void Compact() {
        if (_walks > 0) return;
        std::erase(_members, nullptr);
        for (std::uint32_t seat = 0; seat < _members.size(); ++seat) Seat(*_members[seat]) = seat;
        _vacancies = 0;
    }

    std::vector<T*> _members;
    std::size_t _vacancies = 0;
    std::int32_t _walks = 0;
};

}  // namespace Qwyn
