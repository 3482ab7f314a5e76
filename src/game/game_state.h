#pragma once

#include <cstdint>

#include "platform/content/bindable_event.h"

/// `CatScene` is the cut scene between the end zone and the end of the track.
enum class GameState : std::int32_t { Disable, Load, LoadLevel, Lobby, Game, CatScene, Win, Lose };

using ChangeGameState = Qwyn::BindableEvent<GameState>;
