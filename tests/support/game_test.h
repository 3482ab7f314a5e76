#pragma once

#include <cstdint>

#include "game/game_manager.h"
#include "support/engine_test.h"

/// A test in the shipped game scene, without boot.
class GameTest : public Qwyn::EngineTest {
protected:
    /// Starts the engine and opens the scene, which goes on to its lobby.
    void OpenGame();
    /// Makes the level list one straight level of 100 units that holds these entries, then opens the game.
    void OpenGameWith(std::string_view entries);

    static PjGameManager& Manager() { return *Qwyn::Scenes::FindComponent<PjGameManager>(); }
    static bool Reaches(GameState state, double seconds = 60);
    /// The text of the object of that name, be it shown or not.
    static std::string TextOf(std::string_view name);
    /// The value of all that the tornado holds.
    static std::int32_t HeldDollars();
};
