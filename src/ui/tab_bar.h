#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/component.h"

namespace Qwyn {

class Image;
class Sprite;

/// One button of a `QwynTabBar`, and the content that it shows.
struct Tab {
    static void Describe(Fields<Tab>& fields);

    void EnabledTab(Ref<Sprite> imag) const { Show(imag, true); }
    void DisableTab(Ref<Sprite> imag) const { Show(imag, false); }

    Ref<Image> button;
    Ref<Transform> activationObject;

private:
    void Show(Ref<Sprite> sprite, bool isOpen) const;
};

/// Tabs of which one is open at a time. It is a record, so it is a field of whatever drives it.
struct QwynTabBar {
    static void Describe(Fields<QwynTabBar>& fields);

    /// An `id` outside the tabs closes them all.
    void OpenTab(std::int32_t id) const;

    Ref<Sprite> enabledTab;
    Ref<Sprite> disableTab;
    std::vector<Tab> tabs;
};

}  // namespace Qwyn
