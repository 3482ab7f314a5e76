/*
 * Hands the engine the canvas's type registration, frame steps and shutdown as one Module.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module CanvasModule();

}  // namespace Qwyn
