/*
 * Makes one value of several bound controls, and keeps the kinds of composite by name. A composite
 * asks the context for its parts by number, and the context picks the strongest control for each.
 * Kinds are not removed once registered, since action sources keep plain pointers to them.
 */
#include "platform/input/composite.h"

#include <map>

namespace Qwyn {
namespace {

/// Four buttons as a direction of length one.
class DirectionComposite final : public CompositeOf<Vec2> {
public:
    std::span<const CompositePart> Parts() const override { return kParts; }

    Vec2 ReadValue(const CompositeContext& context) const override {
        // Up and right held together give (1, 1), shortened to about (0.71, 0.71), so a diagonal
        // is no stronger than a straight direction.
        const Vec3 direction(context.ReadAxis(kRightPart) - context.ReadAxis(kLeftPart),
                             context.ReadAxis(kUpPart) - context.ReadAxis(kDownPart), 0);
        return Normalized(direction);
    }

private:
    // The order must match `kParts`, because the reader numbers a part by its place there.
    enum : std::size_t { kUpPart, kDownPart, kLeftPart, kRightPart };

    static constexpr CompositePart kParts[] = {{"up", ControlLayout::Button},
                                               {"down", ControlLayout::Button},
                                               {"left", ControlLayout::Button},
                                               {"right", ControlLayout::Button}};
};

const DirectionComposite kDirection;
std::map<std::string, std::unique_ptr<const BindingComposite>, std::less<>> registered;

}  // namespace

ControlValue CompositeContext::Read(std::size_t part) const {
    ControlValue strongest;
    for (const BoundControl& bound : _controls) {
        if (bound.part != part || !bound.counts || bound.control->device != _device) continue;
        const ControlValue value = bound.control->Value();
        // Squared lengths are compared, so -0.8 beats 0.5 and keeps its sign. Of equals the first
        // stays.
        if (glm::dot(value, value) > glm::dot(strongest, strongest)) strongest = value;
    }
    return strongest;
}

void BindingComposite::Register(std::string kind, std::unique_ptr<const BindingComposite> composite) {
    // The first of a kind stays, because action sets point to it.
    registered.try_emplace(std::move(kind), std::move(composite));
}

const BindingComposite* BindingComposite::Find(std::string_view kind) {
    // Comes before the table, so a kind registered under this name is never found.
    if (kind == "2DVector") return &kDirection;
    const auto entry = registered.find(kind);
    return entry == registered.end() ? nullptr : entry->second.get();
}

}  // namespace Qwyn
