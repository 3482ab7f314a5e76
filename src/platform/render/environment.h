#pragma once

#include <optional>

#include "platform/runtime/color.h"
#include "platform/runtime/component.h"

namespace Qwyn {

/// The light that casts shadows. It shines along its object's z axis. Of several, the one activated last counts.
class Sun : public Component {
public:
    static void Describe(Fields<Sun>& fields);
    static Ref<Sun> Current();

    Color color{1, 0.94f, 0.76f, 1};
    float intensity = 0.36f;    ///< Adds to the sky's ambient light; together they make about 1 on level ground.
    float shadowStrength = 1;   ///< The part of the sun's light that a shadow takes away.
    float shadowDistance = 28;  ///< From the camera. The shorter, the sharper the shadows.

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

/// The gradient behind everything, with the ambient light and the fog that go with it. Of several, the one activated
/// last counts.
class Sky : public Component {
public:
    static void Describe(Fields<Sky>& fields);
    static Ref<Sky> Current();

    Color zenith{0.31f, 0.72f, 1, 1};
    Color horizon{0.9f, 0.97f, 1, 1};  ///< Also the colour of the fog, and of all below the horizon.
    float horizonAngle = 0;     ///< Degrees; below 0 it brings more sky into the view of a camera that looks down.
    float gradientHeight = 25;  ///< Degrees above the horizon at which the zenith's colour is reached.

    Color ambientAbove{0.69f, 0.71f, 0.77f, 1};
    Color ambientBelow{0.68f, 0.64f, 0.7f, 1};

    std::optional<Color> sea;  ///< An endless level surface behind everything else, which fades into the fog.
    float seaLevel = 0;
    float fogStart = 40;
    float fogEnd = 140;  ///< What lies farther from the camera is not drawn.

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Qwyn
