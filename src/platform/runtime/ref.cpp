#include "platform/runtime/ref.h"

#include <fmt/format.h>

#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

struct Slots {
    std::vector<std::uint32_t> generations{0};  ///< Slot 0 stands for no object.
    std::vector<std::uint32_t> vacant;
};

/// Never destroyed, so that handles in static storage stay safe to test until the process ends.
Slots& AllSlots() {
    static auto* const slots = new Slots;
    return *slots;
}

}  // namespace

Lifeline Lifeline::Begin() {
    Slots& slots = AllSlots();
    Lifeline lifeline;
    if (slots.vacant.empty()) {
        lifeline._slot = static_cast<std::uint32_t>(slots.generations.size());
        slots.generations.push_back(0);
        slots.vacant.reserve(slots.generations.capacity());  // So that ending a lifeline never allocates.
        _generations = slots.generations.data();
    } else {
        lifeline._slot = slots.vacant.back();
        slots.vacant.pop_back();
    }
    lifeline._generation = _generations[lifeline._slot];
    return lifeline;
}

void Lifeline::End() const {
    if (!IsAlive()) return;
    ++_generations[_slot];
    AllSlots().vacant.push_back(_slot);
}

void Detail::ThrowNullReference(const std::type_info& type, bool wasDestroyed) {
    throw NullReference(
        fmt::format("the {} that is used {}", FullTypeName(type), wasDestroyed ? "has been destroyed" : "is not set"));
}

}  // namespace Qwyn
