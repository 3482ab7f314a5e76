#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Qwyn {

template <class Owner>
class Fields;

/// Notes on a grid of equal steps, written as one text: "C5 E5 - C4+G4" is two notes, a rest and a chord. A note is a
/// letter, an optional "#" or "b", and an octave; A4 is 440 Hz.
struct Score {
    struct Note {
        std::int32_t step = 0;
        double hertz = 0;
    };

    std::vector<Note> notes;
};

/// One instrument playing a score. Every note is struck and dies away, like that of a bell or a plucked string.
class Melody {
public:
    static void Describe(Fields<Melody>& fields);

    /// With `wraps`, what rings past the last sample goes on at the first.
    void AddTo(std::span<float> samples, std::int32_t sampleRate, bool wraps) const;
    /// The seconds of all its sine waves, end to end: a measure of what `AddTo` costs.
    double RingingTime() const;

private:
    /// One sine wave of the instrument's timbre.
    struct Overtone {
        static void Describe(Fields<Overtone>& fields);

        float ratio = 1;  ///< To the note's frequency.
        float level = 1;
        float ring = 0.5f;  ///< Seconds until it is no longer heard.
    };

    Score _score;
    float _step = 0.25f;  ///< In seconds, like `_attack`.
    float _attack = 0.003f;
    float _volume = 0.3f;
    std::vector<Overtone> _overtones{Overtone()};
};

}  // namespace Qwyn
