/*
 * Declares the function that returns the `Module` of the content layer.
 */
#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module ContentModule();

}  // namespace Qwyn
