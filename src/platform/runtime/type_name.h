#pragma once

#include <string>
#include <typeinfo>

namespace Qwyn {

/// The name of a class as people read it, with points between its scopes: "Qwyn.QwynUpdateLoop".
/// A pointer type gives the name of the class that it points to.
std::string FullTypeName(const std::type_info& type);

/// The name without its scopes, as content files spell it: "QwynUpdateLoop".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T*));  // Through the pointer, so that T may be incomplete.
}

}  // namespace Qwyn
