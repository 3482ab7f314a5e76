#pragma once

#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_output.h"
#include "platform/runtime/component.h"

namespace Qwyn {

/// Plays clips while it is active. Playback follows real time and stands still while the application is paused; it
/// runs the same with and without a sound device.
class AudioSource final : public Component {
public:
    static void Describe(Fields<AudioSource>& fields);

    /// Starts the clip from its beginning, or lets it go on after `Pause`. Without a clip nothing happens.
    void Play();
    /// Plays a clip once, on top of whatever the source plays already.
    void PlayOneShot(Ref<AudioClip> clip);
    /// Holds the clip where it is.
    void Pause() { _isPaused = _playback.has_value(); }
    /// Ends the clip and all one-shots.
    void Stop();

    /// Whether the clip or a one-shot is running, heard or not.
    bool IsPlaying() const { return (_playback && !_isPaused) || !_oneShots.empty(); }
    /// Seconds into the clip.
    float Position() const { return _playback ? _playback->position : 0; }

    Ref<AudioClip> Clip() const { return _clip; }
    /// Ends the clip that was playing, even if it is the same.
    void SetClip(Ref<AudioClip> clip);
    Ref<AudioMixerGroup> Group() const { return _group; }
    void SetGroup(Ref<AudioMixerGroup> group) { _group = group; }
    /// 0 to 1.
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = Clamp01(volume); }
    /// The speed of playback: 2 is an octave up.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    /// -1 is left, 1 is right.
    float Pan() const { return _pan; }
    void SetPan(float pan) { _pan = Lerp(-1.0f, 1.0f, (pan + 1) / 2); }
    /// At 0 the object's place does not matter; at 1 the sound comes from there and fades with the distance.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend) { _spatialBlend = Clamp01(blend); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

    /// The audio phase of a frame.
    static void UpdateAll();

private:
    struct Playback {
        Ref<AudioClip> clip;
        float position = 0;
        bool hasBegun = false;
        Voice voice;
    };

    void OnActivate() override;
    void OnDeactivate() override;

    void Update(const Placement& ears);
    Voice::Settings HeardFrom(const Placement& ears) const;
    /// False once the playback has ended.
    static bool Advance(Playback& playback, const Voice::Settings& settings);

    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _group;
    float _volume = 1;
    float _pitch = 1;
    float _pan = 0;
    float _spatialBlend = 0;
    bool _loop = false;
    bool _mute = false;
    bool _playOnActivate = false;

    Ref<AudioMixerGroup> _master;
    std::optional<Playback> _playback;
    bool _isPaused = false;
    std::vector<Playback> _oneShots;
};

}  // namespace Qwyn
