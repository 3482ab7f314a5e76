/*
 * Keeps the shared roster of active renderers, which each one joins when it is activated and
 * leaves when it is deactivated.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/content/fields.h"

namespace Qwyn {

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Add("mesh", &MeshRenderer::mesh).Optional();
    fields.Add("material", &MeshRenderer::material).Optional();
    fields.Add("color", &MeshRenderer::color);
    fields.Add("castsShadows", &MeshRenderer::castsShadows);
}

Roster<MeshRenderer>& MeshRenderer::Active() {
    // Made on the first call, so it exists before the first renderer joins.
    static Roster<MeshRenderer> renderers;
    return renderers;
}

void MeshRenderer::OnActivate() { Active().Add(*this); }

void MeshRenderer::OnDeactivate() { Active().Remove(*this); }

}  // namespace Qwyn
