#pragma once

#include <cstdint>
#include <span>

#include "platform/canvas/rect.h"
#include "platform/runtime/component.h"

namespace Qwyn {

/// The root of a tree of user interface. It covers the screen, and world space below it is screen pixels from the
/// bottom-left corner. Parents are drawn before their children, and siblings in order.
///
/// A canvas inside another is an ordinary part of the outer one, which shows only while it is enabled.
class Canvas final : public Component {
public:
    /// In canvas units. This much is on screen in any window; a window of another shape adds width or height.
    static inline const Vec2 kReferenceSize{540, 960};

    static void Describe(Fields<Canvas>& fields);

    /// Pixels to a canvas unit.
    static float ScaleFactor();
    /// The screen in canvas units, around its centre.
    static Rect Area();

    /// The active canvases that lie in no other, from back to front. Valid until the next call.
    static std::span<Canvas* const> Roots();
    /// Places every rectangle now, as each frame does before it draws.
    static void LayOutAll();

    /// Higher lies in front.
    void SetSortOrder(std::int32_t order) { _sortOrder = order; }

    bool IsRoot() const;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void CoverScreen();

    std::int32_t _sortOrder = 0;
};

/// Fades an object with all below it, and decides whether they answer to the pointer.
class CanvasGroup final : public Component {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    float Alpha() const { return Clamp01(_alpha); }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

/// Nothing on this object or below it is drawn or hit outside the upright box around its rectangle.
class RectClip final : public Component {};

}  // namespace Qwyn
