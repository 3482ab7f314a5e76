#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {

/// Destroys its object at the end of the frame in which it is first active.
class QwynDestroyOnStart final : public Component {
    void OnActivate() override { Destroy(Object()); }
};

/// Hides its object before its first frame, once, so that all that is on it has been created and activated.
class QwynDisableOnStart final : public Component {
    void OnStart() override { Object().SetActive(false); }
};

}  // namespace Qwyn
