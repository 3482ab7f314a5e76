#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "core/concurrent_event.h"
#include "input/pointer_input.h"
#include "platform/runtime/component.h"

namespace Qwyn {

class ActionContext;
class PointerControls;

/// The pointer ids that no finger has.
struct Helpers {
    static constexpr std::int32_t kLeftMouseInputId = -1;
    static constexpr std::int32_t kRightMouseInputId = -2;
    static constexpr std::int32_t kMiddleMouseInputId = -3;
    static constexpr std::int32_t kPenInputId = std::numeric_limits<std::int32_t>::min();
};

/// Turns the samples of the mouse, the pen and the first five fingers into presses, drags and releases.
class PointerInputManager : public Component {
public:
    static void Describe(Fields<PointerInputManager>& fields);

    /// Lets only the kinds of pointer count that are switched on.
    void SyncBindingMask();

    // Each carries the sample and its time stamp in seconds.
    ConcurrentEvent<PointerInput, double> Pressed;
    ConcurrentEvent<PointerInput, double> Dragged;
    /// For every sample without contact, a hovering mouse's too.
    ConcurrentEvent<PointerInput, double> Released;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnSample(const ActionContext& context);

    bool m_UseMouse = false;
    bool m_UsePen = false;
    bool m_UseTouch = false;
    std::shared_ptr<PointerControls> m_Controls;
    /// One flag for all pointers: a second finger drags and never presses, so it opens no gesture of its own.
    bool m_Dragging = false;
};

}  // namespace Qwyn
