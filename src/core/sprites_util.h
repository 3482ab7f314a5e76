#pragma once

#include "platform/canvas/sprite.h"
#include "platform/content/fields.h"

namespace Qwyn {

struct QwynSpritesUtil {
    /// A record for designer data.
    struct SpriteWithColor {
        static void Describe(Fields<SpriteWithColor>& fields) {
            fields.Add("sprite", &SpriteWithColor::sprite);
            fields.Add("color", &SpriteWithColor::color);
        }

        Ref<Sprite> sprite;
        Color color;
    };
};

}  // namespace Qwyn
