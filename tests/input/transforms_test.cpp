/*
 * Checks the two motion components by stepping whole frames at 60 a second and comparing poses
 * within a small tolerance. The orbit is measured after a quarter turn, the spin after a single
 * frame.
 */
#include "input/transforms.h"

#include "support/engine_test.h"

namespace Qwyn {
namespace {

using TransformsTest = StartedEngineTest;

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

TEST_F(TransformsTest, AnOrbitAimsOnceAndCirclesWhereTheTargetIsNow) {
    Spawn(R"({ "children": [ { "name": "Sun" }, { "name": "Planet", "position": [3, 0, 0],
               "components": { "QwynMoveByOrbit": { "target": "Sun", "speedMod": 90 } } } ] })");
    const Transform& planet = Find("Planet").Pose();
    Step(60);
    EXPECT_THAT(planet.Position(), IsNear(Vec3(0, 0, -3)));
    EXPECT_THAT(planet.Forward(), IsNear(kForward));

    Find("Sun").Pose().SetPosition({1, 0, -3});
    Step(60);
    // The planet stands at (-1, 0, 0) from the moved Sun, and a quarter turn takes that to (0, 0,
    // 1). Its facing turns along from forward to right; aiming anew would make it look back along
    // -z.
    EXPECT_THAT(planet.Position(), IsNear(Vec3(1, 0, -2)));
    EXPECT_THAT(planet.Forward(), IsNear(kRight));
}

TEST_F(TransformsTest, ASpinTurnsInPlaceAboutTheWorldAxesInTheirOrder) {
    SceneObject& top = Spawn(R"({ "position": [1, 2, 3], "rotation": [0, 90, 0] })");
    // The factor of 60 makes one frame turn 90 degrees about each axis. Starting with forward at
    // +x, the turns about x, y and z in that order lead to -z with up at +y. Taking z, x, y
    // instead would end at +x with up at +z.
    top.Add<QwynTransformRotate>().eulerAnglesSpeed = Vec3(90, 90, 90) * 60.0f;
    Step();
    EXPECT_THAT(top.Pose().Position(), IsNear(Vec3(1, 2, 3)));
    EXPECT_THAT(top.Pose().Forward(), IsNear(-kForward));
    EXPECT_THAT(top.Pose().Up(), IsNear(kUp));
}

}  // namespace
}  // namespace Qwyn
