/*
 * Projects world points to screen pixels, sets the extent of the view, and starts the drawing of
 * the world into a target. Active cameras register in a roster, from which `Main` takes the
 * newest. `HalfExtent` holds the rule for fitting the view to a picture's shape, and
 * `WorldToScreenPoint` relies on it.
 */
#include "platform/render/camera.h"

#include "platform/content/fields.h"
#include "platform/render/render_target.h"
#include "platform/render/world_renderer.h"
#include "platform/runtime/application.h"
#include "platform/runtime/roster.h"

namespace Qwyn {
namespace {

constexpr float kPortraitAspect = 9.0f / 16;

Roster<Camera> cameras;

}  // namespace

void Camera::Describe(Fields<Camera>& fields) {
    // Staying below 180 keeps the tangent in `HalfExtent` finite and positive.
    fields.Add("fieldOfView", &Camera::fieldOfView).Range(1, 170);
    fields.Add("nearClip", &Camera::nearClip).Range(0.001, 1000);
    fields.Add("farClip", &Camera::farClip).Range(1, 100'000);
    fields.Add("backgroundColor", &Camera::backgroundColor);
}

Ref<Camera> Camera::Main() { return cameras.Newest(); }

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    constexpr float kLeastDepth = 1e-6f;
    // At least one pixel each way, so that the aspect never divides by zero.
    const Vec2 screen(std::max(Screen::Width, 1), std::max(Screen::Height, 1));
    const Vec3 seen = glm::conjugate(Pose().Rotation()) * (point - Pose().Position());
    // Only the divisor is kept away from zero. The returned z is the true one, negative behind the
    // camera, where x and y come out mirrored.
    const float depth = std::abs(seen.z) < kLeastDepth ? kLeastDepth : seen.z;
    const Vec2 fromCenter = Vec2(seen) / (HalfExtent(screen.x / screen.y) * depth);
    return {(fromCenter + 1.0f) / 2.0f * screen, seen.z};
}

Vec2 Camera::HalfExtent(float aspect) const {
    // A picture narrower than 9:16 gets more height instead of losing width. At 60 degrees and
    // aspect 0.45 the height grows from 0.577 to 0.722, and the half width stays 0.325.
    const float height = std::tan(glm::radians(fieldOfView) / 2) * std::max(kPortraitAspect / aspect, 1.0f);
    return {height * aspect, height};
}

void Camera::Render(RenderTarget& target) const {
    target.Bind();
    WorldRenderer::Shared().Draw(*this, target.Width(), target.Height());
}

void Camera::OnActivate() { cameras.Add(*this); }

void Camera::OnDeactivate() { cameras.Remove(*this); }

void CameraData::Describe(Fields<CameraData>& fields) {
    fields.Add("renderShadows", &CameraData::renderShadows);
    fields.Add("renderPostProcessing", &CameraData::renderPostProcessing);
    fields.Add("requiresDepthTexture", &CameraData::requiresDepthTexture);
    fields.Add("requiresColorOption", &CameraData::requiresColorOption);
}

}  // namespace Qwyn
