#include "platform/render/module.h"

namespace Qwyn {

Module RenderModule() { return {}; }

}  // namespace Qwyn
