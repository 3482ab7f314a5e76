#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"

namespace Qwyn {

/// Functions that modules hand to the loader, which calls them in the order added.
template <class Signature>
class RegistrationList {
public:
    using Entry = std::function<Signature>;

    /// Throws `NullReference` once the list is closed, as nothing would ever call the entry.
    void Add(Entry entry) {
        if (_isClosed) throw NullReference("the boot is past this registration list");
        _entries.push_back(std::move(entry));
    }

    /// `visit` may add entries; they are visited too.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t index = 0; index < _entries.size(); ++index) visit(Entry(_entries[index]));
    }

    bool IsClosed() const { return _isClosed; }
    void Close() {
        _entries.clear();
        _isClosed = true;
    }

private:
    std::vector<Entry> _entries;
    bool _isClosed = false;
};

}  // namespace Qwyn
