/*
 * Plays clips through OpenAL: one global device owns a fixed pool of sources, and a sounding Voice
 * borrows one of them by its index. The device comes either from a background thread, by way of
 * `opening` and then Poll or Close, or at once from OpenRecorder. The thread never touches
 * `device` itself; whoever calls Poll or Close moves the finished result there. While `device` is
 * null, voices do nothing.
 */
#include "platform/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <future>

#include "platform/audio/audio_clip.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

constexpr std::size_t kChannelCount = 48;
constexpr float kHardPanAngle = kPi / 3;

/// An open device with its channels and the clips that it has played.
class Device {
public:
    struct Channel {
        ALint State() const {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            return state;
        }

        ALuint source = 0;
        // Set while a Voice owns the channel. After RingOut it is false although the source may
        // still be sounding.
        bool isHeld = false;
    };

    /// Takes over `handle`. Null when it is null itself, or cannot mix.
    static std::unique_ptr<Device> Open(ALCdevice* handle, const ALCint* attributes) {
        if (!handle) return nullptr;
        auto device = std::make_unique<Device>();
        // The device owns the handle from here on, so returning null below also closes it, through
        // the destructor.
        device->_handle = handle;
        device->_context = alcCreateContext(handle, attributes);
        // OpenAL's current context belongs to the whole process, so setting it on the opening
        // thread also serves later calls from other threads.
        if (!device->_context || !alcMakeContextCurrent(device->_context)) return nullptr;

        // AudioSource has already worked the distance into the gain, so OpenAL must not fade by it
        // again.
        alDistanceModel(AL_NONE);
        for (Channel& channel : device->channels) alGenSources(1, &channel.source);
        return device;
    }

    // The order matters: a buffer cannot be deleted while a source uses it, a context should not
    // be current when it is destroyed, and the device can close only after its context is gone.
    ~Device() {
        if (_context) {
            for (const Channel& channel : channels) alDeleteSources(1, &channel.source);
            for (const Buffer& buffer : _buffers) alDeleteBuffers(1, &buffer.name);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(_context);
        }
        alcCloseDevice(_handle);
    }

    ALCdevice* Handle() const { return _handle; }

    std::optional<std::size_t> HoldFreeChannel() {
        for (std::size_t index = 0; index < channels.size(); ++index) {
            // Both tests are needed: a held channel may be silent for the moment, and a released
            // one may still be ringing out.
            if (channels[index].isHeld || channels[index].State() == AL_PLAYING) continue;
            channels[index].isHeld = true;
            return index;
        }
        return std::nullopt;
    }

    /// A clip is synthesised when it is first heard, and kept until the device closes.
    ALuint BufferOf(AudioClip& clip) {
        const auto known = std::ranges::find(_buffers, Ref(clip), &Buffer::clip);
        if (known != _buffers.end()) return known->name;

        const std::vector<float> samples = clip.Synthesise();
        Buffer& buffer = _buffers.emplace_back(Buffer{clip});
        alGenBuffers(1, &buffer.name);
        // The clip has to be mono, because OpenAL places only mono buffers in space and panning is
        // done by position. The size is in bytes.
        alBufferData(buffer.name, AL_FORMAT_MONO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), AudioClip::kSampleRate);
        return buffer.name;
    }

    std::array<Channel, kChannelCount> channels;

private:
    struct Buffer {
        Ref<AudioClip> clip;
        ALuint name = 0;
    };

    ALCdevice* _handle = nullptr;
    ALCcontext* _context = nullptr;
    std::vector<Buffer> _buffers;
};

// Valid only from OpenInBackground until Poll or Close takes the result.
std::future<std::unique_ptr<Device>> opening;
std::unique_ptr<Device> device;

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// Left alone, OpenAL and ALSA write a screenful about a missing device. Who sets ALSOFT_LOGLEVEL still gets it.
void SilenceDiagnostics() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);

    // ALSA is optional, so it is not linked. It stays loaded, or it would forget the handler.
    void* const alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    const auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&IgnoreAlsaError);
}

}  // namespace

