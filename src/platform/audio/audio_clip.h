#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/melody.h"
#include "platform/runtime/asset.h"

namespace Qwyn {

/// A mono sound, synthesised from a few melodies that play together.
class AudioClip final : public Asset {
public:
    static constexpr std::string_view kFolder = "sounds";
    static constexpr std::int32_t kSampleRate = 44'100;

    static void Describe(Fields<AudioClip>& fields);

    /// In seconds.
    float Length() const { return _length; }

    /// Computes the samples anew, each from -1 to 1.
    std::vector<float> Synthesise() const;

private:
    void OnLoaded() override;

    float _length = 1;
    bool _isSeamless = false;  ///< What still rings at the end goes on at the beginning, as a loop needs it.
    std::vector<Melody> _melodies;
};

}  // namespace Qwyn
