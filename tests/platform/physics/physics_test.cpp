/*
 * Runs triggers, falling bodies and a sliding character through a started engine, and checks the
 * overlap of bare shapes without one. Witness writes each entering into a shared list, which
 * NewContacts fills by stepping the engine and then takes away, so that a check sees what came
 * since the last one. The helpers build scene objects from JSON, and a note stays kinematic until
 * Drop hands it to gravity.
 */
#include <fmt/format.h>

#include <utility>

#include "platform/content/types.h"
#include "platform/motion/spline.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/time.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stands outside the fixture and so outlasts a test; only NewContacts empties it.
std::vector<std::string> contacts;

class Witness : public Component {
public:
    std::function<void(SceneObject&)> reaction;

private:
    void OnTriggerEnter(SceneObject& other) override {
        // The object that is told comes first: "Zone<Note" says that the zone heard of the note.
        contacts.push_back(Object().Name() + "<" + other.Name());
        // Runs after the entry is written, so the list keeps its order even when the reaction
        // destroys or spawns objects.
        if (reaction) reaction(other);
    }
};

class PhysicsTest : public StartedEngineTest {
protected:
    PhysicsTest() { Types::Register<Witness>(); }

    SceneObject& Make(std::string_view name, Vec3 at, std::string_view components, Ref<SceneObject> parent = {}) {
        // Doubled braces leave fmt as single ones. The components follow a comma, so they must not
        // be empty, or the JSON would end in a stray comma.
        return Spawn(fmt::format(R"({{"name": "{}", "position": [{}, {}, {}], "components": {{"Witness": {{}}, {}}}}})",
                                 name, at.x, at.y, at.z, components),
                     parent);
    }
    SceneObject& Zone(std::string_view name, Vec3 at) {
        return Make(name, at, R"("BoxCollider": {"size": 2, "isTrigger": true})");
    }
    SceneObject& Note(std::string_view name, Vec3 at, Ref<SceneObject> parent = {}) {
        return Make(name, at,
                    R"("BoxCollider": {"size": [0.5, 0.06, 0.3]}, "RigidBody": {"isKinematic": true, "mass": 2})",
                    parent);
    }
    // The root lies 20 behind the origin, so the second point of the spline falls on the origin
    // itself, and what is dropped from {0, 1, 0} lands on the track.
    SceneObject& Road() {
        return Spawn(R"({"position": [0, 0, -20], "components": {"Track": {}, "TrackCollider": {},
            "Spline": {"points": [[0, 0, 0], [0, 0, 20], [12, 3, 45], [0, 1, 70]]}}})");
    }

    static void Drop(SceneObject& note) { note.Require<RigidBody>().SetIsKinematic(false); }
    static std::vector<std::string> NewContacts() {
        Step(3);
        return std::exchange(contacts, {});
    }
};

// The radius rounds the box and adds to its half size. The cube and the upright capsule thus touch
// at 1 + 1 + 0.5 = 2.5, the turned cube at 1 + √2 = 2.414, and the sphere meets the cube's edge at
// √2 + 0.5 = 1.914.
TEST(Volume, OverlapsByItsTrueShape) {
    const Volume cube{.halfSize = Vec3(1)};
    const Volume capsule{.halfSize = {0, 1, 0}, .radius = 0.5f};
    const Quat turned = AngleAxis(45, kUp);
    const struct {
        Volume fixed, moved;
        Vec3 direction;
        float touchesAt;
    } cases[] = {
        {cube, cube, kRight, 2},
        {cube, {.rotation = turned, .halfSize = Vec3(1)}, kRight, 2.414f},
        {cube, {.radius = 0.5f}, Normalized({1, 1, 0}), 1.914f},
        {cube, capsule, kUp, 2.5f},
        {capsule, {.rotation = AngleAxis(90, kRight), .halfSize = {0, 3, 0}, .radius = 0.25f}, kRight, 0.75f},
        {capsule, {.halfSize = {2, 0, 2}}, kUp, 1.5f},
    };
    // Each case is copied, since the loop below moves the centre of its shape.
    for (auto [fixed, moved, direction, touchesAt] : cases) {
        for (const float gap : {-0.3f, -0.01f, 0.01f, 0.3f}) {
            moved.center = direction * (touchesAt + gap);
            EXPECT_EQ(fixed.Overlaps(moved), gap < 0) << touchesAt << " " << gap;
            EXPECT_EQ(moved.Overlaps(fixed), gap < 0) << touchesAt << " " << gap;
        }
    }
}

