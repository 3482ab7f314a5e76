#pragma once

namespace Qwyn {

class Component;
class SceneObject;

/// Destroys the object at the end of the frame in which `delay` seconds of game time have passed, together with the
/// children that it has then.
void Destroy(SceneObject& object, float delay = 0);
/// Removes the component from its object at the end of this frame.
void Destroy(Component& component);

/// The frame loop's side of `Destroy`.
class Destruction {
private:
    friend class FrameLoop;

    static void RunDue();
};

}  // namespace Qwyn
