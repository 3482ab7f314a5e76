#pragma once

#include <memory>
#include <utility>

#include "platform/runtime/errors.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {

/// Base of the interface `T` to an outside SDK. It holds the one back end that stands behind that interface.
template <class T>
class Sdk {
public:
    virtual ~Sdk() = default;

    static T& Get() {
        if (!_backEnd) throw NullReference("no back end stands behind " + FullTypeName<T>());
        return *_backEnd;
    }

    /// Replaces the back end. The services module installs the local ones; a later module may install others from its
    /// start-up hooks, before any provider has started.
    static void Install(std::unique_ptr<T> backEnd) { _backEnd = std::move(backEnd); }

private:
    static inline std::unique_ptr<T> _backEnd;
};

}  // namespace Qwyn
