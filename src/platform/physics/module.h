/*
 * Declares the function that describes the physics module to the engine.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module PhysicsModule();

}  // namespace Qwyn
