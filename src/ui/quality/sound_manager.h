#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/audio/audio_source.h"
#include "platform/services/message_channel.h"

namespace Qwyn {

struct SoundSettings {
    static void Describe(Fields<SoundSettings>& fields);

    bool MusicOn = true;
    bool SfxOn = true;
};

/// Plays the background music and sound effects, each on a "TempAudio" object that ends with the active scene, and
/// keeps their two switches in a file of its own. While enabled it also serves the `MessageChannel`.
class SoundManager : public QwynSingleton<SoundManager> {
public:
    static void Describe(Fields<SoundManager>& fields);
    static void SubsystemRegistration();

    /// Replaces the music that plays. With the music off and none in the scene, nothing happens.
    virtual void PlayBackgroundMusic(Ref<AudioClip> musicAudioSource, bool loop = true);
    /// None without a clip or with the effects off. Unless it loops, the object goes after the clip's length.
    virtual Ref<AudioSource> PlaySound(Ref<AudioClip> sfx, Vec3 location, bool loop = false);
    /// Likewise, except that a reused source is never destroyed.
    virtual Ref<AudioSource> PlaySound(Ref<AudioClip> sfx, Vec3 location, float pitch, float pan,
                                       float spatialBlend = 0, float volumeMultiplier = 1, bool loop = false,
                                       Ref<AudioSource> reuseSource = {}, Ref<AudioMixerGroup> audioGroup = {});
    /// Destroys the source's object.
    virtual void StopLoopingSound(Ref<AudioSource> source);
    virtual void StopAllLoopingSounds();

    virtual void SetMusic(bool status);
    virtual void MusicOn() { SetMusic(true); }
    virtual void MusicOff() { SetMusic(false); }
    virtual void SfxOn() { SetSfx(true); }
    virtual void SfxOff() { SetSfx(false); }
    bool IsMusicOn() const { return Settings.MusicOn; }
    bool IsSfxOn() const { return Settings.SfxOn; }

    virtual void UnmuteBackgroundMusic();
    virtual void MuteBackgroundMusic();
    virtual void PauseBackgroundMusic();
    virtual void ResumeBackgroundMusic();
    /// Forgets the source; its silent object stays in the scene.
    virtual void StopBackgroundMusic();
    bool IsBackgroundMusicInScene() const { return static_cast<bool>(_backgroundMusic); }
    bool IsBackgroundMusicPlaying() const { return _backgroundMusic && _backgroundMusic->IsPlaying(); }

    SoundSettings Settings;
    float MusicVolume = 0.3f;
    float SfxVolume = 1;
    bool MuteSfxOnPause = true;  ///< Looping effects are muted while the game is paused or the inventory is open.

protected:
    /// Leaves the effects that already play.
    virtual void SetSfx(bool status);
    virtual void SaveSoundSettings();
    virtual void LoadSoundSettings();
    /// Deletes the file, and leaves `Settings`.
    virtual void ResetSoundSettings();

    virtual void MuteAllSfx() { SetLoopsMuted(true); }
    virtual void UnmuteAllSfx() { SetLoopsMuted(false); }

    virtual void OnSfxRequest(const SfxRequest& request);
    virtual void OnGameEvent(const std::string& name);
    virtual void OnPauseNotification(PauseNotification notification);

    /// In place of the base's hook, so the manager is not counted among the live instances.
    void OnActivate() override;
    void OnDeactivate() override;

private:
    static constexpr std::string_view _saveFolderName = "Quillbrook/";
    static constexpr std::string_view _saveFileName = "sound.settings";

    // What content binds, as a binding passes one argument at most.
    void PlayLoopingMusic(Ref<AudioClip> music) { PlayBackgroundMusic(music); }
    void PlaySoundHere(Ref<AudioClip> sfx) { PlaySound(sfx, Pose().Position()); }

    void SetLoopsMuted(bool muted);

    Ref<AudioSource> _backgroundMusic;
    std::vector<Ref<AudioSource>> _loopingSounds;
};

}  // namespace Qwyn
