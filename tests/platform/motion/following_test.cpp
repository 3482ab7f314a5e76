/*
 * Checks motion that follows something: a spline through given points, the track mesh laid along
 * it, the camera rig behind a runner and a springy bone on a moving carrier. Most expectations are
 * distances worked out from the numbers in the scene, with a small tolerance. Runner supplies the
 * steady motion; it moves in the fixed update, while cameras are compared with the pose that is
 * drawn.
 */
#include "platform/motion/track.h"
#include "platform/motion/virtual_camera.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/time.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;

/// Runs along z in fixed steps.
class Runner : public Component {
public:
    float speed = 10;

private:
    // The step depends on the time of the fixed update alone, so the speed holds however uneven
    // the frames are.
    void OnFixedUpdate() override { Pose().SetPosition(Pose().Position() + kForward * (speed * Time::Delta())); }
};

using CurveTest = StartedEngineTest;

TEST_F(CurveTest, PassesThroughUnevenPointsAtAnEvenPaceAndTurnsWithoutAJolt) {
    // The points are hard on a curve: one is repeated, and the gaps run from 8 to 150 units.
    const std::vector<Vec3> points{{0, 0, 0}, {0, 0, 8}, {0, 0, 8}, {20, 4, 60}, {-10, 0, 90}, {-10, 0, 240}};
    Spline& spline = SceneObject::Create("Curve").Add<Spline>();
    spline.SetPoints(points);
    for (const Vec3& point : points) {
        // Project gives the distance along the curve and SampleAt leads back to the place, so both
        // have to agree.
        EXPECT_LT(glm::distance(spline.SampleAt(spline.Project(point)).location, point), 0.01f) << point.z;
    }
    EXPECT_EQ(spline.SampleAt(-5).location, points.front());
    EXPECT_LT(glm::distance(spline.SampleAt(1e9f).location, points.back()), 1e-3f);

    constexpr float kStride = 0.2f;
    // The bounds keep all three samples within the curve. The chord over two strides, divided by
    // its length, has to match the tangent, which fails if distance does not grow evenly. The
    // change of the tangent must be nearly equal from stride to stride, which rules out a jolt,
    // and the right side must stay level.
    for (float distance = kStride; distance < spline.Length() - kStride; distance += kStride) {
        const CurveSample last = spline.SampleAt(distance - kStride);
        const CurveSample now = spline.SampleAt(distance);
        const CurveSample next = spline.SampleAt(distance + kStride);
        ASSERT_LT(glm::distance((next.location - last.location) / (2 * kStride), now.tangent), 0.02f) << distance;
        ASSERT_LT(glm::distance(next.tangent - now.tangent, now.tangent - last.tangent), 5e-4f) << distance;
        ASSERT_NEAR((now.rotation * kRight).y, 0, 1e-4f) << distance;
    }
}

TEST_F(CurveTest, OneWithoutLengthIsRefusedWhenItIsLoaded) {
    EXPECT_THAT([this] { Spawn(R"({"name": "Dot", "components": {"Spline": {"points": [1, 1]}}})"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("\"Dot\" needs two different points")));
}

TEST_F(CurveTest, ATrackFacesOutwardsAndTakesItsMeshAlongWhenItGoes) {
    // The curve is 100 long, so the finish lies from z = 90 to 93. The run-out of 7 makes the
    // track 107 long.
    SceneObject& track = Spawn(R"({"components": {"Spline": {"points": [[0, 0, 0], [0, 0, 100]]},
        "Track": {"finish": [0.9, 0.93], "finishColor": "#000000", "runOut": 7}}})");
    const Ref<Mesh> mesh = track.Require<MeshRenderer>().mesh;
    const auto& [vertices, indices] = mesh->Triangles();
    float surface = 0;
    float dark = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        // Half the cross product of two edges has the triangle's area as its length and points to
        // the side it faces, so its y is the area as seen from above.
        const Vec3 area =
            glm::cross(vertices[indices[i + 1]].position - a.position, vertices[indices[i + 2]].position - a.position) /
            2.0f;
        ASSERT_GT(glm::dot(Normalized(area), a.normal), 0.99f) << i;
        if (a.position.y == 0 && a.normal.y > 0.99f) surface += area.y;
        if (a.color != Pixel::From(kBlack)) continue;
        dark += area.y;
        EXPECT_NEAR(a.position.z, 91.5f, 1.51f);
    }
    EXPECT_NEAR(surface, 6 * 107, 0.1f);
    // The dark parts cover half of the finish, which is 6 wide and 3 long: 9 in all.
    EXPECT_NEAR(dark, 6 * 3 / 2, 0.1f);

    Destroy(track);
    Step();
    // The mesh belongs to the track, so a reference held elsewhere reads as empty once the track
    // is gone.
    EXPECT_FALSE(mesh);
}

