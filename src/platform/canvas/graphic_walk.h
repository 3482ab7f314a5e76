#pragma once

#include <functional>

#include "platform/canvas/graphic.h"

namespace Qwyn {

/// What a graphic takes from its object and from those around it.
struct Surroundings {
    /// The screen, with nothing around it.
    static Surroundings OfScreen();

    Rect rect;  ///< In the object's own space.
    Rect clip;  ///< In screen pixels.
    float alpha = 1;
    bool blocksRaycasts = true;
    Placement press;  ///< How held buttons change the picture, from screen pixels to screen pixels.
};

/// Visits every active graphic on every canvas, from back to front. `visit` must not change the hierarchy.
void ForEachGraphic(const std::function<void(const Graphic&, const Surroundings&)>& visit);

}  // namespace Qwyn
