#pragma once

#include <memory>

#include "platform/runtime/component.h"

namespace Qwyn {

class ActionContext;
class PointerControls;

/// Turns a drag of the first finger, or of the mouse, into two axes: the pointer's offset from an anchor that trails
/// it. So the axes answer to recent movement and fall back to zero while the pointer rests.
class QwynInputSystem : public Component {
public:
    /// In half screen widths, not clamped.
    float Horizontal() const { return _axes.x; }
    /// In half screen heights, not clamped.
    float Vertical() const { return _axes.y; }
    bool IsDownTouch() const { return _isDownTouch; }

    /// Anchors the drag where the pointer is.
    void StartInput(const ActionContext& context);
    void EndInput(const ActionContext& context);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnUpdate() override;
    void OnDeactivate() override;

    Vec2 PointerPosition() const;
    void Release();

    std::shared_ptr<PointerControls> _playerInput;
    Vec2 _halfScreen;     ///< Taken once, at creation.
    Vec2 _startPosition;  ///< The anchor, in pixels.
    Vec2 _axes;
    bool _isDownTouch = false;
};

}  // namespace Qwyn
