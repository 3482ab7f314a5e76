/*
 * Keeps the process-wide registry in which content looks up a component or asset class by its
 * short name, its identity or the tag that demands it. `Register` builds an entry and `Add` files
 * it. The entries themselves live in the table by name, and the other tables hold pointers into
 * it. Nothing is ever removed, so those pointers, and the ones that `Find` hands out, last as long
 * as the registry.
 */
#include "platform/content/types.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace Qwyn {
namespace {

// The nodes of a `std::map` stay where they are while others are added, which the pointers in the
// other tables rely on.
std::map<std::string, ContentType, std::less<>> typesByName;
std::unordered_map<std::type_index, const ContentType*> typesByIdentity;
std::map<std::string, const ContentType*, std::less<>> typesByNeedingTag;
std::set<std::string, std::less<>> knownTags{"Untagged"};

}  // namespace

Ref<Component> ContentType::FindOn(const SceneObject& object) const {
    for (const auto& owned : object.Components()) {
        // `typeid` on the reference gives the object's dynamic class, so a component of a derived
        // class is no match.
        if (Component& component = *owned; typeid(component) == type) return component;
    }
    return {};
}

const ContentType* Types::Find(std::string_view name) {
    const auto found = typesByName.find(name);
    return found == typesByName.end() ? nullptr : &found->second;
}

const ContentType* Types::Find(const std::type_info& type) {
    // Content looks up the classes of its components over and over. The address of a class's type_info is quicker to
    // look for than its name, which the identity hashes; a type_info at another address is found by the name.
    static std::unordered_map<const std::type_info*, const ContentType*> byAddress;
    // Only hits are remembered here. A class that is asked for before its registration is
    // therefore still found afterwards.
    if (const auto known = byAddress.find(&type); known != byAddress.end()) return known->second;
    const auto found = typesByIdentity.find(type);
    if (found == typesByIdentity.end()) return nullptr;
    return byAddress[&type] = found->second;
}

const ContentType& Types::Of(const EngineObject& object) {
    const ContentType* type = Find(typeid(object));
    if (!type) throw std::logic_error(fmt::format("{} is not registered", FullTypeName(typeid(object))));
    return *type;
}

const ContentType* Types::NeededWithTag(std::string_view tag) {
    const auto found = typesByNeedingTag.find(tag);
    return found == typesByNeedingTag.end() ? nullptr : found->second;
}

void Types::AddTag(std::string_view tag) { knownTags.emplace(tag); }

bool Types::IsKnownTag(std::string_view tag) { return knownTags.contains(tag); }

// The views point into the set's own strings, and the set's order gives the alphabetical one.
std::vector<std::string_view> Types::KnownTags() { return {knownTags.begin(), knownTags.end()}; }

void Types::Add(const ContentType& entry) {
    // `emplace` leaves an entry that already has this name alone, so `stored` may be an earlier
    // one. Registering the same class again thus passes the check below and changes nothing, while
    // another class of the same name throws.
    const auto& [name, stored] = *typesByName.emplace(ShortTypeName(entry.type), entry).first;
    if (stored.type != entry.type) throw std::logic_error(fmt::format("two classes are named {}", name));
    typesByIdentity.emplace(entry.type, &stored);
    if (const std::string& tag = stored.describe().neededWithTag; !tag.empty()) {
        typesByNeedingTag.emplace(tag, &stored);
        AddTag(tag);
    }
}

}  // namespace Qwyn
