#pragma once

#include "platform/render/camera.h"
#include "platform/runtime/component.h"

// What designers bind the controls of a graphics menu to. Each switch flips its value, and none is saved.
namespace Qwyn {

/// Asks for 60 frames a second.
class QwynFpsRateController final : public Component {
private:
    void OnStart() override;
};

class QwynFogOnOff final : public Component {
public:
    static void Describe(Fields<QwynFogOnOff>& fields);

    void OnOff();
};

/// Switches its own object.
class QwynActiveOnOff final : public Component {
public:
    static void Describe(Fields<QwynActiveOnOff>& fields);

    void OnOff() { Object().SetActive(!Object().ActiveSelf()); }
};

/// Switches the `CameraData` on its object.
class QwynCameraSettings final : public Component {
public:
    static void Describe(Fields<QwynCameraSettings>& fields);

    void OnOffRenderShadows();
    void OnOffRenderPostProcessing();
    void OnOffRequiresDepthTexture();
    /// `On` becomes `Off`, and anything else `On`.
    void OnOffRequiresColorOption();

private:
    void OnStart() override { cameraData = Object().Require<CameraData>(); }

    Ref<CameraData> cameraData;
};

class QwynRenderPipelineSettings final : public Component {
public:
    static void Describe(Fields<QwynRenderPipelineSettings>& fields);

    void OnOffSRPBatcher();
    void OnOffDynamicBatching();
};

}  // namespace Qwyn
