#include "input/module.h"

#include "input/drag_axis.h"
#include "input/pointer_input.h"
#include "input/transforms.h"
#include "platform/content/types.h"

namespace Qwyn {
namespace {

void RegisterTypes() {
    Types::Register<QwynInputSystem>();
    Types::Register<QwynMoveByOrbit>();
    Types::Register<QwynTransformRotate>();
}

}  // namespace

Module InputModule() { return {.registerTypes = RegisterTypes, .afterSceneLoad = PointerInputComposite::Register}; }

}  // namespace Qwyn
