#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/game_state.h"
#include "platform/runtime/component.h"
#include "ui/hud/emojis.h"

class DxShowText;
class GameValue;
class Level;
class PjLevelManager;
class PjPlayerController;
class PjUIManager;

/// Drives the game from the lobby through the run to the win, level after level.
class PjGameManager : public Qwyn::Component {
public:
    static constexpr bool kOnePerScene = true;  ///< A second would play a level of its own under the first.
    static void Describe(Qwyn::Fields<PjGameManager>& fields);

    GameState StateGame() const { return _stateGame; }
    /// On a change, raises `changeGameState` and then runs the actions of the state that is current by then.
    void SetStateGame(GameState state);

    void StartGame() { SetStateGame(GameState::Game); }
    void LevelComplete() { SetStateGame(GameState::Win); }
    /// Loads the level after the current one. A win has saved that place already; before a win this saves it.
    void NextLevel();
    void RestartLevel() { SetStateGame(GameState::LoadLevel); }
    void OpenLobby() { SetStateGame(GameState::LoadLevel); }
    void SetState(GameState state) { SetStateGame(state); }

    /// `count` is negative when a trap takes a pickup away.
    void AddMoney(std::int32_t count);

    ChangeGameState changeGameState;

private:
    /// Content can bind a change of state to an event that comes before the first frame of the manager.
    void RequireLoadedFor(GameState state) const;
    void OnStart() override { SetStateGame(GameState::Load); }
    void OnUpdate() override;
    void OnPause(bool paused) override;

    void EnterLoad();
    void EnterLoadLevel();
    void EnterLobby();
    void EnterGame();
    void EnterWin();
    GameValue& Value() const;
    float DistanceToEnd() const;

    Qwyn::Ref<PjPlayerController> controller;
    Qwyn::Ref<PjLevelManager> levelManager;
    Qwyn::Ref<PjUIManager> _pjUiManager;
    Qwyn::Ref<DxShowText> _showText;
    float _stDistance = 0;  ///< From the player to the end point, in the lobby.
    Qwyn::Ref<Level> _currentLevel;
    std::shared_ptr<GameValue> _gameValue;
    GameState _stateGame = GameState::Disable;
    std::optional<Qwyn::QwynFXUi> _fx;
    std::int32_t _countMoneyShowEmojes = 0;  ///< The dollars at which the next emoji shows.
    bool _levelWon = false;                  ///< The saved place has moved past the current level.
    std::int32_t _levelNumber = 0;           ///< The number of the loaded level, as the player sees it.
};
