#pragma once

#include <cstdint>

#include "platform/runtime/asset.h"
#include "platform/runtime/event.h"

namespace Qwyn {

enum class HapticKind : std::int32_t { LightImpact, Failure };

/// Feedback through the device's own actuator. Game controllers are left alone, and without an actuator nothing is
/// felt.
class Haptics {
public:
    /// Replaces the pattern that is still running. Does nothing while haptics are switched off.
    static void Play(HapticKind kind);
    static void SetEnabled(bool enabled);
    static void Close();

    /// Raised for each pattern that gets past the switch, whether or not there is an actuator.
    static inline Event<HapticKind> Played;
};

/// Lets content bind the switch of `Haptics`.
class HapticsSwitch final : public Asset {
public:
    static void Describe(Fields<HapticsSwitch>& fields);

    void SetOn(bool on) { Haptics::SetEnabled(on); }
};

}  // namespace Qwyn
