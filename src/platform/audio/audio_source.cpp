/*
 * Moves clips and one-shots along by unscaled time and makes their voices follow. UpdateAll finds
 * the listener once per frame, then each source in the roster works out gain, pitch and pan and
 * hands them to Advance. The position is counted here rather than read from the device, so
 * playback ends on time even in silence.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_listener.h"
#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "platform/runtime/roster.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

constexpr float kLowestPitch = 0.05f;
constexpr float kHighestPitch = 4;
constexpr float kFullVolumeDistance = 1;

Roster<AudioSource> sources;

}  // namespace

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::_clip).Optional();
    fields.Add("group", &AudioSource::_group).Optional();
    fields.Add("volume", &AudioSource::_volume).Range(0, 1);
    fields.Add("pitch", &AudioSource::_pitch).Range(kLowestPitch, kHighestPitch);
    fields.Add("pan", &AudioSource::_pan).Range(-1, 1);
    fields.Add("spatialBlend", &AudioSource::_spatialBlend).Range(0, 1);
    fields.Add("loop", &AudioSource::_loop);
    fields.Add("mute", &AudioSource::_mute);
    fields.Add("playOnActivate", &AudioSource::_playOnActivate);
}

void AudioSource::Play() {
    if (!IsActive() || !_clip) return;
    // A paused playback simply goes on. Otherwise a new one replaces the old, whose voice falls
    // silent as it is assigned to.
    if (!std::exchange(_isPaused, false)) _playback = Playback{_clip};
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip) {
    if (IsActive() && clip) _oneShots.push_back({clip});
}

void AudioSource::Stop() {
    SetClip(_clip);
    _oneShots.clear();
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    _clip = clip;
    _playback.reset();
    _isPaused = false;
}

void AudioSource::SetPitch(float pitch) {
    // Written so that NaN, for which the comparison is false, also ends up at the lowest pitch.
    _pitch = pitch > kLowestPitch ? std::min(pitch, kHighestPitch) : kLowestPitch;
}

void AudioSource::UpdateAll() {
    const Placement ears = AudioListener::Ears();
    sources.ForEach([&ears](AudioSource& source) { source.Update(ears); });
}

void AudioSource::OnActivate() {
    sources.Add(*this);
    _master = Resources::Load<AudioMixerGroup>(AudioMixerGroup::kMaster);
    if (_playOnActivate) Play();
}

void AudioSource::OnDeactivate() {
    sources.Remove(*this);
    Stop();
}

void AudioSource::Update(const Placement& ears) {
    if (!_playback && _oneShots.empty()) return;

    Voice::Settings settings = HeardFrom(ears);
    // `settings.loop` is still false here, so one-shots end even on a looping source.
    for (Playback& shot : _oneShots) {
        if (!Advance(shot, settings)) shot.clip = nullptr;
    }
    std::erase_if(_oneShots, [](const Playback& shot) { return !shot.clip; });

    settings.loop = _loop;
    if (_isPaused) {
        // There is a playback whenever `_isPaused` is set. Dropping the voice frees its channel,
        // while the position stays for Play to resume from.
        _playback->voice = Voice();
    } else if (_playback && !Advance(*_playback, settings)) {
        _playback.reset();
    }
}

Voice::Settings AudioSource::HeardFrom(const Placement& ears) const {
    float gain = _mute ? 0 : _volume;
    // A source put directly into the master group must not be scaled twice: a volume of 0.5 would
    // become 0.25.
    if (_group && _group != _master) gain *= _group->Gain();
    if (_master) gain *= _master->Gain();

    // In the listener's own frame, so that x of the direction serves as the pan.
    const Vec3 offset = ears.Unapply(Pose().Position());
    // Full up to a distance of 1, then falling as its inverse: 0.25 at a distance of 4.
    const float nearness = Clamp01(kFullVolumeDistance / glm::length(offset));
    return {.gain = gain * Lerp(1.0f, nearness, _spatialBlend),
            .pitch = _pitch,
            .pan = Lerp(_pan, Normalized(offset).x, _spatialBlend)};
}

bool AudioSource::Advance(Playback& playback, const Voice::Settings& settings) {
    if (!playback.clip) return false;
    // The first call only begins the playback, so the frame time before it does not count.
    if (std::exchange(playback.hasBegun, true)) playback.position += Time::UnscaledDelta() * settings.pitch;

    const float length = playback.clip->Length();
    if (playback.position >= length && !settings.loop) {
        playback.voice.RingOut();
        return false;
    }
    // Keeps what a loop overshoots: at 2.1 seconds into a clip of 2 it goes on at 0.1.
    playback.position = std::fmod(playback.position, length);
    playback.voice.Sound(*playback.clip, playback.position, settings);
    return true;
}

}  // namespace Qwyn
