#include "game/module.h"

#include "game/aim_prop.h"
#include "game/camera_controller.h"
#include "game/finish_scene.h"
#include "game/game_loader.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "game/keyboard_driver.h"
#include "game/level.h"
#include "game/level_manager.h"
#include "game/money_generator.h"
#include "game/mover.h"
#include "game/pickup.h"
#include "game/player.h"
#include "game/popup.h"
#include "game/propeller.h"
#include "game/screen_elements.h"
#include "game/spline_placement.h"
#include "game/tornado.h"
#include "game/track_mover.h"
#include "game/trap.h"
#include "platform/content/types.h"

namespace {

void RegisterTypes() {
    Qwyn::Types::Register<DxActor>();
    Qwyn::Types::Register<DxFinalScene>();
    Qwyn::Types::Register<DxMover>();
    Qwyn::Types::Register<DxPropeller>();
    Qwyn::Types::Register<DxShowText>();
    Qwyn::Types::Register<DxTartgetUiMove>();
    Qwyn::Types::Register<DxTextShowObject>();
    Qwyn::Types::Register<DxTraps>();
    Qwyn::Types::Register<DxWellUiController>();
    Qwyn::Types::Register<FqOptimization>();
    Qwyn::Types::Register<KvGeneratorMoney>();
    Qwyn::Types::Register<KvMove>();
    Qwyn::Types::Register<KvTorandoController>();
    Qwyn::Types::Register<KvTornado>();
    Qwyn::Types::Register<Level>();
    Qwyn::Types::Register<PjCameraController>();
    Qwyn::Types::Register<PjGameLoader>();
    Qwyn::Types::Register<PjGameManager>();
    Qwyn::Types::Register<PjLevelManager>();
    Qwyn::Types::Register<PjObjectMoney>();
    Qwyn::Types::Register<PjPistolRandom>();
    Qwyn::Types::Register<PjPlayerCollider>();
    Qwyn::Types::Register<PjPlayerController>();
    Qwyn::Types::Register<PjUIManager>();
    Qwyn::Types::Register<SplineObjectPlacement>();
    Qwyn::Types::Register<TargetExampleSplineBoids>();
}

}  // namespace

Qwyn::Module GameModule() {
    return {.registerTypes = &RegisterTypes, .subsystemRegistration = &PjGameLoader::SubsystemRegistration};
}
