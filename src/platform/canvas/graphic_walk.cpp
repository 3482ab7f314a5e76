/*
 * Walks the canvases depth first, each object's graphics before its children, which gives the
 * back-to-front order. Surroundings pass by value, so what an object adds reaches its descendants
 * but not its siblings. Invisible branches are still visited while they block raycasts, so a
 * visitor that draws must skip zero alpha itself.
 */
#include "platform/canvas/graphic_walk.h"

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/runtime/application.h"

namespace Qwyn {
namespace {

using Visit = std::function<void(const Graphic&, const Surroundings&)>;

template <class T>
const T* Active(const SceneObject& object) {
    const T* component = object.Get<T>().Get();
    return component && component->IsActive() ? component : nullptr;
}

void TakeIn(const SceneObject& object, Surroundings& around) {
    if (const auto* group = Active<CanvasGroup>(object)) {
        around.alpha *= group->Alpha();
        around.blocksRaycasts &= group->BlocksRaycasts();
    }
    if (Active<RectClip>(object)) around.clip = around.clip.Intersection(around.rect.Bounds(object.Pose().Drawn()));
    if (const auto* button = Active<Button>(object)) {
        const Vec3 center = object.Pose().Drawn().Apply(Vec3(around.rect.Center(), 0));
        const float scale = button->DrawnScale();
        // Scaling by s about a center c needs an offset of c * (1 - s): with c 200 and s 0.9 it is
        // 20, and 200 * 0.9 + 20 is 200 again.
        around.press = around.press.Apply(Placement{.position = center * (1 - scale), .scale = Vec3(scale)});
    }
}

void Walk(const SceneObject& object, Surroundings around, const Visit& visit) {
    TakeIn(object, around);
    if (around.clip.IsEmpty() || (around.alpha == 0 && !around.blocksRaycasts)) return;
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->IsActive()) visit(*graphic, around);
    }
    // Kept apart because the loop overwrites `around.rect`, while every child needs the parent's.
    const Rect rect = around.rect;
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        // A canvas that is switched off hides its whole branch, not just its own graphics.
        if (const Ref<Canvas> inner = child->Get<Canvas>(); inner && !inner->IsActive()) continue;
        const Ref<RectTransform> own = child->Get<RectTransform>();
        around.rect = own ? own->Within(rect) : rect;
        Walk(*child, around, visit);
    }
}

}  // namespace

Surroundings Surroundings::OfScreen() {
    return {.rect = Canvas::Area(), .clip = {{}, Vec2(Screen::Width, Screen::Height)}};
}

void ForEachGraphic(const Visit& visit) {
    for (const Canvas* canvas : Canvas::Roots()) Walk(canvas->Object(), Surroundings::OfScreen(), visit);
}

}  // namespace Qwyn
