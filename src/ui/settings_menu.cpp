/*
 * Fills a menu with one toggle row per user setting. At the start `LoadListSetup` walks the
 * settings asset, and `CreateElement` makes a row for each entry and binds it through
 * `InitElement`. After that a row connects its toggle to the setting when it is activated and
 * disconnects it when deactivated.
 */
#include "ui/settings_menu.h"

#include <fmt/format.h>

#include "boot/user_settings.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "ui/widgets.h"

namespace Qwyn {

void QwynElementUserSetup::Describe(Fields<QwynElementUserSetup>& fields) {
    fields.Add("nameSetup", &QwynElementUserSetup::nameSetup);
    fields.Add("toggle", &QwynElementUserSetup::toggle);
}

void QwynElementUserSetup::InitElement(QwynUserGameSetup& setup) {
    nameSetup->SetText(setup.Name);
    // The state is shown before the first subscription, so this initial value is not sent back to
    // the setting.
    toggle->SetStateToggle(setup.State());
    EngineLog::Info(fmt::format("Кнопка настроек получачила значение {0}", setup.State() ? "True" : "False"));
    currentSetup = &setup;
    // A row that was activated before this call had no setting to subscribe, so that step is made
    // up for here. An inactive row subscribes when it is activated.
    if (IsActive()) OnActivate();
}

void QwynElementUserSetup::OnActivate() {
    if (currentSetup) toggle->handleState.Subscribe(currentSetup, &QwynUserGameSetup::SetState);
}

void QwynElementUserSetup::OnDeactivate() {
    // This drops every listener of the toggle, not just the row's own.
    if (toggle) toggle->handleState.UnsubscribeAll();
}

void QwynSettingsUi::Describe(Fields<QwynSettingsUi>& fields) {
    fields.Add("prefabSetupElement", &QwynSettingsUi::prefabSetupElement)
        .NeedsOnRoot({Holding<QwynElementUserSetup>()});
    fields.Add("contentMenuSetup", &QwynSettingsUi::contentMenuSetup);
}

void QwynSettingsUi::CreateElement(QwynUserGameSetup& setup) const {
    SceneObject& row = prefabSetupElement->Instantiate(*contentMenuSetup);
    row.SetName(setup.Name);
    row.Require<QwynElementUserSetup>().InitElement(setup);
}

void QwynSettingsUi::LoadListSetup() const {
    // Without the settings singleton or its asset the menu stays empty, and no error is logged.
    if (!QwynUsesGameSettings::HasInstance() || !QwynUsesGameSettings::Instance()->gameSettingsSo) return;
    // The loop must go by reference, because each row keeps the setting's address and a copy would
    // leave it dangling.
    for (QwynUserGameSetup& setup : QwynUsesGameSettings::Instance()->gameSettingsSo->setups) CreateElement(setup);
}

}  // namespace Qwyn
