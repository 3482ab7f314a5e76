/*
 * Drives the emojis, the timed particle and the star panel through simulated time, and reads the
 * results back from the scene objects that they change. Emoji settings are written as asset files
 * in the middle of a test, so one `QwynFXUi` meets them missing, incomplete and whole in turn. The
 * star test runs the panel's routine on the content object and turns the stars into a short text
 * to compare.
 */
#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/motion/animator.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"
#include "ui/hud/emojis.h"
#include "ui/hud/stars.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;
using testing::SizeIs;
using testing::ThrowsMessage;
using TypeEmojis = QwynFXUi::TypeEmojis;

using HudFeedback = StartedEngineTest;

TEST_F(HudFeedback, EmojisWaitForTheirAssetAndComeFromTheListOfTheirKind) {
    QwynFXUi fx;
    RemoveAsset("settings/QwynFXUiData.json");
    // A missing asset is no exception: the call answers false and logs one error, and the same
    // object can try again later.
    EXPECT_FALSE(fx.IsInit());
    EXPECT_THAT(TakeErrors(), SizeIs(1));

    // The JSON object is left open, so that it can be closed at once or after the list of positive
    // emojis has been added.
    const std::string data = R"({"type": "QwynFxData", "CanvasPrefab": {"name": "Board"},
        "PositionSpawn": [1, 2, 0], "NegativaEmojies": [{"name": "Sad"}])";
    WriteAsset("settings/QwynFXUiData.json", data + "}");
    EXPECT_THAT(
        [&fx] { fx.IsInit(); },
        ThrowsMessage<ContentError>(HasSubstr("settings/QwynFXUiData.json:1: expected the field \"PositiveEmojies\"")));
    WriteAsset("settings/QwynFXUiData.json", data + R"(, "PositiveEmojies": [{"name": "Glad"}]})");
    ASSERT_TRUE(fx.IsInit());
    const SceneObject& board = Find("Board");
    // The second call must keep the board that the first one made, since the emoji's parent is
    // compared with that very object below.
    ASSERT_TRUE(fx.IsInit());
    fx.ShowEmojis(TypeEmojis::Negative);
    EXPECT_THROW(fx.ShowEmojis(static_cast<TypeEmojis>(2)), ArgumentOutOfRange);
    EXPECT_EQ(Find("Sad").Parent().Get(), &board);
    EXPECT_EQ(Find("Sad").Pose().LocalPosition(), Vec3(1, 2, 0));
}

TEST_F(HudFeedback, AParticleHidesFourSecondsAfterItsLatestShowing) {
    SceneObject& particle = Spawn(R"({"components": {"QwynParticleUi": {}}})");
    StepSeconds(3);
    particle.SetActive(false);
    particle.SetActive(true);
    // This is 6.9 s after the first showing but only 3.9 s after the second, so a timer left over
    // from the first would have hidden the particle already.
    StepSeconds(3.9);
    EXPECT_TRUE(particle.ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(particle.ActiveSelf());
}

TEST_F(HudFeedback, StarsLightOneAfterAnotherUpToTheCount) {
    SceneObject& content = Spawn(R"({"components": {"RectTransform": {}}, "children": [{"count": 3, "components": {
        "Image": {}, "Animator": {},
        "QwynStar": {"image": ".", "_animator": ".", "iconDisabledStar": "ui/star_off", "iconEnabledStar": "ui/star_on"}
        }}]})");
    QwynStarPanel panel(content);
    const auto show = [&](std::int32_t count) { content.Require<Component>().StartRoutine(panel.ShowStars(count)); };
    const auto picture = [&] {
        std::string stars;
        for (const auto& star : content.Children()) {
            const bool isLit = star->Require<Image>().ShownSprite()->Name() == "star_on";
            EXPECT_EQ(star->Require<Animator>().Flag("Hide"), isLit);
            stars += isLit ? '*' : '-';
        }
        return stars + (panel.WaitPanelCompleted() ? " done" : "");
    };

    // The count is larger than the number of stars: 9 lights the three that exist, and the panel
    // still completes.
    show(9);
    StepSeconds(0.6);
    EXPECT_EQ(picture(), "*** done");
    show(2);
    // Showing 2 after 3 first puts all the stars out, before any time passes. One lights at 0.2 s
    // and the second at 0.4 s, when the panel is done.
    for (const char* expected : {"---", "*--", "**- done"}) {
        EXPECT_EQ(picture(), expected);
        StepSeconds(0.2);
    }
    // With no star to light, the routine is done as soon as it starts, without a step.
    show(0);
    EXPECT_EQ(picture(), "--- done");
}

}  // namespace
}  // namespace Qwyn
