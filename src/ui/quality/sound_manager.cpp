/*
 * Plays one music source and separate sources for effects, and keeps the two on/off switches in a
 * small record file. Effects come from direct calls or from the message channel, and both ways
 * lead to the long `PlaySound`, which sets up a source, plays it and settles how it will end.
 * Looping effects are tracked in `_loopingSounds`, the list that muting and stopping work on,
 * while one-shots get a delayed destroy instead. Activation subscribes to the channel, loads the
 * switches and empties the list.
 */
#include "ui/quality/sound_manager.h"

#include "boot/loader.h"
#include "platform/content/fields.h"
#include "platform/storage/record_file.h"

namespace Qwyn {
namespace {

// Each source gets an object of its own, so destroying that object ends one sound and leaves the
// others alone.
AudioSource& CreateTempAudio() { return SceneObject::Create("TempAudio").Add<AudioSource>(); }

}  // namespace

void SoundSettings::Describe(Fields<SoundSettings>& fields) {
    fields.Add("MusicOn", &SoundSettings::MusicOn);
    fields.Add("SfxOn", &SoundSettings::SfxOn);
}

void SoundManager::Describe(Fields<SoundManager>& fields) {
    fields.Add("Settings", &SoundManager::Settings);
    fields.Add("MusicVolume", &SoundManager::MusicVolume).Range(0, 1);
    fields.Add("SfxVolume", &SoundManager::SfxVolume).Range(0, 1);
    fields.Add("MuteSfxOnPause", &SoundManager::MuteSfxOnPause);
    // This name leads to a wrapper that leaves `loop` at its default of true, so music started
    // from content repeats.
    fields.Operation("PlayBackgroundMusic", &SoundManager::PlayLoopingMusic);
    fields.Operation("PlaySound", &SoundManager::PlaySoundHere);
    fields.Operation("StopLoopingSound", &SoundManager::StopLoopingSound);
    fields.Operation("StopAllLoopingSounds", &SoundManager::StopAllLoopingSounds);
    fields.Operation("SetMusic", &SoundManager::SetMusic);
    fields.Operation("MusicOn", &SoundManager::MusicOn);
    fields.Operation("MusicOff", &SoundManager::MusicOff);
    fields.Operation("SfxOn", &SoundManager::SfxOn);
    fields.Operation("SfxOff", &SoundManager::SfxOff);
    fields.Operation("UnmuteBackgroundMusic", &SoundManager::UnmuteBackgroundMusic);
    fields.Operation("MuteBackgroundMusic", &SoundManager::MuteBackgroundMusic);
    fields.Operation("PauseBackgroundMusic", &SoundManager::PauseBackgroundMusic);
    fields.Operation("ResumeBackgroundMusic", &SoundManager::ResumeBackgroundMusic);
    fields.Operation("StopBackgroundMusic", &SoundManager::StopBackgroundMusic);
}

void SoundManager::SubsystemRegistration() {
    // This only queues the work: the singleton is created when the queued function runs, not at
    // registration.
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add([] {
        InstantiateSingleton(true);
        EngineLog::Info("Sound Manager Init");
    });
}

void SoundManager::PlayBackgroundMusic(Ref<AudioClip> musicAudioSource, bool loop) {
    // The switch is checked only when there is no source yet. If one exists, its clip is replaced
    // even with the music off, and nothing here clears its mute, so the new clip stays silent
    // until the music is unmuted.
    if (!_backgroundMusic) {
        if (!Settings.MusicOn) return;
        _backgroundMusic = CreateTempAudio();
    }
    _backgroundMusic->SetClip(musicAudioSource);
    _backgroundMusic->SetVolume(MusicVolume);
    _backgroundMusic->SetLoop(loop);
    _backgroundMusic->Play();
}

Ref<AudioSource> SoundManager::PlaySound(Ref<AudioClip> sfx, Vec3 location, bool loop) {
    // The qualified name bypasses virtual dispatch, so a subclass that overrides the long form
    // does not see calls made through this short one.
    return SoundManager::PlaySound(sfx, location, /*pitch=*/1, /*pan=*/0, /*spatialBlend=*/0, /*volumeMultiplier=*/1,
                                   loop);
}

Ref<AudioSource> SoundManager::PlaySound(Ref<AudioClip> sfx, Vec3 location, float pitch, float pan, float spatialBlend,
                                         float volumeMultiplier, bool loop, Ref<AudioSource> reuseSource,
                                         Ref<AudioMixerGroup> audioGroup) {
    // Tested before anything is created or changed, so a refused call leaves no object behind and
    // a passed `reuseSource` keeps its state. Callers must expect an empty result.
    if (!Settings.SfxOn || !sfx) return {};

    AudioSource& source = reuseSource ? *reuseSource : CreateTempAudio();
    source.Pose().SetPosition(location);
    source.SetClip(sfx);
    source.SetPitch(pitch);
    source.SetSpatialBlend(spatialBlend);
    source.SetPan(pan);
    // The caller's factor scales the general volume: `SfxVolume` 0.5 with a multiplier of 0.5
    // plays at 0.25.
    source.SetVolume(SfxVolume * volumeMultiplier);
    source.SetLoop(loop);
    // Without a group the source is left as it is, so a reused one keeps the group it had.
    if (audioGroup) source.SetGroup(audioGroup);
    source.Play();

    // A reused source is listed once, and only while it loops.
    std::erase_if(_loopingSounds,
                  [&source](const Ref<AudioSource>& entry) { return !entry || entry.Get() == &source; });
    // A new loop lives until it is stopped, and a new one-shot is destroyed after its clip. A
    // reused one-shot gets neither, as its object belongs to the caller. The pass above has also
    // dropped empty entries, so the list does not fill up with sounds that are gone.
    if (loop) {
        _loopingSounds.emplace_back(source);
    } else if (!reuseSource) {
        Destroy(source.Object(), sfx->Length());
    }
    return source;
}

void SoundManager::StopLoopingSound(Ref<AudioSource> source) {
    if (!source) return;
    // The entry goes before the object does, so the list keeps no handle to a destroyed source.
    // `source` is a copy and stays usable after the erase.
    std::erase(_loopingSounds, source);
    Destroy(source->Object());
}

void SoundManager::StopAllLoopingSounds() {
    for (const Ref<AudioSource>& source : _loopingSounds) {
        // The objects and their entries are kept, so a handle that a caller holds can still go to
        // `StopLoopingSound`.
        if (source) source->Stop();
    }
}

void SoundManager::SetMusic(bool status) {
    // The switch is set first because `SaveSoundSettings` writes whatever `Settings` holds. Music
    // is muted rather than stopped, so switching it on again needs no clip.
    Settings.MusicOn = status;
    if (status) {
        UnmuteBackgroundMusic();
    } else {
        MuteBackgroundMusic();
    }
    SaveSoundSettings();
}

void SoundManager::UnmuteBackgroundMusic() {
    if (_backgroundMusic) _backgroundMusic->SetMute(false);
}

void SoundManager::MuteBackgroundMusic() {
    if (_backgroundMusic) _backgroundMusic->SetMute(true);
}

void SoundManager::PauseBackgroundMusic() {
    if (_backgroundMusic) _backgroundMusic->Pause();
}

void SoundManager::ResumeBackgroundMusic() {
    // Neither the switch nor the mute is touched, so music that was muted before the pause is
    // still muted after it.
    if (_backgroundMusic) _backgroundMusic->Play();
}

void SoundManager::StopBackgroundMusic() {
    // The member is cleared before the stop, so the next `PlayBackgroundMusic` makes a new source
    // and checks the music switch again.
    if (_backgroundMusic) std::exchange(_backgroundMusic, nullptr)->Stop();
}

void SoundManager::SetSfx(bool status) {
    Settings.SfxOn = status;
    SaveSoundSettings();
}

void SoundManager::SaveSoundSettings() {
    // Both keys are written each time, as loading ignores a record that lacks either.
    RecordFile(_saveFolderName, _saveFileName).Save({{"MusicOn", Settings.MusicOn}, {"SfxOn", Settings.SfxOn}});
}

void SoundManager::LoadSoundSettings() {
    const std::optional<RecordFile::Record> record = RecordFile(_saveFolderName, _saveFileName).Load();
    // A missing file or an incomplete record leaves `Settings` untouched. A record with just
    // "MusicOn" set to false therefore does not turn the music off.
    if (record && record->contains("MusicOn") && record->contains("SfxOn")) {
        Settings = {.MusicOn = record->at("MusicOn"), .SfxOn = record->at("SfxOn")};
    }
}

void SoundManager::ResetSoundSettings() { RecordFile(_saveFolderName, _saveFileName).Delete(); }

void SoundManager::OnSfxRequest(const SfxRequest& request) {
    // A request carries no position, so the sound is placed at the manager's own. An empty clip is
    // turned away by `PlaySound`.
    PlaySound(request.clipToPlay, Pose().Position(), request.pitch, /*pan=*/0, /*spatialBlend=*/0, request.volume,
              /*loop=*/false, /*reuseSource=*/{}, request.audioGroup);
}

void SoundManager::OnGameEvent(const std::string& name) {
    if (!MuteSfxOnPause) return;
    // Muting works through the list of loops, so one-shots that already play are heard to their
    // end.
    if (name == "inventoryOpens") MuteAllSfx();
    if (name == "inventoryCloses") UnmuteAllSfx();
}

void SoundManager::OnPauseNotification(PauseNotification notification) {
    if (!MuteSfxOnPause) return;
    if (notification == PauseNotification::Pause) MuteAllSfx();
    if (notification == PauseNotification::Unpause) UnmuteAllSfx();
}

void SoundManager::OnActivate() {
    MessageChannel::SfxRequests.Subscribe(this, &SoundManager::OnSfxRequest);
    MessageChannel::GameEvents.Subscribe(this, &SoundManager::OnGameEvent);
    MessageChannel::PauseNotifications.Subscribe(this, &SoundManager::OnPauseNotification);
    LoadSoundSettings();
    _loopingSounds.clear();
}

void SoundManager::OnDeactivate() {
    if (!HasInstance()) return;
    MessageChannel::SfxRequests.Unsubscribe(this);
    MessageChannel::GameEvents.Unsubscribe(this);
    MessageChannel::PauseNotifications.Unsubscribe(this);
}

void SoundManager::SetLoopsMuted(bool muted) {
    for (const Ref<AudioSource>& source : _loopingSounds) {
        // An entry can be empty when its object is gone, and it stays listed until a later
        // `PlaySound` removes it.
        if (source) source->SetMute(muted);
    }
}

}  // namespace Qwyn
