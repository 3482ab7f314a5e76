/*
 * Tells the engine what physics needs: the component types to register, the work of the physics
 * phase and the cleanup at shutdown.
 */
#include "platform/physics/module.h"

#include "platform/content/types.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/simulation.h"
#include "platform/physics/track_collider.h"
#include "platform/physics/triggers.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<BoxCollider>();
    Types::Register<CapsuleCollider>();
    Types::Register<CharacterMover>();
    Types::Register<RigidBody>();
    Types::Register<SphereCollider>();
    Types::Register<TrackCollider>();
}

void SubsystemRegistration() {
    // Bodies are added ahead of triggers, whose step looks at the colliders that the bodies move.
    FrameLoop::Add(Phase::Physics, RigidBody::SimulateAll);
    FrameLoop::Add(Phase::Physics, Triggers::Step);
}

}  // namespace

Module PhysicsModule() {
    return {.registerTypes = RegisterTypes,
            .subsystemRegistration = SubsystemRegistration,
            .shutdown = Simulation::Shutdown};
}

}  // namespace Qwyn
