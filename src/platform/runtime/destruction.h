#pragma once

namespace Qwyn {

class SceneObject;

/// Destroys the object at the end of the frame in which `delay` seconds of game time have passed, together with the
/// children that it has then.
void Destroy(SceneObject& object, float delay = 0);

/// The frame loop's side of `Destroy`.
class Destruction {
private:
    friend class FrameLoop;

    static void RunDue();
};

}  // namespace Qwyn
