#pragma once

#include "platform/runtime/scene_object.h"
#include "ui/hud/stars.h"

namespace Qwyn {

class Text;

/// Finds the standard elements of a level's display by their names in the UI manager's windows. A text may be missing;
/// a missing "BGProgressDots", "PanelStar" or "ButtonNextLevel" is a `ContentError`.
class QwynHypeCasualUiManager {
public:
    QwynHypeCasualUiManager();

    Ref<Text> TextValueCoins() const { return _textValueCoins; }
    Ref<Text> TextValueDiamond() const { return _textValueDiamond; }
    Ref<Text> TextValueHeals() const { return _textValueHeals; }
    Ref<Text> TextValueProgressDots() const { return _textValueProgressDots; }
    Ref<SceneObject> BgTextProgressDots() const { return _bgTextProgressDots; }

private:
    Ref<Text> _textValueCoins;
    Ref<Text> _textValueDiamond;
    Ref<Text> _textValueHeals;
    Ref<Text> _textValueProgressDots;
    Ref<SceneObject> _bgTextProgressDots;
    QwynStarPanel _starPanel;
    Ref<Text> textMaxCountCoinsLevel;
    Ref<Text> textCurrentCountCoins;
    Ref<Text> textMaxCountDiamondLevel;
    Ref<Text> textCurrentCountDiamond;
    Ref<SceneObject> buttonNextLevel;
    Ref<Text> textInfoLevelWinGame;
    Ref<Text> textInfoLevelLoseGame;
};

}  // namespace Qwyn
