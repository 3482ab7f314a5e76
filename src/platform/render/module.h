/*
 * Declares the function that hands the rendering module to the engine.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module RenderModule();

}  // namespace Qwyn
