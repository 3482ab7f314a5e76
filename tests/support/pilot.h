#pragma once

#include <vector>

#include "platform/motion/spline.h"

class Level;

/// Plays a level as a good player would: through the mouse, following the money, blind to the traps.
class Pilot {
public:
    Pilot(const Level& level, const Qwyn::Transform& player);

    /// Queues the mouse's move for the next frame. The first call puts the button down.
    void Steer();
    void LetGo();

private:
    struct Mark {
        float along = 0;
        float aside = 0;
    };

    Mark MarkOf(Qwyn::Vec3 point, float guess) const;
    float WantedAside(float along) const;

    const Qwyn::Spline& _spline;
    const Qwyn::Transform& _player;
    std::vector<Mark> _money;  ///< In the order of the track.
    float _along = 0;
    float _anchor = 0;  ///< Follows the drag axis's own, in half screens from the middle.
};
