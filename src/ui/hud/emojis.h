#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/template.h"

namespace Qwyn {

/// The resource "QwynFXUiData".
class QwynFxData : public Asset {
public:
    static void Describe(Fields<QwynFxData>& fields);

    Ref<Template> CanvasPrefab;
    Vec3 PositionSpawn;  ///< Local to that canvas.
    std::vector<Ref<Template>> PositiveEmojies;
    std::vector<Ref<Template>> NegativaEmojies;
};

/// Pops a random emoji for three seconds, one at a time, on a canvas of its own.
class QwynFXUi {
public:
    enum class TypeEmojis : std::int32_t { Positive, Negative };

    /// Loads the asset and makes the canvas, in the active scene, unless that is done. False while the asset is
    /// missing.
    bool IsInit();
    /// `IsInit` must have answered true.
    void ShowEmojis(TypeEmojis typeEmojis);
    /// Takes the emoji on screen away at once, if there is one.
    void Clear();

private:
    Ref<QwynFxData> _data;
    Ref<SceneObject> _canvas;
    bool _isInit = false;
    Ref<SceneObject> _currentEmojis;
};

}  // namespace Qwyn
