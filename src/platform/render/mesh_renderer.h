#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/runtime/component.h"
#include "platform/runtime/roster.h"

namespace Qwyn {

/// Draws a mesh where its object is. Renderers that share a mesh and a material are drawn in one call.
class MeshRenderer : public Component {
public:
    static void Describe(Fields<MeshRenderer>& fields);
    static Roster<MeshRenderer>& Active();

    Ref<Mesh> mesh;
    Ref<Material> material;  ///< Without one the mesh is lit and shows its own colours.
    Color color = kWhite;    ///< Tints this renderer alone.
    bool castsShadows = true;

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Qwyn
