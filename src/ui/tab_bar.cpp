/*
 * Opens one tab and closes the others by going over the whole list, without remembering which was
 * open.
 */
#include "ui/tab_bar.h"

#include "platform/canvas/image.h"
#include "platform/content/fields.h"

namespace Qwyn {

void Tab::Describe(Fields<Tab>& fields) {
    fields.Add("button", &Tab::button);
    fields.Add("activationObject", &Tab::activationObject);
}

void Tab::Show(Ref<Sprite> sprite, bool isOpen) const {
    button->SetSprite(sprite);
    // Only the content is switched on or off; the button changes its sprite and can still be used.
    activationObject->Object().SetActive(isOpen);
}

void QwynTabBar::Describe(Fields<QwynTabBar>& fields) {
    fields.Add("enabledTab", &QwynTabBar::enabledTab);
    fields.Add("disableTab", &QwynTabBar::disableTab);
    fields.Add("tabs", &QwynTabBar::tabs);
}

void QwynTabBar::OpenTab(std::int32_t id) const {
    // Every tab is set anew, so repeating a call changes nothing. With three tabs, 1 opens the
    // middle one and closes 0 and 2, while -1 matches none.
    for (std::int32_t index = 0; index < std::ssize(tabs); ++index) {
        if (index == id) {
            tabs[index].EnabledTab(enabledTab);
        } else {
            tabs[index].DisableTab(disableTab);
        }
    }
}

}  // namespace Qwyn
