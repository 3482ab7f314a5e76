/*
 * Keeps a roster of active canvases and lays out the tree below each root. A layout pass takes the
 * roots by sort order, fits each to the screen, then walks down its children, handing each the
 * rectangle it lies in. Sizes are in canvas units; only the root's own placement holds the scale
 * to pixels.
 */
#include "platform/canvas/canvas.h"

#include <algorithm>
#include <vector>

#include "platform/canvas/layout.h"
#include "platform/content/fields.h"
#include "platform/runtime/application.h"
#include "platform/runtime/roster.h"

namespace Qwyn {
namespace {

Roster<Canvas> canvases;

// At least 1 each way, so that a window of no size gives no zero scale for Area to divide by.
Vec2 ScreenSize() { return glm::max(Vec2(Screen::Width, Screen::Height), Vec2(1)); }

void LayOutChildren(const SceneObject& object, const Rect& rect) {
    if (object.ChildCount() == 0) return;
    if (const Ref<Layout> layout = object.Get<Layout>(); layout && layout->IsActive()) layout->Arrange(rect);
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        const Ref<RectTransform> own = child->Get<RectTransform>();
        // A child without a rectangle passes its parent's on unchanged.
        if (own) own->Place(rect);
        LayOutChildren(*child, own ? own->Within(rect) : rect);
    }
}

}  // namespace

void Canvas::Describe(Fields<Canvas>& fields) { fields.Add("sortOrder", &Canvas::_sortOrder); }

// The smaller ratio, so the whole reference size fits: 1080 × 2400 pixels gives min(2, 2.5) = 2,
// and an Area of 540 × 1200.
float Canvas::ScaleFactor() {
    const Vec2 fit = ScreenSize() / kReferenceSize;
    return std::min(fit.x, fit.y);
}

Rect Canvas::Area() { return Rect().Align(ScreenSize() / ScaleFactor(), Vec2(0.5f)); }

std::span<Canvas* const> Canvas::Roots() {
    static std::vector<Canvas*> roots;
    roots.clear();
    canvases.ForEach([](Canvas& canvas) {
        if (!canvas.IsRoot()) return;
        // Inserting after equals keeps canvases of the same order as the roster yields them.
        roots.insert(std::ranges::upper_bound(roots, canvas._sortOrder, {}, &Canvas::_sortOrder), &canvas);
    });
    return roots;
}

void Canvas::LayOutAll() {
    for (Canvas* canvas : Roots()) {
        canvas->CoverScreen();
        LayOutChildren(canvas->Object(), Area());
    }
}

bool Canvas::IsRoot() const {
    const Ref<SceneObject> parent = Object().Parent();
    return !parent || !parent->GetInParents<Canvas>();
}

void Canvas::OnCreate() {
    if (Object().Get<RectTransform>()) return;
    Object().Add<RectTransform>([](RectTransform& rect) { rect.SetAnchor(Anchor::Stretch); });
}

void Canvas::OnActivate() {
    canvases.Add(*this);
    if (IsRoot()) CoverScreen();
}

void Canvas::OnDeactivate() { canvases.Remove(*this); }

void Canvas::CoverScreen() {
    Placement wanted{.position = Vec3(ScreenSize() * 0.5f, 0), .scale = Vec3(ScaleFactor())};
    // The wanted placement is in world space, so a parent's own is taken out first.
    if (const Ref<SceneObject> parent = Object().Parent()) wanted = parent->Pose().World().Unapply(wanted);
    const Placement& local = Pose().Local();
    if (local.position != wanted.position || local.rotation != wanted.rotation || local.scale != wanted.scale) {
        Pose().SetLocal(wanted);
    }
}

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::_alpha).Range(0, 1);
    fields.Add("interactable", &CanvasGroup::_interactable);
    fields.Add("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

}  // namespace Qwyn
