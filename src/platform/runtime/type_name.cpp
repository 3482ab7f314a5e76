/*
 * Turns the type names of the C++ runtime into readable ones by demangling them and putting points
 * between the scopes.
 */
#include "platform/runtime/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Qwyn {

std::string FullTypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    // When demangling fails the pointer is null, and the raw name is used.
    std::string name = readable ? readable.get() : type.name();
    if (name.ends_with('*')) name.pop_back();
    for (auto scope = name.find("::"); scope != std::string::npos; scope = name.find("::", scope)) {
        name.replace(scope, 2, 1, '.');
    }
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = FullTypeName(type);
    // Searching backwards from the first '<' ignores points inside template arguments. Without any
    // point `rfind` gives npos, and adding 1 wraps it to 0, so the whole name is kept.
    return name.substr(name.rfind('.', name.find('<')) + 1);
}

}  // namespace Qwyn
