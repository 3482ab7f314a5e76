#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/math.h"

namespace Qwyn {

class AudioClip;

/// The sound device. Until it is open, and when there is none, voices stay silent.
class AudioOutput {
public:
    /// Opens the default device on another thread, because a sound server may take long to answer.
    static void OpenInBackground();
    /// Opens a device that only mixes when `Record` asks it to.
    static void OpenRecorder();
    static void Close();

    /// Takes over a device that has opened meanwhile, or logs once that there is none.
    static void Poll();
    static void SetPaused(bool paused);

    /// The next stretch of the recorder's mix: x is the left sample and y the right.
    static std::vector<Vec2> Record(double seconds);
};

/// One clip sounding on one of the device's channels. It falls silent when it is destroyed or assigned to.
class Voice {
public:
    struct Settings {
        float gain = 1;
        float pitch = 1;
        float pan = 0;
        bool loop = false;
    };

    Voice() = default;
    Voice(Voice&& other) noexcept : _channel(std::exchange(other._channel, std::nullopt)) {}
    Voice& operator=(Voice&& other) noexcept;
    ~Voice() { Stop(); }

    /// Applies the settings. A silent voice first starts `position` seconds into the clip, if a channel is free.
    void Sound(AudioClip& clip, float position, const Settings& settings);
    /// Gives up the channel, but lets the device, which lags a little, play the clip to its end.
    void RingOut();

private:
    void Stop();

    std::optional<std::size_t> _channel;
};

}  // namespace Qwyn
