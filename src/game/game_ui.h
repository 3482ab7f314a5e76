#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "platform/runtime/component.h"

namespace Qwyn {
class AudioClip;
class AudioSource;
class Image;
class Text;
}  // namespace Qwyn

/// The game's own windows and counters, and the win screen that turns every five dollars into a diamond.
class PjUIManager : public Qwyn::Component {
public:
    static constexpr bool kOnePerScene = true;  ///< Two would show their windows over each other.
    static void Describe(Qwyn::Fields<PjUIManager>& fields);

    /// On a change, closes every window and opens the one of the new state, if it has one.
    void SetGameState(GameState state);
    void CloseAllWindow();

    void SetCurrentCountDollar(std::int32_t count);
    void SetCountDiamond(std::int32_t count);
    void SetCurrentLevel(std::int32_t number);
    void SetProgressLevel(float fill);
    void ShowCountDollarWin(std::int32_t count);
    void ShowCountDiamondWin(std::int32_t count);
    void ShowProgressDollarWin(float fill);
    void ShowProgressDiamondWin(float fill);

    /// Opens the win window after a moment and counts the level's dollars down into the diamonds that they paid.
    void ShowConverter(std::int32_t dollars, std::int32_t diamonds);
    /// Ends a count that has not finished.
    void StopConverter() { _converter.Stop(); }

private:
    /// Shows the notice over the lobby and the win window while progress is not being saved.
    void OnLateUpdate() override;
    Qwyn::Routine Converter(std::int32_t dollars, std::int32_t diamonds);
    /// At least one dollar less, and never below zero; `won` of them at the start.
    std::int32_t CountDown(std::int32_t dollars, std::int32_t won) const;

    GameState _gameState = GameState::Disable;
    float _speedConverter = 0.01f;  ///< Dollars a second.
    Qwyn::Ref<Qwyn::AudioClip> _clipAddDiamond;
    Qwyn::Ref<Qwyn::SceneObject> _topBar;
    Qwyn::Ref<Qwyn::SceneObject> _windowLobby;
    Qwyn::Ref<Qwyn::SceneObject> _windowWin;
    Qwyn::Ref<Qwyn::SceneObject> _buttonNextLevel;
    Qwyn::Ref<Qwyn::Text> _textCountDollar;
    Qwyn::Ref<Qwyn::Text> _textCountDiamond;
    Qwyn::Ref<Qwyn::Image> _imageCountDiamondWin;
    Qwyn::Ref<Qwyn::Image> _imageCountDollarWin;
    Qwyn::Ref<Qwyn::Image> _imageProgressLevel;
    Qwyn::Ref<Qwyn::Text> _textCountDiamondLobby;
    Qwyn::Ref<Qwyn::Text> _textCurrentLevel;
    Qwyn::Ref<Qwyn::Text> _textCurrentCountDollar;
    Qwyn::Ref<Qwyn::AudioSource> _source;
    Qwyn::Ref<Qwyn::SceneObject> _saveNotice;
    Qwyn::Routine _converter;
};
