#pragma once

#include "boot/game_core.h"
#include "core/singleton.h"

namespace Qwyn {

/// Base of a component that works with the singleton `T` and may be enabled before boot has finished. Its two hooks
/// wait for the boot, and run at once when there is nothing to wait for.
///
/// Each enabling has its own wait, so a component that is switched off and on again between two looks gets
/// `QwynOnEnable` twice.
template <class T>
class QwynBehaviourWithWait : public Component {
protected:
    QwynBehaviourWithWait() = default;

    /// Once all systems are loaded and the singleton exists.
    virtual void QwynOnEnable() = 0;
    /// Once all systems are loaded; skipped when the singleton does not exist then.
    virtual void QwynOnDisable() = 0;

    bool ComponentDisabled = false;

private:
    static constexpr double kMillisecondsBetweenLooks = 5;

    void OnActivate() final { EnableWhenReady(); }
    void OnDeactivate() final { DisableWhenReady(); }

    Task EnableWhenReady() {
        ComponentDisabled = false;
        while (!IsCoreLoaded() || !QwynSingleton<T>::HasInstance()) {
            co_await Milliseconds(kMillisecondsBetweenLooks);
            if (IsDisabled()) co_return;
        }
        if (!IsDisabled()) QwynOnEnable();
    }

    Task DisableWhenReady() {
        ComponentDisabled = true;
        while (!IsCoreLoaded()) {
            co_await Milliseconds(kMillisecondsBetweenLooks);
            if (!ComponentDisabled) co_return;
        }
        if (QwynSingleton<T>::HasInstance()) QwynOnDisable();
    }

    bool IsDisabled() const { return ComponentDisabled || !Enabled(); }
    static bool IsCoreLoaded() { return QwynGameCore::State() == QwynGameCore::CoreState::LoadedAllSystems; }
};

}  // namespace Qwyn
