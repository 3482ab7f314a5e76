/*
 * Draws a debug sphere by placing a short-lived instance of a template in the scene.
 */
#include "platform/render/gizmos.h"

#include "platform/content/resources.h"
#include "platform/content/template.h"
#include "platform/render/mesh_renderer.h"

namespace Qwyn {

void Gizmos::DrawSphere(Vec3 center, float radius, Color color) {
    constexpr float kLessThanAFrame = 1e-4f;
    SceneObject& sphere = Resources::Require<Template>("gizmo_sphere").Instantiate();
    // The scale is the diameter: a radius of 0.5 leaves the template's size unchanged.
    sphere.Pose().SetLocal({.position = center, .scale = Vec3(2 * radius)});
    sphere.Require<MeshRenderer>().color = color;
    Destroy(sphere, kLessThanAFrame);
}

}  // namespace Qwyn
