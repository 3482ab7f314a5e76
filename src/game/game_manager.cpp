#include "game/game_manager.h"

#include <fmt/format.h>

#include <utility>

#include "analytics/level_events.h"
#include "game/finish_scene.h"
#include "game/game_ui.h"
#include "game/game_value.h"
#include "game/level.h"
#include "game/level_manager.h"
#include "game/player.h"
#include "game/popup.h"
#include "platform/content/fields.h"
#include "platform/motion/spline.h"

using namespace Qwyn;

namespace {

constexpr std::int32_t kDollarsBetweenEmojis = 1000;
constexpr std::int32_t kAttempt = 1;  ///< A run cannot be lost, so attempts are not counted.

}  // namespace

void PjGameManager::Describe(Fields<PjGameManager>& fields) {
    fields.Add("changeGameState", &PjGameManager::changeGameState);
    fields.Add("controller", &PjGameManager::controller);
    fields.Add("levelManager", &PjGameManager::levelManager);
    fields.Add("_pjUiManager", &PjGameManager::_pjUiManager);
    fields.Add("_showText", &PjGameManager::_showText);
    fields.Operation("StartGame", &PjGameManager::StartGame);
    fields.Operation("LevelComplete", &PjGameManager::LevelComplete);
    fields.Operation("NextLevel", &PjGameManager::NextLevel);
    fields.Operation("RestartLevel", &PjGameManager::RestartLevel);
    fields.Operation("OpenLobby", &PjGameManager::OpenLobby);
    fields.Operation("SetState", &PjGameManager::SetState);
}

void PjGameManager::SetStateGame(GameState state) {
    if (state == _stateGame) return;
    RequireLoadedFor(state);
    _stateGame = state;
    changeGameState.Raise(state);

    switch (_stateGame) {
        case GameState::Load: return EnterLoad();
        case GameState::LoadLevel: return EnterLoadLevel();
        case GameState::Lobby: return EnterLobby();
        case GameState::Game: return EnterGame();
        case GameState::Win: return EnterWin();
        default: return RequireMember("state", _stateGame);
    }
}

void PjGameManager::NextLevel() {
    RequireLoadedFor(GameState::LoadLevel);
    if (!_levelWon) levelManager->LevelComplete(Value());
    SetStateGame(GameState::LoadLevel);
}

void PjGameManager::AddMoney(std::int32_t count) {
    if (count > 0) _showText->Show(count);
    Value().AddDollar(count);
    if (Value().GetDollar() >= _countMoneyShowEmojes) {
        _fx.value().ShowEmojis(QwynFXUi::TypeEmojis::Positive);
        _countMoneyShowEmojes = SaturatingAdd(_countMoneyShowEmojes, kDollarsBetweenEmojis);
    }
    _pjUiManager->SetCurrentCountDollar(Value().GetDollar());
}

void PjGameManager::OnUpdate() {
    RequireMember("state", _stateGame);
    if (_stateGame != GameState::Game) return;
    _pjUiManager->SetProgressLevel(_stDistance > 0 ? 1 - DistanceToEnd() / _stDistance : 0);
}

void PjGameManager::OnPause(bool paused) {
    if (paused && _gameValue) _gameValue->Save();
}

void PjGameManager::EnterLoad() {
    levelManager->Init(Object());
    controller->Init(*this);
    _gameValue = std::make_shared<GameValue>();
    if (_fx.emplace().IsInit()) SetStateGame(GameState::LoadLevel);
}

void PjGameManager::EnterLoadLevel() {
    _pjUiManager->StopConverter();
    _levelWon = false;
    _levelNumber = levelManager->GetCurrentLevel();
    // The old level goes at the end of the frame, by when the lobby has moved the player out of it.
    Level& next = levelManager->GetLevel();
    if (_currentLevel) Destroy(_currentLevel->Object());
    _currentLevel = next;
    SetStateGame(GameState::Lobby);
}

void PjGameManager::EnterLobby() {
    Value().ResetDollar();
    _pjUiManager->SetCurrentCountDollar(Value().GetDollar());

    controller->Object().SetParent({});
    controller->SetSpline(*_currentLevel->spline);
    _currentLevel->Object().SetActive(true);
    controller->Pose().SetLocalPosition(_currentLevel->GetPointSpawnPlayer());
    controller->Pose().SetLocalRotation(_currentLevel->GetRotationSpawnPlayer());
    _stDistance = DistanceToEnd();
    controller->SetStatePlayer(PlayerState::Idle);
    // A run left by its buttons still has its pickup sums and its emoji in flight.
    _showText->Clear();
    _fx.value().Clear();

    _pjUiManager->SetCountDiamond(Value().GetDiamond());
    _currentLevel->GetLevelFinalScene()->SetState(false);
}

void PjGameManager::EnterGame() {
    _countMoneyShowEmojes = 0;
    // A run straight from the win screen shows none of the dollars that the win took.
    _pjUiManager->SetCurrentCountDollar(Value().GetDollar());
    _pjUiManager->SetCurrentLevel(_levelNumber);
    QwynAnalyticsGame::LevelStart(_levelNumber, kAttempt);
    controller->SetEnabled(true);
    controller->SetStatePlayer(PlayerState::Run);
}

void PjGameManager::EnterWin() {
    // The win is paid, and the place moved past it, in one write before anything else: whenever the program ends from
    // here on, the next start is at the next level with this one paid once.
    // A second win of the loaded level pays nothing more, and its place has moved on already; its dollars go all the
    // same, so that the next run starts from none.
    const std::int32_t dollars = Value().GetDollar();
    std::int32_t diamonds = 0;
    if (!std::exchange(_levelWon, true)) {
        diamonds = Value().ConvertDollars();
        levelManager->LevelComplete(Value());
    }
    Value().ResetDollar();

    _currentLevel->GetLevelFinalScene()->SetState(true);
    QwynAnalyticsGame::LevelComplete(_levelNumber, kAttempt, dollars);
    controller->SetStatePlayer(PlayerState::Disable);
    _pjUiManager->ShowConverter(dollars, diamonds);
}

void PjGameManager::RequireLoadedFor(GameState state) const {
    // Each state after Load needs what Load made, and the lobby, the run and the win need a level too.
    const bool isReady = state == GameState::LoadLevel ? static_cast<bool>(_gameValue)
                         : state == GameState::Lobby || state == GameState::Game || state == GameState::Win
                             ? static_cast<bool>(_currentLevel)
                             : true;
    if (!isReady) {
        throw BoundCallError(fmt::format("the game manager cannot enter {} before it has loaded", EnumName(state)));
    }
}

GameValue& PjGameManager::Value() const {
    if (!_gameValue) throw NullReference("the game manager has not loaded yet");
    return *_gameValue;
}

float PjGameManager::DistanceToEnd() const {
    return glm::distance(controller->Pose().Position(), _currentLevel->GetEndPoint()->Position());
}
