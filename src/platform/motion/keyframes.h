#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/json.h"
#include "platform/runtime/math.h"

namespace Qwyn {

/// How the tracks of one state are timed.
struct ClipTiming {
    float length = 1;
    bool loop = false;
};

/// A value that moves smoothly over time. It holds its first and its last key, and never swings beyond a key.
class Keyframes {
public:
    /// Reads one held value, a list that is spread over the clip, or a record by seconds.
    /// Each value has `lanes` numbers, or one for all of them.
    Keyframes(const Json& json, std::int32_t lanes, ClipTiming clip);

    Vec4 At(float time) const;

private:
    struct Key {
        float time = 0;
        Vec4 value;
        Vec4 slope;
    };

    void ReadKeys(const Json& json, std::int32_t lanes, float length);
    void Smooth(bool loop);

    std::vector<Key> _keys;
};

}  // namespace Qwyn
