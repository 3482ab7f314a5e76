/*
 * Places pages side by side under one content rect and slides that rect until the selected page is
 * in view. The start builds the pages, then the tabs, and then selects the first page, an order
 * that matters because a selection is checked against the tabs. Taps and drags both end in
 * `SetSelectedPageId`, which stores the index and has the tab mark itself. `OnUpdate` tracks
 * whether a drag is on, and `OnFixedUpdate` moves the content and the marker towards the selected
 * page.
 */
#include "ui/tab_navigation.h"

#include <fmt/format.h>

#include <limits>
#include <utility>

#include "platform/canvas/event_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "platform/input/input.h"
#include "platform/motion/animator.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/time.h"
#include "ui/ui_manager.h"

namespace Qwyn {
namespace {

constexpr std::string_view kEnabled = "Enabled";  ///< Set while the tab is selected.

}  // namespace

void QwynTab::Describe(Fields<QwynTab>& fields) {
    fields.Add("iconTab", &QwynTab::iconTab).Optional();
    fields.Add("window", &QwynTab::window).Optional();
    fields.Add("nameTab", &QwynTab::nameTab);
}

void QwynTabUI::Describe(Fields<QwynTabUI>& fields) {
    fields.Add("iconsTab", &QwynTabUI::iconsTab);
    fields.Add("nameTab", &QwynTabUI::nameTab);
    fields.Operation("Click", &QwynTabUI::Click);
    fields.NeedsOnObject({Holding<Animator>()});
    fields.SetsOnAnimator({.flags = {kEnabled}});
}

void QwynTabUI::InitTab(const QwynTab& tab, QwynTabBarNavigation& navigation, std::int32_t id) {
    Object().SetName(tab.nameTab);
    iconsTab->SetSprite(tab.iconTab);
    nameTab->SetText(tab.nameTab);
    // A disabled tab ignores both `Click` and `SetStateTab`, so a page without a window cannot be
    // reached by tapping.
    SetCurrentStateTab(tab.window ? StateTab::Enabled : StateTab::Disabled);
    qwynTabBarNavigation = navigation;
    selectionID = id;
    // Enabled and Disabled touch only the icon, so the call above can do without the animator.
    // Selected and UnSelected need it, so a tab must be initialised before it is selected.
    animator = Object().Get<Animator>();
}

void QwynTabUI::SetCurrentStateTab(StateTab state) {
    stateTab = state;
    switch (state) {
        case StateTab::Disabled: return iconsTab->SetTint({1, 1, 1, 0.5f});
        case StateTab::Enabled: return iconsTab->SetTint(kWhite);
        case StateTab::Selected: return animator->SetFlag(kEnabled, true);
        case StateTab::UnSelected: return animator->SetFlag(kEnabled, false);
    }
    // Each known state returns above, so this is reached only by a value outside the enumeration.
    throw ArgumentOutOfRange("value", state);
}

void QwynTabUI::SetStateTab() {
    if (stateTab == StateTab::Disabled) return;
    // The new tab is stored first and the former one is handed back, empty on the first selection.
    // Selecting the same tab again clears its flag and sets it again at once, so it ends up
    // selected; `SelectNearestPage` relies on this when it repeats a selection during a drag.
    if (const Ref<QwynTabUI> last = std::exchange(_selectedTab, this)) last->SetCurrentStateTab(StateTab::UnSelected);
    SetCurrentStateTab(StateTab::Selected);
}

void QwynTabUI::Click() {
    // The tap goes through the bar instead of marking the tab directly, so that the page and the
    // marker move too.
    if (stateTab != StateTab::Disabled) qwynTabBarNavigation->SetActiveWindow(selectionID);
}

void QwynTabBarNavigation::Describe(Fields<QwynTabBarNavigation>& fields) {
    fields.Add("currentIdPage", &QwynTabBarNavigation::currentIdPage);
    fields.Add("page", &QwynTabBarNavigation::page);
    fields.Add("content", &QwynTabBarNavigation::content);
    fields.Add("speedScroll", &QwynTabBarNavigation::speedScroll).Range(0.01, 1000);
    fields.Add("sensScroll", &QwynTabBarNavigation::sensScroll);
    fields.Add("contentTabBar", &QwynTabBarNavigation::contentTabBar);
    fields.Add("slider", &QwynTabBarNavigation::slider);
    fields.Add("tagCast", &QwynTabBarNavigation::tagCast);
    fields.Add("pagePrefab", &QwynTabBarNavigation::pagePrefab).NeedsOnRoot({Holding<RectTransform>()});
    fields.Add("tabPrefab", &QwynTabBarNavigation::tabPrefab).NeedsOnRoot({Holding<QwynTabUI>()});
    fields.Operation("SetActiveWindow", &QwynTabBarNavigation::SetActiveWindow);
}

void QwynTabBarNavigation::SetActiveWindow(std::int32_t id) {
    // A bad index throws here, before the log line. The call only sets the target; the sliding
    // happens in later fixed steps.
    SetSelectedPageId(id);
    QwynLog::Log("QwynTabBarNavigation", fmt::format("Set id window {0}", id));
}

void QwynTabBarNavigation::OnStart() {
    // Starting from the present position keeps the content's y, since only x is changed
    // afterwards.
    contentVector = content->AnchoredPosition();
    // The UI manager must have built its canvas by now, as `mainCanvas` is set in its
    // `InitWindows`.
    CreatePages(QwynUiManager::Instance()->mainCanvas->Size());
    CreateTabs();
    // The default `currentIdPage` of 1 needs at least two pages. An index out of range throws and
    // leaves `selectedPageId` empty.
    SetSelectedPageId(currentIdPage);
}

// While the pointer is held, a movement of 0.4 starts no drag but one of 1.5 does. Once started,
// the drag goes on through smaller movements until the release.
void QwynTabBarNavigation::OnUpdate() {
    // Also a release that fell into a pause ends the drag.
    isScroll = Input::Pointer().isHeld && (isScroll || std::abs(Input::Axis("Mouse X")) > 1);
}

void QwynTabBarNavigation::OnFixedUpdate() {
    if (!selectedPageId) return;  // The start has failed, and has said why.
    if (isScroll) {
        // `AxisX` can end the drag by clearing `isScroll`. This step then finishes with a velocity
        // of 0, so the content stays where it is, and the next step can snap to the selected page.
        const float velocity = AxisX() * sensScroll;
        SelectNearestPage();
        contentVector.x = Glide(contentVector.x, contentVector.x + velocity);
    } else {
        contentVector.x = Glide(contentVector.x, contentsPage[*selectedPageId].x);
    }
    content->SetAnchoredPosition(contentVector);

    const Vec2 marker = slider->AnchoredPosition();
    slider->SetAnchoredPosition({Glide(marker.x, allTab[*selectedPageId]->Pose().LocalPosition().x), marker.y});
}

void QwynTabBarNavigation::CreatePages(Vec2 size) {
    content->SetSize(size);
    for (const QwynTab& tab : page) {
        auto& frame = pagePrefab->Instantiate(content->Object()).Require<RectTransform>();
        // The number of pages placed so far serves as the index. With a width of 1080 the third
        // page lies at 2160, and its entry is -2160, the shift of the content that brings it into
        // view.
        const Vec2 place(size.x * static_cast<float>(contentsPage.size()), 0);
        frame.SetAnchoredPosition(place);
        frame.SetSize(size);
        if (tab.window) {
            tab.window->Init(frame.Object());
            tab.window->ChangeState(true);
        }
        contentsPage.push_back(-place);
    }
}

void QwynTabBarNavigation::CreateTabs() {
    for (std::int32_t id = 0; id < std::ssize(page); ++id) {
        // Pages without a window get a tab as well, so one index fits `page`, `allTab` and
        // `contentsPage` alike.
        allTab.emplace_back(tabPrefab->Instantiate(contentTabBar->Object()).Require<QwynTabUI>());
        allTab.back()->InitTab(page[id], *this, id);
    }
}

void QwynTabBarNavigation::SetSelectedPageId(std::int32_t id) {
    // The check comes before the assignment, so a refused index leaves the old selection in place.
    // With three tabs 0 to 2 pass, while -1 and 3 throw; before `CreateTabs` has run, no index
    // passes.
    if (id < 0 || id >= std::ssize(allTab)) {
        throw ArgumentOutOfRange(fmt::format("the page of \"{}\"", Object().Name()), id);
    }
    selectedPageId = id;
    allTab[id]->SetStateTab();
}

void QwynTabBarNavigation::SelectNearestPage() {
    float best = std::numeric_limits<float>::max();
    for (std::int32_t id = 0; id < std::ssize(page); ++id) {
        const float distance = std::abs(content->AnchoredPosition().x - contentsPage[id].x);
        // Each nearer page is selected as it is found, so the last selection is the nearest. With
        // pages 1080 wide and the content at -700, page 0 is 700 away and page 1 is 380, so 0 is
        // selected and then 1. A tie keeps the lower index, and if no page has a window the
        // selection stays.
        if (!page[id].window || !(distance < best)) continue;
        SetSelectedPageId(id);
        best = distance;
    }
}

bool QwynTabBarNavigation::PointerRaycast(Vec2 position) const {
    const Ref<EventSystem> events = EventSystem::Current();
    const Ref<SceneObject> hit = events ? events->Raycast(position) : nullptr;
    // With no event system, or nothing under the pointer, the answer is false and the drag goes
    // on.
    return hit && hit->Tag() == tagCast;
}

float QwynTabBarNavigation::AxisX() {
    if (!PointerRaycast(Input::Pointer().position)) return Input::Axis("Mouse X");
    // If the pointer is still held, `OnUpdate` can start a new drag as soon as the movement
    // exceeds 1 again.
    isScroll = false;
    return 0;
}

float QwynTabBarNavigation::Glide(float from, float to) const {
    // The factor uses the fixed step, so this belongs in `OnFixedUpdate`. Each call starts from
    // the current value, so the moves get smaller as the target comes near.
    return SmoothStep(from, to, Time::kFixedStep * speedScroll);
}

}  // namespace Qwyn