void AudioOutput::OpenInBackground() {
    // Comes before the thread starts, so that the log level and the handler are in place when the
    // device opens.
    SilenceDiagnostics();
    opening = std::async(std::launch::async, [] {
        const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
        return Device::Open(alcOpenDevice(nullptr), attributes);
    });
}

void AudioOutput::OpenRecorder() {
    // Matches what Record reads: two floats, left and right, fill one Vec2, at the rate of the
    // clips.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 AudioClip::kSampleRate,
                                 0};
    device = Device::Open(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
}

// Waits for an opening that is still under way, so that its device is closed here too.
void AudioOutput::Close() {
    if (opening.valid()) device = opening.get();
    device.reset();
}

void AudioOutput::Poll() {
    // A wait of zero seconds only asks whether the thread is done, so no frame blocks here. Once
    // `get` has run, the future is invalid and later calls return at the first test.
    if (!opening.valid() || opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    device = opening.get();
    if (!device) EngineLog::Info("There is no sound device; playing on in silence.");
}

void AudioOutput::SetPaused(bool paused) {
    if (!device) return;
    for (const Device::Channel& channel : device->channels) {
        if (paused) alSourcePause(channel.source);
        // Pausing leaves a source alone unless it is playing, but playing would restart one that
        // has stopped, hence the test.
        if (!paused && channel.State() == AL_PAUSED) alSourcePlay(channel.source);
    }
}

std::vector<Vec2> AudioOutput::Record(double seconds) {
    if (!device) throw std::logic_error("The recorder is not open.");
    std::vector<Vec2> samples(Saturate<std::size_t>(std::round(seconds * AudioClip::kSampleRate)));
    // Needs the device from OpenRecorder, since only a loopback device renders on request. Each
    // call moves the mix on by this many frames.
    alcRenderSamplesSOFT(device->Handle(), samples.data(), static_cast<ALCsizei>(samples.size()));
    return samples;
}

Voice& Voice::operator=(Voice&& other) noexcept {
    // Gives back this voice's own channel before taking the other's. The exchange empties `other`,
    // whose destructor would otherwise stop the channel that was just handed over.
    Stop();
    _channel = std::exchange(other._channel, std::nullopt);
    return *this;
}

void Voice::Sound(AudioClip& clip, float position, const Settings& settings) {
    // A source paused while ringing out is not AL_PLAYING and would pass for free, so no channel
    // is taken during a pause.
    if (!device || Application::IsPaused()) return;
    const bool starts = !_channel;
    if (starts) _channel = device->HoldFreeChannel();
    // With all channels busy the voice stays silent, and the next call tries again from the
    // position reached by then.
    if (!_channel) return;

    const ALuint source = device->channels[*_channel].source;
    const float angle = settings.pan * kHardPanAngle;
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcef(source, AL_PITCH, settings.pitch);
    // On a unit circle round OpenAL's default listener, who looks along -z: pan 0 is (0, 0, -1),
    // and pan 1 is about (0.87, 0, -0.5), 60 degrees to the right.
    alSource3f(source, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
    alSourcei(source, AL_LOOPING, settings.loop);
    if (!starts) return;

    // OpenAL refuses a new buffer on a source that is playing or paused, so clip and position
    // count only at the start.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(device->BufferOf(clip)));
    alSourcef(source, AL_SEC_OFFSET, position);
    alSourcePlay(source);
}

void Voice::RingOut() {
    if (device && _channel) {
        // A looping source would never reach its end, and HoldFreeChannel would pass it over for
        // good.
        alSourcei(device->channels[*_channel].source, AL_LOOPING, AL_FALSE);
        device->channels[*_channel].isHeld = false;
    }
    _channel.reset();
}

void Voice::Stop() {
    // Once the source has stopped, RingOut merely returns the channel. A voice that outlives the
    // device touches nothing.
    if (device && _channel) alSourceStop(device->channels[*_channel].source);
    RingOut();
}

}  // namespace Qwyn
