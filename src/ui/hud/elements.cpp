/*
 * Looks up a level's display elements by name through `QwynUiManager`, all in the constructor, and
 * keeps what it finds.
 */
#include "ui/hud/elements.h"

#include <fmt/format.h>

#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/runtime/errors.h"
#include "ui/ui_manager.h"

namespace Qwyn {
namespace {

// Passes on an empty reference when the text is missing, so users must test it.
Ref<Text> FindText(std::string_view name) { return QwynUiManager::Instance()->GetUiElement<Text>(name); }

// `T` is the component that the element is looked up by; the result is the object that carries it.
template <class T>
SceneObject& RequireObject(std::string_view name) {
    const Ref<T> element = QwynUiManager::Instance()->GetUiElement<T>(name);
    if (!element) throw ContentError(fmt::format("no window has the element \"{}\"", name));
    return element->Object();
}

}  // namespace

// The windows must be in the UI manager by now, as nothing is looked up again later. The first
// required element that is missing throws, so no partly filled object comes into being. Names must
// match those in the windows exactly.
QwynHypeCasualUiManager::QwynHypeCasualUiManager()
    : _textValueCoins(FindText("CoinsValue")),
      _textValueDiamond(FindText("DiamondValue")),
      _textValueHeals(FindText("HealsValue")),
      _textValueProgressDots(FindText("ProgressDotsValue")),
      _bgTextProgressDots(RequireObject<Image>("BGProgressDots")),
      _starPanel(RequireObject<RectTransform>("PanelStar")),
      textMaxCountCoinsLevel(FindText("MaxLevelCoins")),
      textCurrentCountCoins(FindText("CurrentCountCoins")),
      textMaxCountDiamondLevel(FindText("MaxLevelDiamond")),
      textCurrentCountDiamond(FindText("CurrentCountDiamond")),
      buttonNextLevel(RequireObject<RectTransform>("ButtonNextLevel")),
      textInfoLevelWinGame(FindText("InfoGameWin")),
      textInfoLevelLoseGame(FindText("InfoGameLose")) {}

}  // namespace Qwyn
