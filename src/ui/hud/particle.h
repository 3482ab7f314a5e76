#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {

/// An effect that switches its object off four seconds after each showing.
class QwynParticleUi : public Component {
private:
    void OnActivate() override { StartRoutine(HideLater()); }

    Routine HideLater();
};

}  // namespace Qwyn
