#pragma once

#include <optional>

#include "platform/runtime/component.h"

namespace Qwyn {

class Camera;
class VirtualCamera;

/// Gives the `Camera` of its object the view of the live `VirtualCamera`. A blend swings round the subject in an arc
/// and travels along with it, whatever becomes of the camera that was left.
class CameraRig final : public Component {
public:
    static void Describe(Fields<CameraRig>& fields);

    /// The frame loop's entry.
    static void AdvanceAll();

private:
    /// A view told from its subject, the form in which views are blended.
    struct Shot {
        static Shot Of(const VirtualCamera& camera);
        Shot Towards(const Shot& other, float t) const;
        /// Turns z from the eye to the pivot.
        Quat Arm() const { return Euler({pitch, yaw, 0}); }
        void FollowSubject();

        Ref<Transform> subject;
        Vec3 subjectPosition;
        Vec3 pivot;
        float yaw = 0;
        float pitch = 0;
        float distance = 0;
        Quat aim;  ///< From `Arm` to where the camera looks.
        float fieldOfView = 0;
    };

    void OnActivate() override;
    void OnDeactivate() override;

    void Advance();

    Ref<Camera> _camera;
    Ref<VirtualCamera> _live;
    std::optional<Shot> _shown;
    std::optional<Shot> _blendFrom;
    float _blendElapsed = 0;
    float _goalYaw = 0;
};

}  // namespace Qwyn