TEST_F(PhysicsTest, ATriggerReportsEachEnteringOnceToBothObjects) {
    SceneObject& zone = Zone("Zone", {});
    SceneObject& ring = Spawn(R"({"name": "Ring", "components": {"Witness": {}}})");
    SceneObject& note = Note("Note", {5, 0, 0}, ring);
    const auto entered = ElementsAre("Zone<Note", "Note<Zone");
    EXPECT_THAT(NewContacts(), IsEmpty());

    // The note hangs 5 along x from the ring, so it comes to 1 and its near side, at 0.75, is
    // within the zone's edge at 1. Moving only the parent must count as an entering.
    ring.Pose().SetPosition({-4, 0, 0});
    EXPECT_THAT(NewContacts(), entered);
    EXPECT_THAT(NewContacts(), IsEmpty());
    note.SetParent({});
    note.Pose().SetPosition({0.5f, 0, 0});
    EXPECT_THAT(NewContacts(), IsEmpty());

    // The zone now reaches 0.1 each way and the note begins at 0.25. The parting goes unreported,
    // but it makes the next overlap a new entering.
    zone.Pose().SetLocalScale(Vec3(0.1f));
    EXPECT_THAT(NewContacts(), IsEmpty());
    zone.Pose().SetLocalScale(Vec3(1));
    EXPECT_THAT(NewContacts(), entered);

    note.Require<Collider>().SetEnabled(false);
    EXPECT_THAT(NewContacts(), IsEmpty());
    note.Require<Collider>().SetEnabled(true);
    EXPECT_THAT(NewContacts(), entered);
}

TEST_F(PhysicsTest, OnlyTriggersAndVisitorsOfDifferentObjectsMeet) {
    Make("Player", {}, R"("CharacterMover": {}, "SphereCollider": {"isTrigger": true})");
    Zone("End", {});
    SceneObject& rock = Make("Rock", {}, R"("BoxCollider": {})");
    EXPECT_THAT(NewContacts(), ElementsAre("End<Player", "Player<End"));

    // A body makes the rock a visitor, even a kinematic one, so it now meets both triggers. In
    // each pair the trigger hears first, and the older contact of player and end is not told
    // again.
    rock.Add<RigidBody>([](RigidBody& body) { body.SetIsKinematic(true); });
    EXPECT_THAT(NewContacts(), ElementsAre("Player<Rock", "Rock<Player", "End<Rock", "Rock<End"));
}

TEST_F(PhysicsTest, AHandlerMayChangeTheSceneWhileContactsAreReported) {
    // The collider goes off before the pit has its turn, so the pit reports nothing, yet the
    // visitor still hears of the saw.
    Zone("Saw", {}).Require<Witness>().reaction = [this](SceneObject& other) {
        other.Require<Collider>().SetEnabled(false);
        Destroy(other);
        // The name is still readable after Destroy. Only A brings a successor, so the chain ends
        // with C, which enters within the three steps of NewContacts.
        if (other.Name() == "A") Note("C", {});
    };
    Zone("Pit", {});
    Note("A", {});
    Note("B", {});
    EXPECT_THAT(NewContacts(), ElementsAre("Saw<A", "A<Saw", "Saw<B", "B<Saw", "Saw<C", "C<Saw"));
}

TEST_F(PhysicsTest, ThrownNotesComeToRestOnTheTrackWhereverItBendsAndClimbs) {
    SceneObject& road = Road();
    const Spline& spline = road.Require<Spline>();
    std::vector<Ref<SceneObject>> notes;
    for (int i = 0; i < 60; ++i) {
        const CurveSample sample = spline.SampleAt(5 + static_cast<float>(i) * 1.1f);
        // The notes start on alternate sides, 1.8 from the middle, and 0.5 to 6.5 above the track,
        // measured in the frame of the curve at that place.
        const Vec3 offset{i % 2 == 0 ? 1.8f : -1.8f, 0.5f + static_cast<float>(i % 7), 0};
        notes.push_back(Note("Note", sample.location + sample.rotation * offset, road));
        Drop(*notes.back());
    }
    StepSeconds(4);
    for (const Ref<SceneObject>& note : notes) {
        const Vec3 place = note->Pose().LocalPosition();
        // Both places are in the road's own space, as the notes are its children. The height is
        // taken along the track's up, so a slope or bank does not spoil it.
        const CurveSample below = spline.SampleAt(spline.Project(place));
        EXPECT_NEAR(glm::dot(place - below.location, below.up), 0.1f, 0.17f) << place.z;
    }
}

