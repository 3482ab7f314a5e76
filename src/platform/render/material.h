#pragma once

#include "platform/render/texture.h"
#include "platform/runtime/asset.h"
#include "platform/runtime/math.h"

namespace Qwyn {

/// How a surface answers to light. Its colour multiplies those of the vertices, the renderer and the texture.
class Material : public Asset {
public:
    static constexpr std::string_view kFolder = "materials";

    static void Describe(Fields<Material>& fields);

    Color color = kWhite;
    bool lit = true;
    float gloss = 0.25f;  ///< The strength of the sun's highlight and of the sky's light on the rim.
    bool receivesShadows = true;
    bool fog = true;
    bool doubleSided = false;

    Ref<Texture> texture;
    Vec2 tiling{1};
    Vec2 scroll;  ///< Textures a second.

    bool translucent = false;  ///< Blended by its alpha, from back to front. It casts no shadow.
    float softEdge = 0;        ///< Fades within this distance of what lies behind, given the camera's depth texture.
    float refraction = 0;  ///< Bends what lies behind by this part of the screen, given the camera's opaque texture.
};

}  // namespace Qwyn
