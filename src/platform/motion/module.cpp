/*
 * Tells the engine which types the motion code has and which of its functions run in the frame
 * loop.
 */
#include "platform/motion/module.h"

#include "platform/content/types.h"
#include "platform/motion/animator.h"
#include "platform/motion/animator_controller.h"
#include "platform/motion/camera_rig.h"
#include "platform/motion/feedback_sequence.h"
#include "platform/motion/spline.h"
#include "platform/motion/spring_bone.h"
#include "platform/motion/track.h"
#include "platform/motion/virtual_camera.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<Animator>();
    Types::Register<AnimatorController>();
    Types::Register<CameraRig>();
    Types::Register<FeedbackSequence>();
    Types::Register<Spline>();
    Types::Register<SpringBone>();
    Types::Register<Track>();
    Types::Register<VirtualCamera>();
}

void SubsystemRegistration() {
    FrameLoop::Add(Phase::Animation, Animator::AdvanceAll);
    // The virtual cameras are added ahead of the rigs, because a rig reads the pose and field of
    // view of the live one when it advances.
    FrameLoop::Add(Phase::CameraRig, VirtualCamera::AdvanceAll);
    FrameLoop::Add(Phase::CameraRig, CameraRig::AdvanceAll);
}

}  // namespace

// Only hands over the two functions; nothing is registered by this call itself.
Module MotionModule() { return {.registerTypes = RegisterTypes, .subsystemRegistration = SubsystemRegistration}; }

}  // namespace Qwyn
