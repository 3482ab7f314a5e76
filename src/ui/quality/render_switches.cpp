/*
 * Offers switches for fog, shadows, batching and the like, each flipping the live value in place.
 * Fog and the pipeline values are static, so several components switch the same one. The camera
 * switches act on the CameraData that OnStart finds, and so can be used only after it.
 */
#include "ui/quality/render_switches.h"

#include "platform/content/fields.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/application.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kFrameRate = 60;

void Flip(bool& flag) { flag = !flag; }

}  // namespace

// Set once at start, so a later change to the rate from elsewhere stands.
void QwynFpsRateController::OnStart() { Application::TargetFrameRate = kFrameRate; }

void QwynFogOnOff::Describe(Fields<QwynFogOnOff>& fields) { fields.Operation("OnOff", &QwynFogOnOff::OnOff); }

void QwynFogOnOff::OnOff() { Flip(RenderSettings::Fog); }

void QwynActiveOnOff::Describe(Fields<QwynActiveOnOff>& fields) { fields.Operation("OnOff", &QwynActiveOnOff::OnOff); }

void QwynCameraSettings::Describe(Fields<QwynCameraSettings>& fields) {
    fields.Operation("OnOffRenderShadows", &QwynCameraSettings::OnOffRenderShadows);
    fields.Operation("OnOffRenderPostProcessing", &QwynCameraSettings::OnOffRenderPostProcessing);
    fields.Operation("OnOffRequiresDepthTexture", &QwynCameraSettings::OnOffRequiresDepthTexture);
    fields.Operation("OnOffRequiresColorOption", &QwynCameraSettings::OnOffRequiresColorOption);
    // Declares the component that OnStart requires on the same object.
    fields.NeedsOnObject({Holding<CameraData>()});
}

void QwynCameraSettings::OnOffRenderShadows() { Flip(cameraData->renderShadows); }

void QwynCameraSettings::OnOffRenderPostProcessing() { Flip(cameraData->renderPostProcessing); }

void QwynCameraSettings::OnOffRequiresDepthTexture() { Flip(cameraData->requiresDepthTexture); }

void QwynCameraSettings::OnOffRequiresColorOption() {
    CameraOverrideOption& option = cameraData->requiresColorOption;
    // This option isn't a bool, so Flip can't serve. Once switched, it moves between On and Off
    // only; a different starting value isn't restored.
    option = option == CameraOverrideOption::On ? CameraOverrideOption::Off : CameraOverrideOption::On;
}

void QwynRenderPipelineSettings::Describe(Fields<QwynRenderPipelineSettings>& fields) {
    fields.Operation("OnOffSRPBatcher", &QwynRenderPipelineSettings::OnOffSRPBatcher);
    fields.Operation("OnOffDynamicBatching", &QwynRenderPipelineSettings::OnOffDynamicBatching);
}

// Affects the whole pipeline, not just this object.
void QwynRenderPipelineSettings::OnOffSRPBatcher() { Flip(RenderPipeline::UseBatcher); }

void QwynRenderPipelineSettings::OnOffDynamicBatching() { Flip(RenderPipeline::DynamicBatching); }

}  // namespace Qwyn
