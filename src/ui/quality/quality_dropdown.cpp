/*
 * Ties a dropdown to the engine's quality level, reading the level at start and writing it on each
 * choice. The chosen index is used directly as the level, so the options must stand in the order
 * of the engine's levels.
 */
#include "ui/quality/quality_dropdown.h"

#include "platform/content/fields.h"
#include "platform/render/render_settings.h"

namespace Qwyn {

void QwynQualityDropdown::Describe(Fields<QwynQualityDropdown>& fields) {
    fields.Operation("ChangeQuality", &QwynQualityDropdown::ChangeQuality);
    fields.NeedsOnObject({Holding<Dropdown>()});
}

void QwynQualityDropdown::ChangeQuality(std::int32_t qualityLevel) { QualitySettings::SetLevel(qualityLevel); }

void QwynQualityDropdown::OnStart() {
    dropdown = Object().Require<Dropdown>();
    dropdown->SetValue(QualitySettings::Level());
}

}  // namespace Qwyn