TEST_F(PhysicsTest, NotesFallBesideTheTrackOrWithoutAColliderOrOnceItIsGone) {
    SceneObject& road = Road();
    Make("Player", {0, 1, 0}, R"("CharacterMover": {})");
    SceneObject& resting = Note("Resting", {0, 1, 0});
    SceneObject& ghost = Note("Ghost", {0, 1, 0});
    SceneObject& beside = Note("Beside", {5, 1, 0});
    for (SceneObject* note : {&resting, &ghost, &beside}) Drop(*note);
    Step(5);
    // The ghost loses its collider in mid-fall, after five steps, and must drop through the track
    // that holds its twin.
    ghost.Require<Collider>().SetEnabled(false);
    StepSeconds(2);
    EXPECT_LT(glm::length(resting.Pose().Position()), 0.7f);
    EXPECT_LT(ghost.Pose().Position().y, -10);
    EXPECT_LT(beside.Pose().Position().y, -10);

    // The resting note has to start falling again once its support is gone.
    Destroy(road);
    StepSeconds(1);
    EXPECT_LT(resting.Pose().Position().y, -3);
}

TEST_F(PhysicsTest, AnImpulseGivesABallisticFlightWhateverTheParentDoes) {
    SceneObject& ring = Spawn(R"({"rotation": [20, 90, 0], "scale": 2})");
    SceneObject& note = Note("Note", {}, ring);
    RigidBody& body = note.Require<RigidBody>();
    // Given to a kinematic body, this must leave no trace: at mass 2 it would be a speed of 50
    // along x after the drop.
    body.AddImpulse({100, 0, 0});
    Step(3);
    Drop(note);
    // With mass 2 the speed is 5 up and 3 along z. The flight is back at its starting height after
    // 50 fixed steps, having gone 3 along z.
    body.AddImpulse({0, 10, 6});

    const std::int64_t start = Time::FixedStepCount();
    // Counts fixed steps and not calls of Step, because the flight depends on the former.
    while (Time::FixedStepCount() < start + 50) {
        ring.Pose().SetLocal({ring.Pose().Position() + kRight, Euler({0, 5, 0}) * ring.Pose().Rotation(), Vec3(2)});
        Step();
    }
    EXPECT_NEAR(note.Pose().Position().x, 0, 1.01f);  // The parent carried it until the first step.
    EXPECT_NEAR(note.Pose().Position().y, 0, 0.05f);
    EXPECT_NEAR(note.Pose().Position().z, 3, 0.01f);

    // A place set from outside holds for a flying body too; x then stays at 50, as there is no
    // speed along it.
    note.Pose().SetPosition({50, 0, 0});
    Step(2);
    EXPECT_NEAR(note.Pose().Position().x, 50, 0.01f);
    body.SetIsKinematic(true);
    const Vec3 caught = note.Pose().Position();
    Step(5);
    EXPECT_EQ(note.Pose().Position(), caught);
}

TEST_F(PhysicsTest, AbsurdScalesNeitherCrashNorDisturbOtherBodies) {
    Road();
    SceneObject& note = Note("Note", {0, 1, 0});
    Drop(note);
    // Zero flattens the children, the negative mirrors them, squares of the tiny and the huge
    // leave the range of a float, and infinity times a zero offset gives NaN.
    for (const float scale : {0.0f, -1.0f, 1e-30f, 1e30f, std::numeric_limits<float>::infinity()}) {
        SceneObject& odd = Spawn(R"({"position": [500, 0, 0]})");
        odd.Pose().SetLocalScale(Vec3(scale));
        Drop(Note("Flying", {3, 1, 0}, odd));
        Make("Zone", {3, 1, 0}, R"("SphereCollider": {"isTrigger": true})", odd);
        Make("Rock", {3, 0, 0}, R"("CapsuleCollider": {})", odd);
        Make("Walker", {3, 0, 0}, R"("CharacterMover": {})", odd).Require<CharacterMover>().Move(kForward);
        Step(20);
    }
    // The ordinary note has lain on the track through all of it.
    EXPECT_LT(glm::length(note.Pose().Position()), 0.7f);
}

TEST_F(PhysicsTest, ACharacterSlidesAlongObstaclesAndWalksThroughAllElse) {
    SceneObject& walker = Make("Walker", {}, R"("CharacterMover": {"center": [0, 1, 0]})");
    Road();
    // The near face is at 2.05 - 0.05 = 2, and the walker is stopped at 1.5, half a unit short of
    // it.
    Make("Wall", {2.05f, 1, 0}, R"("BoxCollider": {"size": [0.1, 4, 40]})");
    Zone("Zone", {0, 1, 1});
    Note("Note", {1, 1, 1});

    // Acts at once, without a step. The wall takes the rest of the way along x and the road the
    // way down, while the full 4 along z remain; the zone around the start does not hold the
    // walker.
    walker.Require<CharacterMover>().Move({5, -1, -4});
    EXPECT_LT(glm::distance(walker.Pose().Position(), Vec3(1.5f, 0, -4)), 0.25f);
    EXPECT_NEAR(walker.Pose().Position().x, 1.5f, 0.02f);
}

}  // namespace
}  // namespace Qwyn
