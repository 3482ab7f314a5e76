/*
 * Composes, from right to left, the move to the eye, the inverse turn and the projection.
 */
#include "platform/render/view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Qwyn {

Mat4 View::WorldToClip(float far) const {
    const Vec2 edge = halfExtent * nearClip;
    // Keeps far beyond near, as equal distances would divide by zero.
    return glm::frustumLH_NO(-edge.x, edge.x, -edge.y, edge.y, nearClip, std::max(far, 2 * nearClip)) *
           glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -position);
}

}  // namespace Qwyn
