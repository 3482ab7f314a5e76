/*
 * Exposes a group's volume, kept within 0 to 1, and its audible switch by name.
 */
#include "platform/audio/audio_mixer_group.h"

#include "platform/content/fields.h"

namespace Qwyn {

void AudioMixerGroup::Describe(Fields<AudioMixerGroup>& fields) {
    fields.Add("volume", &AudioMixerGroup::_volume).Range(0, 1);
    fields.Operation("SetAudible", &AudioMixerGroup::SetAudible);
}

}  // namespace Qwyn
