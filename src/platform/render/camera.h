#pragma once

#include <cstdint>

#include "platform/runtime/color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace Qwyn {

class RenderTarget;

/// Looks along its object's z axis.
class Camera : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    /// The camera that fills the screen: of the active ones, the one that was activated last.
    static Ref<Camera> Main();

    /// Pixels from the bottom-left corner of the screen, and in z the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 point) const;
    /// Half the width and height of the view at distance 1, for a picture of that width over height. All that a 9:16
    /// picture shows stays in view.
    Vec2 HalfExtent(float aspect) const;

    /// Draws the world, without the canvases, into the target.
    void Render(RenderTarget& target) const;

    float fieldOfView = 60;  ///< Degrees from bottom to top of a 9:16 picture.
    float nearClip = 0.3f;
    float farClip = 500;
    Color backgroundColor = kBlack;  ///< Shows where there is no sky.

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

enum class CameraOverrideOption : std::int32_t { Off, On, UsePipelineSettings };

/// The render pipeline's switches for the camera on the same object. A camera without one has these defaults.
class CameraData : public Component {
public:
    static void Describe(Fields<CameraData>& fields);

    bool renderShadows = true;
    bool renderPostProcessing = false;  ///< A vignette.
    bool requiresDepthTexture = false;  ///< For `Material::softEdge`.
    CameraOverrideOption requiresColorOption =
        CameraOverrideOption::UsePipelineSettings;  ///< For `Material::refraction`.
};

}  // namespace Qwyn
