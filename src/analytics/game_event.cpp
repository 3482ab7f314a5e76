/*
 * Keeps an event's parameters in a plain list, so they stay in the order of adding, and a lookup
 * compares the keys one by one. Make fills a new dictionary through Add, which uses Find to keep
 * the keys unique.
 */
#include "analytics/game_event.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/errors.h"

namespace Qwyn {

std::shared_ptr<ParamDictionary> ParamDictionary::Make(Entries entries) {
    auto dictionary = std::make_shared<ParamDictionary>();
    for (const auto& [key, value] : entries) dictionary->Add(key, value);
    return dictionary;
}

void ParamDictionary::Add(std::string_view key, const ParamValue& value) {
    if (Find(key)) throw std::invalid_argument(fmt::format("the event has a parameter \"{}\" already", key));
    _entries.emplace_back(key, value);
}

// The pointer leads into the vector, so a later Add can leave it dangling.
const ParamValue* ParamDictionary::Find(std::string_view key) const {
    const auto entry = std::ranges::find(_entries, key, &Entry::first);
    return entry == _entries.end() ? nullptr : &entry->second;
}

ParamDictionary& QwynGameEvent::Params() const {
    if (!EventParams) throw NullReference("the event has no parameter dictionary");
    return *EventParams;
}

}  // namespace Qwyn
