#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_handles.h"
#include "core/singleton.h"
#include "platform/runtime/asset.h"

namespace Qwyn {

/// One on/off setting of the player's, kept in the save store.
class QwynUserGameSetup {
public:
    static void Describe(Fields<QwynUserGameSetup>& fields);

    bool State() const { return state; }
    /// Saves, logs and raises `StateChange`, also when nothing changes.
    void SetState(bool states);
    /// Sets the saved state; a setting that was never saved is on.
    void InitSetup();

    std::string Id;    ///< The key in the save store.
    std::string Name;  ///< What the menu shows.
    QwynEventHandleBool StateChange;

private:
    bool state = false;
};

/// The resource "QwynUserGameSettings".
class QwynUserGameSettingsSo final : public Asset {
public:
    static void Describe(Fields<QwynUserGameSettingsSo>& fields);

    std::vector<QwynUserGameSetup> setups;  ///< In menu order.
};

/// Loads the player's settings during boot and restores each of them.
class QwynUsesGameSettings final : public QwynSingleton<QwynUsesGameSettings> {
public:
    enum class SwitchType : std::int32_t { Toggle, Slider };

    static void Describe(Fields<QwynUsesGameSettings>& fields);
    static void SubsystemRegistration();

    void InitSetup();

    bool isCreateUiMenu = false;
    /// Empty until the singleton has started, and for good when the resource is missing.
    Ref<QwynUserGameSettingsSo> gameSettingsSo;

private:
    void OnStart() override;
};

}  // namespace Qwyn
