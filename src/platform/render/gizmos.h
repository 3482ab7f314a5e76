#pragma once

#include "platform/runtime/color.h"
#include "platform/runtime/math.h"
#include "platform/runtime/scene_object.h"

namespace Qwyn {

/// Marks in the world that help whoever edits a scene.
class Gizmos {
public:
    /// What an editor has selected. In a game it stays empty.
    static inline Ref<SceneObject> Selection;

    /// Shows an unlit sphere until the end of the next frame.
    static void DrawSphere(Vec3 center, float radius, Color color);
};

}  // namespace Qwyn
