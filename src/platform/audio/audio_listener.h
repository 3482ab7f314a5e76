#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/roster.h"

namespace Qwyn {

/// Where spatial sounds are heard from. The one that was activated last counts; without any, the world's origin does.
class AudioListener final : public Component {
public:
    static Placement Ears() {
        const AudioListener* const listener = _active.Newest();
        const Placement ears = listener ? listener->Pose().World() : Placement();
        return {ears.position, ears.rotation};
    }

private:
    void OnActivate() override { _active.Add(*this); }
    void OnDeactivate() override { _active.Remove(*this); }

    static inline Roster<AudioListener> _active;
};

}  // namespace Qwyn
