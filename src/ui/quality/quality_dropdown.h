#pragma once

#include <cstdint>

#include "platform/canvas/dropdown.h"

namespace Qwyn {

/// Shows the engine's quality level in the dropdown on its object, whose event is bound to `ChangeQuality`.
class QwynQualityDropdown final : public Component {
public:
    static void Describe(Fields<QwynQualityDropdown>& fields);

    void ChangeQuality(std::int32_t qualityLevel);

private:
    void OnStart() override;

    Ref<Dropdown> dropdown;
};

}  // namespace Qwyn
