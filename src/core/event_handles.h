#pragma once

#include <string>

#include "platform/content/bindable_event.h"

namespace Qwyn {

// Events of one argument, with listeners that designers bind in content and that code subscribes.
using QwynEventHandleBool = BindableEvent<bool>;
using QwynEventHandleFloat = BindableEvent<float>;
using QwynEventHandleString = BindableEvent<std::string>;

}  // namespace Qwyn
