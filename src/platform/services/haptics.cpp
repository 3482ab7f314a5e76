/*
 * Plays short vibration patterns on a phone's own actuator through SDL. The first `Play` looks for
 * the actuator; each pattern then runs as a coroutine, pulse by pulse. A shared pattern number
 * lets a newer pattern, or switching haptics off, end the one that is running.
 */
#include "platform/services/haptics.h"

#include <SDL.h>

#include "platform/content/fields.h"
#include "platform/runtime/application.h"
#include "platform/runtime/task.h"

namespace Qwyn {
namespace {

struct Pulse {
    float strength;
    std::uint32_t milliseconds;
};

constexpr Pulse kLightImpact[] = {{0.3f, 20}};
constexpr Pulse kFailure[] = {{0.6f, 40}, {0.6f, 40}, {1, 60}, {0.3f, 40}};
// Added to the length of a pulse to time the next one: a pulse of 20 ms is followed after 60 ms.
constexpr std::uint32_t kGapMilliseconds = 40;

bool isEnabled = true;
bool hasSearched = false;
SDL_Haptic* actuator = nullptr;
std::uint32_t currentPattern = 0;

/// Only a phone has an actuator of its own, and lists it last; all other haptic devices are game controllers.
SDL_Haptic* OpenActuator() {
    const std::string_view system = SDL_GetPlatform();
    if (Application::Info.isHeadless || (system != "Android" && system != "iOS")) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;

    // Goes from the last device down, and closes each one that cannot rumble before trying the
    // next.
    for (int index = SDL_NumHaptics() - 1; index >= 0; --index) {
        SDL_Haptic* const candidate = SDL_HapticOpen(index);
        if (candidate && SDL_HapticRumbleInit(candidate) == 0) return candidate;
        if (candidate) SDL_HapticClose(candidate);
    }
    // Undoes the successful start above; when a device is found, `Close` does this instead.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

Task PlayPattern(std::span<const Pulse> pulses) {
    const std::uint32_t pattern = ++currentPattern;
    for (const Pulse& pulse : pulses) {
        // A changed number means that this pattern was replaced or switched off. Checking before
        // each pulse drops the remaining ones, but does not cut short the one already sent.
        if (pattern != currentPattern) break;
        SDL_HapticRumblePlay(actuator, pulse.strength, pulse.milliseconds);
        // Real time keeps the rhythm when game time is slowed or stopped.
        co_await RealSeconds((pulse.milliseconds + kGapMilliseconds) / 1000.0);
    }
}

}  // namespace

void Haptics::Play(HapticKind kind) {
    if (!isEnabled) return;
    // The flag is set whatever the search finds, so a device without an actuator is searched only
    // once.
    if (!std::exchange(hasSearched, true)) actuator = OpenActuator();
    if (actuator) PlayPattern(kind == HapticKind::Failure ? std::span<const Pulse>(kFailure) : kLightImpact);
    // Raised even when there is no actuator, but not while haptics are switched off.
    Played.Raise(kind);
}

void Haptics::SetEnabled(bool enabled) {
    isEnabled = enabled;
    if (!enabled) ++currentPattern;
}

void Haptics::Close() {
    if (!actuator) return;
    // The pointer is cleared as the device is closed, so a second `Close` returns early.
    // `hasSearched` stays true, and a later `Play` does not open the device again.
    SDL_HapticClose(std::exchange(actuator, nullptr));
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void HapticsSwitch::Describe(Fields<HapticsSwitch>& fields) { fields.Operation("SetOn", &HapticsSwitch::SetOn); }

}  // namespace Qwyn
