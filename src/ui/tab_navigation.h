#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/template.h"
#include "platform/runtime/component.h"

namespace Qwyn {

class Animator;
class Image;
class QwynTabBarNavigation;
class QwynUiWindow;
class RectTransform;
class Sprite;
class Text;

/// One page of a `QwynTabBarNavigation`.
struct QwynTab {
    static void Describe(Fields<QwynTab>& fields);

    Ref<Sprite> iconTab;
    Ref<QwynUiWindow> window;  ///< Without one the page's tab is disabled.
    std::string nameTab;
};

/// The button of one page. Its animator's flag "Enabled" is set while it is selected.
class QwynTabUI : public Component {
public:
    enum class StateTab : std::int32_t { Disabled, Enabled, Selected, UnSelected };

    static void Describe(Fields<QwynTabUI>& fields);

    /// The object takes the tab's name, by which scripts can tap it.
    void InitTab(const QwynTab& tab, QwynTabBarNavigation& navigation, std::int32_t id);

    StateTab CurrentStateTab() const { return stateTab; }
    void SetCurrentStateTab(StateTab state);
    /// Becomes the selected tab, unless it is disabled.
    void SetStateTab();
    void Click();

private:
    static inline Ref<QwynTabUI> _selectedTab;  ///< One in the whole process, however many bars there are.

    StateTab stateTab = StateTab::Disabled;
    Ref<Image> iconsTab;
    Ref<Text> nameTab;
    Ref<Animator> animator;
    std::int32_t selectionID = 0;
    Ref<QwynTabBarNavigation> qwynTabBarNavigation;
};

/// Full-screen pages side by side, of the size that the UI manager's canvas has at the start. A tab or a drag switches
/// between them, and after a drag the nearest one snaps in.
class QwynTabBarNavigation : public Component {
public:
    /// The tag that the shipped content gives to what ends a drag.
    static constexpr std::string_view kDragStopTag = "NoDrag";
    static void Describe(Fields<QwynTabBarNavigation>& fields);

    /// Slides to that page. An index outside the pages is an `ArgumentOutOfRange`.
    void SetActiveWindow(std::int32_t id);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    void CreatePages(Vec2 size);
    void CreateTabs();
    void SetSelectedPageId(std::int32_t id);
    void SelectNearestPage();
    bool PointerRaycast(Vec2 position) const;
    /// The pointer's movement in this frame. Over an object tagged `tagCast` the drag ends instead.
    float AxisX();
    float Glide(float from, float to) const;

    std::int32_t currentIdPage = 1;  ///< The page that shows first.
    std::vector<QwynTab> page;
    Ref<RectTransform> content;
    float speedScroll = 10;
    float sensScroll = 5;
    Ref<RectTransform> contentTabBar;
    Ref<RectTransform> slider;
    std::string tagCast;
    Ref<Template> pagePrefab;
    Ref<Template> tabPrefab;

    std::optional<std::int32_t> selectedPageId;
    bool isScroll = false;
    std::vector<Ref<QwynTabUI>> allTab;
    std::vector<Vec2> contentsPage;  ///< The position of `content` that centres each page.
    Vec2 contentVector;
};

}  // namespace Qwyn
