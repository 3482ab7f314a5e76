/*
 * Declares the function through which the engine gets the motion module.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module MotionModule();

}  // namespace Qwyn
