#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/motion/animated_property.h"
#include "platform/motion/keyframes.h"
#include "platform/runtime/asset.h"

namespace Qwyn {

struct AnimatorState {
    struct Track {
        std::size_t channel = 0;
        std::optional<std::int32_t> lane;  ///< None for the whole value.
        Keyframes keys;
    };

    /// `rest` with the lanes that this state animates replaced.
    Vec4 Evaluate(std::size_t channel, Vec4 rest, float time) const;

    std::string name;
    ClipTiming clip;
    float speed = 1;
    std::vector<Track> tracks;
};

/// The states, and the channels: every property that any of them animates.
struct AnimatorStates {
    std::vector<AnimatorState> all;
    std::vector<PropertyAddress> channels;
};

/// A state as a transition names it.
struct StateName {
    std::optional<Json> written;
    std::size_t index = 0;
};

struct AnimatorTransition {
    static void Describe(Fields<AnimatorTransition>& fields);

    /// One without a condition is taken at the end of the clip.
    bool WaitsForEnd() const { return ifFlag.empty() && unlessFlag.empty() && trigger.empty(); }

    StateName from;  ///< Any state, when it is not written.
    StateName to;
    std::string ifFlag;
    std::string unlessFlag;
    std::string trigger;
    float fade = 0.12f;
};

/// States, each with a keyframed clip, and the transitions between them. docs/motion.md shows how one is written.
class AnimatorController final : public Asset {
public:
    static constexpr std::string_view kFolder = "animations";

    static void Describe(Fields<AnimatorController>& fields);
    void OnLoaded() override;

    /// Never empty; an animator starts in the first.
    const std::vector<AnimatorState>& States() const { return _states.all; }
    const std::vector<PropertyAddress>& Channels() const { return _states.channels; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }

private:
    void Resolve(StateName& name) const;

    AnimatorStates _states;
    std::vector<AnimatorTransition> _transitions;
};

}  // namespace Qwyn
