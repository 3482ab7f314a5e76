/*
 * Gathers the input code's start-up work into one Module record: a function that registers the
 * component types, and the registration of the pointer composite as the hook after scene load.
 */
#include "input/module.h"

#include "input/delay_starter.h"
#include "input/drag_axis.h"
#include "input/drag_axis_label.h"
#include "input/gesture_controller.h"
#include "input/pointer_input.h"
#include "input/pointer_manager.h"
#include "input/transforms.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

// A new component of this folder needs its own line here to be registered with the others.
void RegisterTypes() {
    Types::Register<PointerInputManager>();
    Types::Register<QwynGestureController>();
    Types::Register<QwynInputDelayStarter>();
    Types::Register<QwynInputSystem>();
    Types::Register<QwynMoveByOrbit>();
    Types::Register<QwynTestDragAxis>();
    Types::Register<QwynTransformRotate>();
}

}  // namespace

Module InputModule() { return {.registerTypes = RegisterTypes, .afterSceneLoad = PointerInputComposite::Register}; }

}  // namespace Qwyn
