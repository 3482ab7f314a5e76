/*
 * Checks the HUD through the scene that it produces: star pictures, particle visibility, spawned
 * emojis and elements looked up by name. Time moves only through the step calls, so each
 * expectation holds for an exact moment after a routine or a showing began. The settings that a
 * test needs are written as assets before the code that reads them is called.
 */
#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"
#include "ui/hud/elements.h"
#include "ui/hud/emojis.h"
#include "ui/ui_manager.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using Hud = StartedEngineTest;

TEST_F(Hud, StarsLightUpOneAfterAnother) {
    SceneObject& content = Spawn(R"({"children": [{"count": 3, "components": {"Image": {}, "Animator": {},
        "QwynStar": {"image": ".", "_animator": ".", "iconDisabledStar": "ui/star_off", "iconEnabledStar": "ui/star_on"}}}]})");
    const auto lit = [&content] {
        std::string stars;
        for (const auto& star : content.Children()) stars += star->Require<Image>().ShownSprite()->Name() == "star_on" ? '*' : '-';
        return stars;
    };
    QwynStarPanel panel(content);
    // The panel only supplies the routine; a component on the content object has to run it, and
    // here a plain one is added for that.
    content.Add<Component>().StartRoutine(panel.ShowStars(2));
    EXPECT_EQ(lit(), "---");
    StepSeconds(0.2);
    EXPECT_EQ(lit(), "*--");
    // One of the two stars is lit at 0.2 s, so the panel must not report completion yet; it does
    // so with the second star, at 0.4 s.
    EXPECT_FALSE(panel.WaitPanelCompleted());
    StepSeconds(0.2);
    EXPECT_EQ(lit(), "**-");
    EXPECT_TRUE(panel.WaitPanelCompleted());
}

TEST_F(Hud, AParticleHidesFourSecondsAfterEachShowing) {
    SceneObject& particle = Spawn(R"({"components": {"QwynParticleUi": {}}})");
    StepSeconds(3);
    // Hiding and showing again at 3 s starts the four seconds anew, so the particle goes at 3 + 4
    // = 7 s and not at 4 s.
    particle.SetActive(false);
    particle.SetActive(true);
    StepSeconds(3.9);
    EXPECT_TRUE(particle.ActiveSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(particle.ActiveSelf());
}

TEST_F(Hud, EmojisComeFromTheListOfTheirKindOnOneCanvas) {
    WriteAsset("settings/QwynFXUiData.json", R"({"type": "QwynFxData", "CanvasPrefab": {"name": "Board"},
        "PositionSpawn": [1, 2, 0], "NegativaEmojies": [{"name": "Frown"}]})");
    QwynFXUi fx;
    ASSERT_TRUE(fx.IsInit() && fx.IsInit());
    // Two successful calls leave one object at the top level, so the second call made no further
    // canvas.
    EXPECT_EQ(Scenes::Active().TopLevel().size(), 1);

    fx.ShowEmojis(QwynFXUi::TypeEmojis::Negative);
    // The cast gives a value that names no kind of emoji, and it has to be refused rather than
    // fall back to one of the lists.
    EXPECT_THROW(fx.ShowEmojis(static_cast<QwynFXUi::TypeEmojis>(2)), ArgumentOutOfRange);
    EXPECT_EQ(Find("Frown").Pose().LocalPosition(), Vec3(1, 2, 0));
    EXPECT_THAT([&] { fx.ShowEmojis(QwynFXUi::TypeEmojis::Positive); }, ThrowsMessage<ContentError>(HasSubstr("QwynFXUiData")));
}

TEST_F(Hud, ElementsAreFoundByNameAndThreeOfThemAreRequired) {
    WriteAsset("settings/QwynUiManagerSettings.json", R"({"type": "QwynUiManagerSettings",
        "mainCanvas": {"components": {"RectTransform": {}, "Canvas": {}}},
        "windowGroups": [{"windows": [{"prefabWindow": {"children": [
            {"components": {"Text": {"text": "12"}, "QwynUiElement": {"nameElements": "CoinsValue"}}},
            {"name": "Dots", "components": {"Image": {}, "QwynUiElement": {"nameElements": "BGProgressDots"}}},
            {"components": {"RectTransform": {}, "QwynUiElement": {"nameElements": "PanelStar"}}},
            {"components": {"RectTransform": {}, "QwynUiElement": {"nameElements": "ButtonNextLevel"}}}]}}]}]})");
    QwynUiManager::InstantiateSingleton(true);
    Step();
    // The elements come from the window's template, so the windows have to be made before the HUD
    // object is constructed, which is when it looks them up.
    QwynUiManager::Instance()->InitWindows();

    const QwynHypeCasualUiManager hud;
    EXPECT_EQ(hud.TextValueCoins()->Value(), "12");
    EXPECT_FALSE(hud.TextValueDiamond());
    // Only the image goes; its object and the element's name stay. The lookup must still refuse
    // it, so a matching name alone is not enough.
    Destroy(hud.BgTextProgressDots()->Require<Image>());
    Step();
    EXPECT_THAT([] { QwynHypeCasualUiManager(); }, ThrowsMessage<ContentError>(HasSubstr("BGProgressDots")));
}

}  // namespace
}  // namespace Qwyn
