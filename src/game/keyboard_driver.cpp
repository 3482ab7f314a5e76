/*
 * Reads the two axes in every fixed step, asks the character mover for the matching displacement,
 * and then puts the object back at height zero.
 */
#include "game/keyboard_driver.h"

#include "platform/content/fields.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"
#include "platform/runtime/time.h"

using namespace Qwyn;

void KvTorandoController::Describe(Fields<KvTorandoController>& fields) {
    fields.Add("_speed", &KvTorandoController::_speed).Range(0, 1000);
    fields.NeedsOnObject({Holding<CharacterMover>()});  // Which it moves.
}

void KvTorandoController::OnCreate() { _controller = Object().Get<CharacterMover>(); }

void KvTorandoController::OnFixedUpdate() {
    const Vec3 direction = Normalized({Input::Axis("Horizontal"), 0, Input::Axis("Vertical")});
    _controller->Move(direction * _speed * Time::kFixedStep);
    // The factor 0 discards whatever height the move gave, so the object stays on the plane y = 0.
    SetPlayerPositions(PlayerPositions() * Vec3(1, 0, 1));
}
