/*
 * Builds a window from settings written as JSON, then checks which named elements the HUD lookup
 * returns, which it leaves empty and which it refuses to do without.
 */
#include "ui/hud/elements.h"
#include "platform/canvas/text.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"
#include "ui/ui_manager.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using HudElements = StartedEngineTest;

TEST_F(HudElements, AreFoundByNameAndThreeOfThemAreRequired) {
    WriteAsset("settings/QwynUiManagerSettings.json", R"({"type": "QwynUiManagerSettings",
        "mainCanvas": {"components": {"RectTransform": {}, "Canvas": {}}},
        "windowGroups": [{"windows": [{"prefabWindow": {"children": [
            {"components": {"Text": {"text": "12"}, "QwynUiElement": {"nameElements": "CoinsValue"}}},
            {"name": "Dots", "components": {"Image": {}, "QwynUiElement": {"nameElements": "BGProgressDots"}}},
            {"components": {"RectTransform": {}, "QwynUiElement": {"nameElements": "PanelStar"}}},
            {"components": {"RectTransform": {}, "QwynUiElement": {"nameElements": "ButtonNextLevel"}}}]}}]}]})");
    QwynUiManager::InstantiateSingleton(true);
    Step();
    QwynUiManager::Instance()->InitWindows();

    const QwynHypeCasualUiManager hud;
    EXPECT_EQ(hud.TextValueCoins()->Value(), "12");
    // No element of this window stands for the diamonds, and the lookup answers with an empty
    // reference instead of throwing.
    EXPECT_FALSE(hud.TextValueDiamond());
    Destroy(*hud.BgTextProgressDots());
    Step();
    // The lookup runs in the constructor, so a new object is needed to see that the dots are gone;
    // `hud` was filled while they were there.
    EXPECT_THAT([] { QwynHypeCasualUiManager(); }, ThrowsMessage<ContentError>(HasSubstr("BGProgressDots")));
}

}  // namespace
}  // namespace Qwyn
