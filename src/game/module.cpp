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
    Qwyn::Types::Register<DxActor, DxFinalScene, DxMover, DxPropeller, DxShowText, DxTartgetUiMove, DxTextShowObject,
                          DxTraps, DxWellUiController, FqOptimization, KvGeneratorMoney, KvMove, KvTorandoController,
                          KvTornado, Level, PjCameraController, PjGameLoader, PjGameManager, PjLevelManager,
                          PjObjectMoney, PjPistolRandom, PjPlayerCollider, PjPlayerController, PjUIManager,
                          SplineObjectPlacement, TargetExampleSplineBoids>();
}

}  // namespace

Qwyn::Module GameModule() {
    return {.registerTypes = &RegisterTypes, .subsystemRegistration = &PjGameLoader::SubsystemRegistration};
}
