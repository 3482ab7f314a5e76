/*
 * Ties the canvas to the engine: its types, its steps in the frame and its shutdown. Input events,
 * layout and drawing run in phases of their own, and one Painter, shared by Draw and PaintGraphic,
 * collects each frame's rectangles between BeginFrame and EndFrame.
 */
#include "platform/canvas/module.h"

#include <optional>

#include "platform/canvas/canvas.h"
#include "platform/canvas/dropdown.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/gui.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/painter.h"
#include "platform/canvas/video_player.h"
#include "platform/content/resources.h"
#include "platform/content/types.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

std::optional<Painter> painter;  ///< Made when the first frame is drawn.

void PaintGraphic(const Graphic& graphic, const Surroundings& around) {
    // The walk also visits invisible graphics that block raycasts; these stop here, before the
    // painter is set up.
    if (around.alpha == 0 || graphic.Tint().a <= 0) return;
    painter->SetUp(graphic.Pose().Drawn(), around);
    graphic.Paint(*painter, around.rect);
}

void Draw() {
    if (!painter) painter.emplace();
    painter->BeginFrame();
    ForEachGraphic(PaintGraphic);
    // After the graphics, since later rectangles cover earlier ones.
    Gui::Paint(*painter);
    painter->EndFrame();
}

// Only concrete types are listed: Graphic and Layout are abstract, and their fields reach content
// through Inherit.
void RegisterTypes() {
    Types::Register<Button>();
    Types::Register<Canvas>();
    Types::Register<CanvasGroup>();
    Types::Register<Dropdown>();
    Types::Register<EventSystem>();
    Types::Register<Font>();
    Types::Register<GridLayout>();
    Types::Register<Image>();
    Types::Register<RawImage>();
    Types::Register<RectClip>();
    Types::Register<RectTransform>();
    Types::Register<StackLayout>();
    Types::Register<Text>();
    Types::Register<UiInputModule>();
    Types::Register<VideoClip>();
    Types::Register<VideoPlayer>();
    Resources::AddImporter(".svg", Sprite::Import);
}

void SubsystemRegistration() {
    FrameLoop::Add(Phase::UiEvents, Gui::Clear);  // Not during a pause, which goes on drawing the last labels.
    FrameLoop::Add(Phase::UiEvents, UiInputModule::ProcessCurrent);
    FrameLoop::Add(Phase::Layout, Canvas::LayOutAll);
    FrameLoop::Add(Phase::DrawCanvas, Draw);
}

// Otherwise the painter would live on until static destruction.
void Shutdown() { painter.reset(); }

}  // namespace

Module CanvasModule() {
    return {.registerTypes = RegisterTypes, .subsystemRegistration = SubsystemRegistration, .shutdown = Shutdown};
}

}  // namespace Qwyn
