#pragma once

#include "platform/runtime/destruction.h"
#include "platform/runtime/scene_object.h"

namespace Qwyn {

class QwynTransformEx {
public:
    /// Destroys every child. They are still listed until the end of the frame.
    static Transform& Clear(Transform& transform) {
        for (const auto& child : transform.Object().Children()) Destroy(*child);
        return transform;
    }
};

}  // namespace Qwyn
