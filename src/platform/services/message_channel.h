#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/runtime/event.h"

namespace Qwyn {

struct SfxRequest {
    Ref<AudioClip> clipToPlay;
    Ref<AudioMixerGroup> audioGroup;
    float volume = 1;
    float pitch = 1;
};

/// The game's own pause, such as that of a menu. The application goes on running.
enum class PauseNotification : std::int32_t { Pause, Unpause };

/// Messages between senders and receivers that do not know each other. Each is delivered inside the call that raises
/// it.
struct MessageChannel {
    static inline Event<SfxRequest> SfxRequests;
    /// By name, such as "inventoryOpens".
    static inline Event<std::string> GameEvents;
    static inline Event<PauseNotification> PauseNotifications;
};

}  // namespace Qwyn
