/*
 * Hands the engine the game's two start-up hooks: one registers a tag and the game's types, the
 * other comes from PjGameLoader. GameModule only passes the functions on and calls neither, so
 * nothing is registered until the engine runs the first hook.
 */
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

using Qwyn::Types;

void RegisterTypes() {
    // Taken from the constant that PjPlayerCollider compares with, so the registered tag and the
    // tested one cannot drift apart.
    Types::AddTag(PjPlayerCollider::kEndZoneTag);
    // The types stand in alphabetical order. A new one needs its line here and its header above.
    Types::Register<DxActor>();
    Types::Register<DxFinalScene>();
    Types::Register<DxMover>();
    Types::Register<DxPropeller>();
    Types::Register<DxShowText>();
    Types::Register<DxTartgetUiMove>();
    Types::Register<DxTextShowObject>();
    Types::Register<DxTraps>();
    Types::Register<DxWellUiController>();
    Types::Register<FqOptimization>();
    Types::Register<KvGeneratorMoney>();
    Types::Register<KvMove>();
    Types::Register<KvTorandoController>();
    Types::Register<KvTornado>();
    Types::Register<Level>();
    Types::Register<PjCameraController>();
    Types::Register<PjGameLoader>();
    Types::Register<PjGameManager>();
    // An asset, not a component, but it registers through the same call.
    Types::Register<PjLevelManager>();
    Types::Register<PjObjectMoney>();
    Types::Register<PjPistolRandom>();
    Types::Register<PjPlayerCollider>();
    Types::Register<PjPlayerController>();
    Types::Register<PjUIManager>();
    Types::Register<SplineObjectPlacement>();
    Types::Register<TargetExampleSplineBoids>();
}

}  // namespace

Qwyn::Module GameModule() {
    // RegisterTypes is local to this namespace block, so the returned module is its only way out.
    return {.registerTypes = RegisterTypes, .subsystemRegistration = PjGameLoader::SubsystemRegistration};
}
