/*
 * Shows the windows and counters of the game and plays the win count. SetGameState closes the
 * windows and opens the one for the lobby or the run; the win window is opened by the Converter
 * routine instead, which ShowConverter starts. Converter counts the dollars down frame by frame
 * through CountDown and derives the diamonds shown from what is left, so both counters stay in
 * step. OnLateUpdate keeps the save notice in line with the windows and the save store.
 */
#include "game/game_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "game/counter_text.h"
#include "game/game_value.h"
#include "game/pin_pong.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "platform/runtime/time.h"
#include "platform/storage/save_store.h"

using namespace Qwyn;

namespace {

constexpr std::int32_t kDiamondsPerChime = 5;
constexpr double kDanceTime = 2;  ///< Seconds from the win to its window.
/// However large the win, the count takes no longer than this; smaller ones keep the converter's own pace.
constexpr float kMostCountSeconds = 5;

// `whole` must not be zero; Converter calls this only while the dollars or diamonds behind it are
// above zero.
float Ratio(std::int32_t part, std::int32_t whole) { return static_cast<float>(part) / static_cast<float>(whole); }

}  // namespace

void PjUIManager::Describe(Fields<PjUIManager>& fields) {
    fields.Add("_speedConverter", &PjUIManager::_speedConverter);
    fields.Add("_clipAddDiamond", &PjUIManager::_clipAddDiamond);
    fields.Add("_topBar", &PjUIManager::_topBar);
    fields.Add("_windowLobby", &PjUIManager::_windowLobby);
    fields.Add("_windowWin", &PjUIManager::_windowWin);
    fields.Add("_buttonNextLevel", &PjUIManager::_buttonNextLevel);
    fields.Add("_textCountDollar", &PjUIManager::_textCountDollar);
    fields.Add("_textCountDiamond", &PjUIManager::_textCountDiamond);
    fields.Add("_imageCountDiamondWin", &PjUIManager::_imageCountDiamondWin);
    fields.Add("_imageCountDollarWin", &PjUIManager::_imageCountDollarWin);
    fields.Add("_imageProgressLevel", &PjUIManager::_imageProgressLevel);
    fields.Add("_textCountDiamondLobby", &PjUIManager::_textCountDiamondLobby);
    fields.Add("_textCurrentLevel", &PjUIManager::_textCurrentLevel);
    fields.Add("_textCurrentCountDollar", &PjUIManager::_textCurrentCountDollar);
    fields.Add("_source", &PjUIManager::_source);
    fields.Add("_saveNotice", &PjUIManager::_saveNotice);
    fields.Operation("SetGameState", &PjUIManager::SetGameState);
    fields.Operation("CloseAllWindow", &PjUIManager::CloseAllWindow);
}

void PjUIManager::SetGameState(GameState state) {
    // A repeated state must not get past this, or it would close a win window that Converter has
    // opened.
    if (state == _gameState) return;
    CloseAllWindow();
    _gameState = state;
    RequireMember("state", state);
    if (state == GameState::Lobby) _windowLobby->SetActive(true);
    if (state == GameState::Game) _topBar->SetActive(true);
}

void PjUIManager::OnLateUpdate() {
    // Late, so that a window that a routine opened this frame has its notice in the same picture.
    const bool isShowingProgress = _windowLobby->ActiveSelf() || _windowWin->ActiveSelf();
    const bool isShown = isShowingProgress && !SaveStore::IsSaving();
    if (_saveNotice->ActiveSelf() != isShown) _saveNotice->SetActive(isShown);
}

void PjUIManager::CloseAllWindow() {
    for (const Ref<SceneObject>& window : {_topBar, _windowLobby, _windowWin, _buttonNextLevel}) {
        window->SetActive(false);
    }
}

void PjUIManager::SetCurrentCountDollar(std::int32_t count) { _textCurrentCountDollar->SetText(CounterText(count)); }

void PjUIManager::SetCountDiamond(std::int32_t count) { _textCountDiamondLobby->SetText(CounterText(count)); }

void PjUIManager::SetCurrentLevel(std::int32_t number) { _textCurrentLevel->SetText(fmt::format("Level {0}", number)); }

void PjUIManager::SetProgressLevel(float fill) { _imageProgressLevel->SetFillAmount(fill); }

void PjUIManager::ShowCountDollarWin(std::int32_t count) { _textCountDollar->SetText(CounterText(count)); }

void PjUIManager::ShowCountDiamondWin(std::int32_t count) { _textCountDiamond->SetText(CounterText(count)); }

void PjUIManager::ShowProgressDollarWin(float fill) { _imageCountDollarWin->SetFillAmount(fill); }

void PjUIManager::ShowProgressDiamondWin(float fill) { _imageCountDiamondWin->SetFillAmount(fill); }

void PjUIManager::ShowConverter(std::int32_t dollars, std::int32_t diamonds) {
    // Two routines would write to the same counters, and the next assignment overwrites the handle
    // of the old one.
    StopConverter();
    _converter = StartRoutine(Converter(dollars, diamonds));
}

Routine PjUIManager::Converter(std::int32_t dollars, std::int32_t diamonds) {
    _buttonNextLevel->SetActive(false);
    ShowProgressDollarWin(1);
    ShowProgressDiamondWin(0);
    ShowCountDollarWin(dollars);
    ShowCountDiamondWin(0);
    co_await Seconds(kDanceTime);
    _windowWin->SetActive(true);

    std::int32_t shown = 0;
    // A win of zero dollars skips the loop, and the button appears together with the window.
    // Otherwise CountDown takes off at least one dollar a frame, so the loop ends.
    for (std::int32_t left = dollars; left > 0;) {
        left = CountDown(left, dollars);
        ShowProgressDollarWin(Ratio(left, dollars));
        // Without diamonds the divisor would be zero, so the bar stays at the 0 set above.
        if (diamonds > 0) ShowProgressDiamondWin(1 - Ratio(left, diamonds * GameValue::kDollarsPerDiamond));
        ShowCountDollarWin(left);

        // The count may climb several diamonds a frame, so it can pass a multiple of five without landing on it.
        // A win that paid less than its dollars are worth, nothing for a level won again, counts no lower than none.
        const std::int32_t count = std::max(diamonds - left / GameValue::kDollarsPerDiamond, 0);
        // From 4 to 11 the quotient goes from 0 to 2 and one chime plays; from 11 to 14 it stays 2
        // and none does. The exchange stores the count in every frame, chime or not.
        if (count / kDiamondsPerChime > std::exchange(shown, count) / kDiamondsPerChime) {
            _source->PlayOneShot(_clipAddDiamond);
        }
        ShowCountDiamondWin(count);
        co_await NextFrame();
    }

    ShowCountDollarWin(0);
    _buttonNextLevel->SetActive(true);
}

std::int32_t PjUIManager::CountDown(std::int32_t dollars, std::int32_t won) const {
    // A win of 10000 raises the speed to at least 2000; one of 100 asks for only 20, and there a
    // higher _speedConverter prevails.
    const float speed = std::max(_speedConverter, static_cast<float>(won) / kMostCountSeconds);
    const float stepped = PinPong::SmoothStep(static_cast<float>(dollars), 0, Time::SmoothDelta() * speed);
    // The upper bound takes off at least one even when the step is too small to show: 10 left and
    // a result of 10 give 9. `dollars` must be above zero, or the bounds of the clamp would cross.
    return std::clamp(Saturate(stepped), 0, dollars - 1);
}
