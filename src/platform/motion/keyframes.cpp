/*
 * Reads keys from JSON, gives them slopes and evaluates a cubic curve between them. The
 * constructor does the reading and smoothing in that order and refuses an empty result, so `At`
 * can count on at least one key.
 */
#include "platform/motion/keyframes.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/content/codec.h"

namespace Qwyn {
namespace {

constexpr float kLeastGap = 1e-5f;

Vec4 ReadValue(const Json& json, std::int32_t lanes) {
    if (json.Is(Json::Kind::Text) && lanes == 4) {
        Color color;
        Detail::ReadPlain(color, json);
        return {color.r, color.g, color.b, color.a};
    }
    const bool isList = json.Is(Json::Kind::List);
    if (isList && std::ssize(json.AsList()) != lanes) json.Fail(fmt::format("expected {} numbers in a key", lanes));
    Vec4 value;
    // A single number fills each lane in use, so 2 for three lanes sets x, y and z to 2.
    for (int lane = 0; lane < lanes; ++lane) Detail::ReadPlain(value[lane], isList ? json.AsList()[lane] : json);
    return lanes == 1 ? Vec4(value.x) : value;
}

float ReadTime(const Json& member, float length) {
    const std::string& text = member.Key();
    // Stays at -1 when the text holds no number or one too large for a float, and so fails the
    // range test. That test is negated as a whole to refuse "nan" too.
    float time = -1;
    const char* const end = std::from_chars(text.data(), text.data() + text.size(), time).ptr;
    if (end != text.data() + text.size() || !(time >= 0 && time <= length)) {
        member.Fail(fmt::format("expected seconds from 0 to the clip's length, {}, as the key", length));
    }
    return time;
}

/// Level where the value turns back, and never so steep that the curve overshoots.
Vec4 SlopeBetween(Vec4 before, Vec4 after) {
    Vec4 slope;
    for (int lane = 0; lane < 4; ++lane) {
        const float product = before[lane] * after[lane];
        // The harmonic mean stays below twice the smaller rise: 1 and 3 give 1.5, while 1 and 100
        // give about 1.98. Lanes that are skipped rely on a `Vec4` that starts at zero.
        if (product > 0) slope[lane] = 2 * product / (before[lane] + after[lane]);
    }
    return slope;
}

}  // namespace

Keyframes::Keyframes(const Json& json, std::int32_t lanes, ClipTiming clip) {
    ReadKeys(json, lanes, clip.length);
    if (_keys.empty()) json.Fail("expected at least one key");
    Smooth(clip.loop);
}

Vec4 Keyframes::At(float time) const {
    // The first key later than `time`, so `gap` below is above zero.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == _keys.end()) return last.value;

    const float gap = next->time - last.time;
    const float t = (time - last.time) / gap;
    // Together with the `SmoothStep` this is a cubic Hermite curve; the lean vanishes at both
    // keys, where the values are met exactly.
    const Vec4 lean = (last.slope * (1 - t) - next->slope * t) * (gap * t * (1 - t));
    return Lerp(last.value, next->value, SmoothStep(0, 1, t)) + lean;
}

void Keyframes::ReadKeys(const Json& json, std::int32_t lanes, float length) {
    if (json.Is(Json::Kind::Record)) {
        for (const Json& member : json.AsRecord()) {
            const float time = ReadTime(member, length);
            if (!_keys.empty() && time < _keys.back().time + kLeastGap) {
                member.Fail("expected the keys in order of time");
            }
            _keys.push_back({time, ReadValue(member, lanes)});
        }
    } else if (json.Is(Json::Kind::List)) {
        // Five items over 2 seconds fall at 0, 0.5, 1, 1.5 and 2, and a single item at 0. A bare
        // [1, 2, 3] is three keys, not one value of three lanes.
        const float gaps = std::max(static_cast<float>(json.AsList().size()) - 1, 1.0f);
        for (const Json& item : json.AsList()) {
            _keys.push_back({static_cast<float>(_keys.size()) / gaps * length, ReadValue(item, lanes)});
        }
    } else {
        _keys.push_back({0, ReadValue(json, lanes)});
    }
}

void Keyframes::Smooth(bool loop) {
    // Two keys keep level slopes, which eases out of one and into the other.
    if (_keys.size() < 3) return;
    const auto rise = [this](std::size_t i) {
        return (_keys[i + 1].value - _keys[i].value) / (_keys[i + 1].time - _keys[i].time);
    };
    for (std::size_t i = 1; i + 1 < _keys.size(); ++i) _keys[i].slope = SlopeBetween(rise(i - 1), rise(i));
    // The last and first key are one moment of a loop, so they share a slope across the seam.
    if (loop) _keys.front().slope = _keys.back().slope = SlopeBetween(rise(_keys.size() - 2), rise(0));
}

}  // namespace Qwyn
