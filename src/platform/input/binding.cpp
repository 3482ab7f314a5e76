/*
 * Admits a binding that shares at least one group with the mask.
 */
#include "platform/input/binding.h"

#include <algorithm>

namespace Qwyn {

bool BindingMask::Admits(const InputBinding& binding) const {
    return std::ranges::find_first_of(binding.groups, groups) != binding.groups.end();
}

}  // namespace Qwyn
