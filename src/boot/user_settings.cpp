/*
 * Restores the player's on/off settings during boot and saves each change. The singleton, created
 * through the loader's list, loads the settings asset when it starts and runs every entry through
 * SetState, the one place that stores, logs and announces a value.
 */
#include "boot/user_settings.h"

#include <fmt/format.h>

#include "boot/loader.h"
#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "platform/storage/save_store.h"

namespace Qwyn {

void QwynUserGameSetup::Describe(Fields<QwynUserGameSetup>& fields) {
    fields.Add("Id", &QwynUserGameSetup::Id);
    fields.Add("Name", &QwynUserGameSetup::Name);
    fields.Add("state", &QwynUserGameSetup::state);
    fields.Add("StateChange", &QwynUserGameSetup::StateChange);
}

void QwynUserGameSetup::SetState(bool states) {
    // The field and the store are both updated before the event, so a listener that reads either
    // one sees the new value.
    state = states;
    SaveStore::SetBool(Id, states);
    EngineLog::Info(fmt::format("{} set state {}", Name, states ? "True" : "False"));
    StateChange.Raise(states);
}

// Going through SetState means that a restore also raises StateChange, and that a setting never
// saved before is written to the store as on.
void QwynUserGameSetup::InitSetup() { SetState(SaveStore::GetBool(Id, true)); }

void QwynUserGameSettingsSo::Describe(Fields<QwynUserGameSettingsSo>& fields) {
    fields.Add("setups", &QwynUserGameSettingsSo::setups);
}

void QwynUsesGameSettings::Describe(Fields<QwynUsesGameSettings>& fields) {
    fields.Add("isCreateUiMenu", &QwynUsesGameSettings::isCreateUiMenu);
}

void QwynUsesGameSettings::SubsystemRegistration() {
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add([] {
        InstantiateSingleton(true);
        EngineLog::Info("Init user settings");
    });
}

void QwynUsesGameSettings::InitSetup() {
    // Iterates by reference, so the restored states land in the asset itself. The asset must be
    // loaded.
    for (QwynUserGameSetup& setup : gameSettingsSo->setups) setup.InitSetup();
}

void QwynUsesGameSettings::OnStart() {
    QwynSingleton::OnStart();
    gameSettingsSo = Resources::Load<QwynUserGameSettingsSo>("QwynUserGameSettings");
    // The settings menu then stays empty, and the game goes on.
    if (!gameSettingsSo) return EngineLog::Info("QwynUsesGameSettings:QwynUserSettings Not Loaded == null");
    InitSetup();
}

}  // namespace Qwyn
