#pragma once

#include "platform/render/mesh_renderer.h"

namespace Qwyn {

/// Gives the water on its object the better or the cheaper of two materials.
class QwynWaterController final : public Component {
public:
    static void Describe(Fields<QwynWaterController>& fields);

    /// Swaps them.
    void ChangeQuality();

    Ref<Material> highQuality;
    Ref<Material> lowQuality;
    bool qualityHigh = true;

private:
    void OnStart() override;

    void ApplyMaterial() { _renderer->material = qualityHigh ? highQuality : lowQuality; }

    Ref<MeshRenderer> _renderer;
};

}  // namespace Qwyn
