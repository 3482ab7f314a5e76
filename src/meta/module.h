#pragma once

#include "platform/runtime/engine.h"

namespace Qwyn {

Module MetaModule();

}  // namespace Qwyn
