/*
 * Reads an animator controller from JSON into states, tracks and transitions that refer to each
 * other by index. The tracks of all states share one channel list, so a channel index means the
 * same property in every state. Transitions hold on to the JSON of the state names they mention
 * until `OnLoaded` looks these up, and a name that matches no state fails there. `Evaluate` then
 * lays the tracks of one state over a rest value for one channel.
 */
#include "platform/motion/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/content/fields.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

/// Takes a suffix such as ".y" or ".a" off a track's name.
std::optional<std::int32_t> TakeLane(std::string_view& name) {
    // The position modulo 4 is the lane: ".g" at position 5 and ".y" at position 1 both give lane
    // 1. A name without a known suffix is left whole.
    constexpr std::string_view kLanes = "xyzwrgba";
    if (name.size() < 2 || name[name.size() - 2] != '.') return {};
    const std::size_t lane = kLanes.find(name.back());
    if (lane == std::string_view::npos) return {};
    name.remove_suffix(2);
    return static_cast<std::int32_t>(lane % 4);
}

AnimatorState::Track ReadTrack(const Json& json, ClipTiming clip, std::vector<PropertyAddress>& channels) {
    std::string_view name = json.Key();
    const std::optional<std::int32_t> lane = TakeLane(name);
    const auto index =
        static_cast<std::size_t>(std::ranges::find(channels, name, &PropertyAddress::text) - channels.begin());
    // Names are compared without their suffix, so tracks that end in ".x" and ".y" can share a
    // channel.
    if (index == channels.size()) channels.push_back(PropertyAddress::Parse(name, json));

    const PropertyAddress& channel = channels[index];
    // An empty `lane` compares less than any number, so a track of the whole value passes.
    if (lane >= channel.lanes) json.Fail(fmt::format("{} has no such axis", Quoted(name)));
    return {index, lane, Keyframes(json, lane ? 1 : channel.lanes, clip)};
}

float ReadPositive(const Json& json) {
    constexpr double kLeast = 0.001;
    constexpr double kMost = 10'000;
    if (json.AsNumber() < kLeast || json.AsNumber() > kMost) {
        json.Fail(fmt::format("expected a number from {} to {}", kLeast, kMost));
    }
    return static_cast<float>(json.AsNumber());
}

AnimatorState ReadState(const Json& json, std::vector<PropertyAddress>& channels) {
    json.AllowOnly({"length", "loop", "speed", "tracks"});
    // The name is set by its position, so it has to stay the first field of `AnimatorState`.
    AnimatorState state{json.Key()};
    // Length and loop are read ahead of the tracks, whatever their order in the JSON, because the
    // keyframes are timed and smoothed by them.
    if (const Json* length = json.Find("length")) state.clip.length = ReadPositive(*length);
    if (const Json* loop = json.Find("loop")) state.clip.loop = loop->AsFlag();
    if (const Json* speed = json.Find("speed")) state.speed = ReadPositive(*speed);
    if (const Json* tracks = json.Find("tracks")) {
        for (const Json& track : tracks->AsRecord()) state.tracks.push_back(ReadTrack(track, state.clip, channels));
    }
    return state;
}

}  // namespace

template <>
struct Codec<AnimatorStates> : CopiedAsItIs<AnimatorStates> {
    static void Read(AnimatorStates& states, const Json& json, const ReadScope&) {
        for (const Json& state : json.AsRecord()) states.all.push_back(ReadState(state, states.channels));
    }
};

template <>
struct Codec<StateName> : CopiedAsItIs<StateName> {
    static void Read(StateName& name, const Json& json, const ReadScope&) { name.written = json; }
};

Vec4 AnimatorState::Evaluate(std::size_t channel, Vec4 rest, float time) const {
    // Where two tracks write the same lane, the later one wins. With a `rest` of (1, 2, 3, 0), a
    // track of lane 1 that stands at 5 gives (1, 5, 3, 0).
    for (const Track& track : tracks) {
        if (track.channel != channel) continue;
        if (track.lane) {
            rest[*track.lane] = track.keys.At(time).x;
        } else {
            rest = track.keys.At(time);
        }
    }
    return rest;
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& fields) {
    fields.Add("from", &AnimatorTransition::from);
    fields.Add("to", &AnimatorTransition::to).Required();
    fields.Add("if", &AnimatorTransition::ifFlag);
    fields.Add("unless", &AnimatorTransition::unlessFlag);
    fields.Add("on", &AnimatorTransition::trigger);
    fields.Add("fade", &AnimatorTransition::fade).Range(0, 60);
}

void AnimatorController::Describe(Fields<AnimatorController>& fields) {
    // Told in the controller's own file, before what the animators that use it expect of it.
    fields.Add("states", &AnimatorController::_states).Required().Check([](const Json& states) {
        if (states.AsRecord().empty()) states.Fail("expected at least one state");
    });
    fields.Add("transitions", &AnimatorController::_transitions);
}

void AnimatorController::OnLoaded() {
    for (AnimatorTransition& transition : _transitions) {
        Resolve(transition.from);
        Resolve(transition.to);
    }
}

void AnimatorController::Resolve(StateName& name) const {
    // An unwritten name keeps index 0, which is also that of the first state, so `written` has to
    // be tested before `index` means anything.
    if (!name.written) return;
    const auto state = std::ranges::find(States(), name.written->AsText(), &AnimatorState::name);
    if (state == States().end())
        name.written->Fail(fmt::format("there is no state {}", Quoted(name.written->AsText())));
    name.index = static_cast<std::size_t>(state - States().begin());
}

}  // namespace Qwyn
