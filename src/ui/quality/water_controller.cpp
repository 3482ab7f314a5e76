/*
 * Switches the renderer on its own object between two materials, with `qualityHigh` as the state
 * that is applied at the start and after each flip.
 */
#include "ui/quality/water_controller.h"

#include "platform/content/fields.h"

namespace Qwyn {

void QwynWaterController::Describe(Fields<QwynWaterController>& fields) {
    fields.Add("highQuality", &QwynWaterController::highQuality);
    fields.Add("lowQuality", &QwynWaterController::lowQuality);
    fields.Add("qualityHigh", &QwynWaterController::qualityHigh);
    fields.Operation("ChangeQuality", &QwynWaterController::ChangeQuality);
    fields.NeedsOnObject({Holding<MeshRenderer>()});
}

void QwynWaterController::ChangeQuality() {
    // The renderer is fetched in `OnStart`, so this must not be called earlier.
    qualityHigh = !qualityHigh;
    ApplyMaterial();
}

void QwynWaterController::OnStart() {
    _renderer = Object().Require<MeshRenderer>();
    ApplyMaterial();
}

}  // namespace Qwyn
