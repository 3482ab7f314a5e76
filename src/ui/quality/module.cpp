/*
 * Bundles the type list and the start hooks of the quality code into one Module. QualityModule
 * hands over the two functions without running them. Classes with static members only, such as
 * QwynMobile and IOSAppIconChanger, have no entry in the type list.
 */
#include "ui/quality/module.h"

#include "platform/content/types.h"
#include "ui/quality/effects.h"
#include "ui/quality/hardware_info.h"
#include "ui/quality/platform_hooks.h"
#include "ui/quality/quality_dropdown.h"
#include "ui/quality/render_switches.h"
#include "ui/quality/sound_manager.h"
#include "ui/quality/water_controller.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<demo>();
    Types::Register<QwynActiveOnOff>();
    Types::Register<QwynAndroidExit>();
    Types::Register<QwynCameraSettings>();
    Types::Register<QwynEffects>();
    Types::Register<QwynEffectsManager>();
    Types::Register<QwynFogOnOff>();
    Types::Register<QwynFpsRateController>();
    Types::Register<QwynHardwareInfo>();
    Types::Register<QwynIos14>();
    Types::Register<QwynQualityDropdown>();
    Types::Register<QwynRenderPipelineSettings>();
    Types::Register<QwynWaterController>();
    Types::Register<SoundManager>();
}

// The Module takes one function for this stage, so this one passes the call on to both classes,
// QwynMobile first.
void SubsystemRegistration() {
    QwynMobile::SubsystemRegistration();
    SoundManager::SubsystemRegistration();
}

}  // namespace

Module QualityModule() { return {.registerTypes = RegisterTypes, .subsystemRegistration = SubsystemRegistration}; }

}  // namespace Qwyn
