#pragma once

#include <cstdint>

#include "platform/content/bindable_event.h"
#include "platform/runtime/errors.h"

/// `CatScene` is the cut scene between the end zone and the end of the track.
enum class GameState : std::int32_t { Disable, Load, LoadLevel, Lobby, Game, CatScene, Win, Lose };

using ChangeGameState = Qwyn::BindableEvent<GameState>;

/// Throws for a value outside the enumeration.
inline void CheckRange(GameState state) {
    if (state < GameState::Disable || state > GameState::Lose) throw Qwyn::ArgumentOutOfRange("state", state);
}