class CameraRigTest : public StartedEngineTest {
protected:
    // Chase is on and Finish is off at the start. The runner stands at the origin, in the middle
    // of a straight track along z.
    CameraRigTest() {
        Spawn(R"({"children": [
          {"name": "Track", "components": {"Spline": {"points": [[0, 0, -1000], [0, 0, 1000]]}},
           "children": [{"name": "Runner"}]},
          {"name": "Eye", "components": {"Camera": {}, "CameraRig": {}}},
          {"name": "Chase", "components": {"VirtualCamera": {"follow": "Runner", "lookAt": "Runner", "centring": 0.75,
              "offset": [0, 3, -8], "lookOffset": [0, 0, 4], "damping": 0.1, "turnDamping": 0.3}}},
          {"name": "Finish", "components": {"VirtualCamera": {"enabled": false, "follow": "Runner", "lookAt": "Runner",
              "offset": [0.1, 2, 6], "fieldOfView": 40, "blendTime": 1}}}]})");
    }

    static void Enable(std::string_view camera, bool enabled) {
        Find(camera).Require<VirtualCamera>().SetEnabled(enabled);
    }
    static Vec3 EyeFromRunner() { return Find("Eye").Pose().Position() - Find("Runner").Pose().Drawn().position; }
};

TEST_F(CameraRigTest, TrailsARunnerSteadilyThroughUnevenFrames) {
    Find("Runner").Add<Runner>();
    StepSeconds(2);
    for (int frame = 0; frame < 60; ++frame) {
        FrameLoop::Step(frame % 3 == 0 ? 0.03 : 0.011);
        // At 10 units a second and a damping of 0.1 seconds the eye lags by 1, so -8 becomes -9.
        // The lag must stay constant although the frames last 0.03 or 0.011 seconds.
        ASSERT_LT(glm::distance(EyeFromRunner(), Vec3(0, 3, -9)), 0.005f) << frame;
    }
}

TEST_F(CameraRigTest, EasesAfterATurnOrASidestepButSnapsAfterAJump) {
    Transform& runner = Find("Runner").Pose();
    Step();
    runner.SetPosition({2, 0, 0});
    runner.SetRotation(Euler({30, 90, 0}));
    Step();
    EXPECT_LT(glm::distance(Find("Eye").Pose().Position(), Vec3(0, 3, -8)), 0.5f);
    StepSeconds(4);
    // A centring of 0.75 leaves a quarter of the sidestep: 2 * 0.25 = 0.5. After the turn by 90
    // degrees, 8 behind means -8 along x. The pitch of 30 degrees has no part in it, so the height
    // stays 3.
    EXPECT_LT(glm::distance(Find("Eye").Pose().Position(), Vec3(0.5f - 8, 3, 0)), 0.01f);

    // The jump also drops the turn, so the offset points along z again, without any lag after one
    // frame.
    runner.SetLocal({{0, 0, 300}});
    Step();
    EXPECT_LT(glm::distance(EyeFromRunner(), Vec3(0, 3, -8)), 0.01f);
}

TEST_F(CameraRigTest, SweepsRoundARunnerAndKeepsItInViewThenCutsBack) {
    Find("Runner").Add<Runner>();
    StepSeconds(1);
    Enable("Chase", false);
    // The camera's own object is moved far away. The blend has to start from where the eye was, or
    // the limit of 0.05 in the first frame would break.
    Find("Chase").Pose().SetPosition({0, 0, -500});
    Enable("Finish", true);

    Vec3 last = EyeFromRunner();
    for (int frame = 0; frame < 61; ++frame) {
        Step();
        const Vec3 arm = EyeFromRunner();
        ASSERT_LT(glm::distance(arm, std::exchange(last, arm)), frame == 0 ? 0.05f : 0.8f) << frame;
        // A straight way from behind the runner to the front would pass close by it. The distance
        // of more than 6 holds just if the eye goes round.
        ASSERT_GT(glm::length(arm), 6) << frame;
        ASSERT_GT(glm::dot(Find("Eye").Pose().Forward(), Normalized(-arm)), 0.98f) << frame;
    }
    EXPECT_LT(glm::distance(last, Vec3(0.1f, 2, 6)), 0.05f);
    EXPECT_EQ(Camera::Main()->fieldOfView, 40);

    // Finish is still enabled, so the camera enabled last wins. Chase sets no blend time and takes
    // over in one frame, at -8 and not -9, because a cut begins without lag.
    Enable("Chase", true);
    Step();
    EXPECT_LT(glm::distance(EyeFromRunner(), Vec3(0, 3, -8)), 0.01f);
}

using SpringBoneTest = StartedEngineTest;

// The sudden 50 units a second push the bone back to its limit, where the z of its up direction is
// -sin(20 degrees), about -0.34. It then swings past the upright and comes to rest there, since
// speed alone, without a change in it, does not bend it.
TEST_F(SpringBoneTest, TrailsAStartWithinItsLimitSwingsBackAndSettlesInASteadyRun) {
    SceneObject& carrier =
        Spawn(R"({"children": [{"components": {"SpringBone": {"tip": [0, 1, 0], "maxAngle": 20}}}]})");
    const Transform& bone = carrier.Child(0).Pose();
    Step(5);
    carrier.Add<Runner>().speed = 50;
    float back = 0;
    float forth = 0;
    // The step runs after each reading, so the first reading is of the bone at rest.
    for (int frame = 0; frame < 180; ++frame, Step()) {
        back = std::min(back, bone.Up().z);
        forth = std::max(forth, bone.Up().z);
    }
    EXPECT_NEAR(back, -std::sin(glm::radians(20.0f)), 0.01f);
    EXPECT_GT(forth, 0.03f);
    EXPECT_NEAR(bone.Up().z, 0, 0.005f);
}

}  // namespace
}  // namespace Qwyn
