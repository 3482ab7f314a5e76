/*
 * Checks the money that circles the runner and the props along the track. The Tornado and Traps
 * tests open the game, let notes reach the player and compare the dollar counter with what became
 * of the notes. A removed note can live on for a while before it is destroyed, so tests hold it in
 * a Ref, which turns empty when the note is gone. The Props tests start the engine without the
 * game and spawn single objects from JSON.
 */
#include "game/tornado.h"

#include <fmt/format.h>

#include "game/aim_prop.h"
#include "game/counter_text.h"
#include "game/money_generator.h"
#include "game/pickup.h"
#include "game/screen_elements.h"
#include "platform/content/resources.h"
#include "platform/input/devices.h"
#include "platform/motion/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/errors.h"
#include "platform/services/haptics.h"
#include "support/game_test.h"

using namespace Qwyn;

namespace {

class Tornado : public GameTest {
protected:
    static KvTornado& TheTornado() { return Find("Player").Require<KvTornado>(); }

    // Makes a new note beside the player and offers it to the tornado, with no collision needed.
    // Outside a run the tornado refuses it, so the result may be a note that was not caught;
    // WasCaught tells. A caught note is worth 10 dollars.
    static KvMove& Catch() {
        KvMove& note = Resources::Require<Template>("money/note").Instantiate().Require<KvMove>();
        note.Pose().SetPosition(Find("Player").Pose().Position() + Vec3(1, 0.3f, 0));
        TheTornado().AddMoney(note);
        return note;
    }

    // A held note is a child of its ring, so the ring's height tells which one took it. The note
    // must be held, or there is no ring to ask.
    static float RingHeight(const KvMove& note) { return note.Object().Parent()->Pose().LocalPosition().y; }
};

TEST_F(Tornado, FillsItsRingsFromTheBottomAndSettlesIntoACone) {
    OpenGameWith("");
    Manager().StartGame();
    std::vector<Ref<KvMove>> notes;
    for (int i = 0; i < 10; ++i) notes.emplace_back(Catch());
    // The lowest ring takes two notes (0 and 1), the next one seven (2 to 8), and note 9 opens the
    // third.
    EXPECT_FLOAT_EQ(RingHeight(*notes[1]), 0.2f);
    EXPECT_FLOAT_EQ(RingHeight(*notes[2]), 0.4f);
    EXPECT_FLOAT_EQ(RingHeight(*notes[8]), 0.4f);
    EXPECT_FLOAT_EQ(RingHeight(*notes[9]), 0.6f);

    // Frees a place in the lowest ring; the next catch has to fill that gap before it goes to a
    // higher ring.
    notes[0]->Remove();
    EXPECT_FLOAT_EQ(RingHeight(Catch()), 0.2f);
    for (int i = 0; i < 200; ++i) Catch();
    StepSeconds(3);
    // 10 notes, less one, plus one, plus 200 make 210 notes of 10 dollars each.
    EXPECT_EQ(TextOf("Dollars"), "x2.1K");
    // The distance from the ring's axis: the factor (1, 0, 1) drops the height. The cone shows in
    // note 9, on the third ring, settling farther out than note 1 on the lowest.
    const auto radius = [](Ref<KvMove> note) { return glm::length(note->Pose().LocalPosition() * Vec3(1, 0, 1)); };
    EXPECT_LT(radius(notes[1]), 0.1f);
    EXPECT_GT(radius(notes[9]), 0.15f);
    EXPECT_LT(radius(notes[9]), 0.3f);
}

TEST_F(Tornado, CountsEachPickupOnceEachWay) {
    OpenGameWith("");
    std::vector<HapticKind> felt;
    Haptics::Played.Subscribe([&felt](HapticKind kind) { felt.push_back(kind); });
    EXPECT_FALSE(Catch().WasCaught()) << "the intake is closed in the lobby";
    Manager().StartGame();
    KvMove& note = Catch();
    Catch();
    // Offering a held note again must not count: two notes stay 20 dollars, with two light
    // impacts.
    TheTornado().AddMoney(note);
    EXPECT_EQ(TextOf("Dollars"), "x20");
    // Two removals in a row cost the 10 dollars once and give one Failure, and a note that was
    // removed cannot be caught again.
    note.RemoveAbyss();
    note.Remove();
    TheTornado().AddMoney(note);
    EXPECT_EQ(TextOf("Dollars"), "x10");
    EXPECT_EQ(felt, (std::vector{HapticKind::LightImpact, HapticKind::LightImpact, HapticKind::Failure}));
}

TEST_F(Tornado, WhatATrapKnockedOffGoesWithTheRunThatIsLeft) {
    OpenGameWith("");
    for (const auto leave : {&PjGameManager::RestartLevel, &PjGameManager::OpenLobby}) {
        Manager().StartGame();
        const Ref<KvMove> knocked = Catch();
        const Ref<KvMove> held = Catch();
        knocked->Remove(Vec3(0, 1, 0));
        // The knocked note is still in flight after five frames, so the leave below meets one note
        // in the air and one in a ring.
        Step(5);
        ASSERT_TRUE(knocked && knocked->Object().ActiveInHierarchy());
        (Manager().*leave)();
        // The note is switched off at once, within the call, and destroyed by the end of the next
        // frame.
        EXPECT_FALSE(knocked->Object().ActiveInHierarchy());
        Step();
        EXPECT_FALSE(knocked || held);
        EXPECT_EQ(TextOf("Dollars"), "x0");
    }
}

TEST_F(Tornado, ATornadoWithoutRingsIsRefusedWhereItIsWritten) {
    Start();
    EXPECT_THAT(
        [this] {
            Spawn(R"({"components": {"KvTornado": {"_prefabCenter": "game/ring", "_countCircle": 0},
                                     "PjPlayerController": {}}})");
        },
        testing::ThrowsMessage<ContentError>(testing::HasSubstr("_countCircle: expected a number from 1 to 100")));
}

TEST_F(Tornado, WhatTheWinThrowsOffCostsNothingAndGoes) {
    OpenGameWith("");
    Manager().StartGame();
    const Ref<KvMove> note = Catch();
    Manager().LevelComplete();
    // The run is already won, so this removal must leave the counter at x10; the note still goes,
    // within 2.1 seconds.
    note->Remove();
    EXPECT_EQ(TextOf("Dollars"), "x10");
    StepSeconds(2.1);
    EXPECT_FALSE(note);
}

TEST_F(Tornado, ARestartInMidRunTakesNoPickupIntoTheLobbyAndStartsWithFreshRingsAndNoDebt) {
    OpenGameWith("");
    // The two child counts tell whether the rings are there: a restart has to return to the idle
    // count, and the next start to exactly the running one, with no old rings left over.
    const std::size_t idle = Find("Player").ChildCount();
    Manager().StartGame();
    const std::size_t running = Find("Player").ChildCount();
    const Ref<KvMove> note = Catch();
    Manager().RestartLevel();
    // Comes after the restart but before the next frame, while the note still exists. If this loss
    // were counted, it would show as a debt in the run that follows.
    note->Remove();
    Step();
    EXPECT_FALSE(note);
    EXPECT_EQ(Find("Player").ChildCount(), idle);
    EXPECT_FALSE(Catch().WasCaught()) << "the intake is closed in the lobby";

    Manager().StartGame();
    Step();
    EXPECT_EQ(TextOf("Dollars"), "x0");
    EXPECT_EQ(Find("Player").ChildCount(), running);
}

TEST_F(Tornado, ADragSteersAsFarAsTheEdgeAndTheOffsetOutlivesTheLevel) {
    OpenGameWith("");
    const Transform& player = Find("Player").Pose();
    Devices::Queue(MouseReport{.position = Vec2(270, 300), .leftButton = true});
    Step(2);
    ASSERT_EQ(Manager().StateGame(), GameState::Game);
    // Names no button, and the drag goes on: the button from the first report still counts as
    // held.
    Devices::Queue(MouseReport{.position = Vec2(0, 300)});
    Step(3);
    EXPECT_LT(player.Position().x, -0.1f);
    StepSeconds(1);
    // One second is enough to reach the edge at x -2, where the runner stops exactly.
    EXPECT_FLOAT_EQ(player.Position().x, -2);

    Devices::Queue(MouseReport{.leftButton = false});
    Manager().NextLevel();
    Manager().StartGame();
    Step(3);
    EXPECT_FLOAT_EQ(player.Position().x, -2);
}

// `fields` goes as JSON into the trap's DxTraps component. `takes` tells whether the held note is
// lost to the trap.
struct TrapCase {
    const char* name;
    const char* fields;
    bool takes;
    Vec3 least;  ///< Bounds on where a note is a second after the hit, seen from the trap.
    Vec3 most;
};

class Traps : public Tornado, public testing::WithParamInterface<TrapCase> {};

// The runner starts at z 5 and moves 7 units a second. It catches the first note near z 7 and
// reaches the trap at z 30 after about 3.5 seconds. The note "Lying" is inside the trap's box,
// which reaches 3 units to each side once turned, but nobody holds it, so it must keep its tag.
TEST_P(Traps, ActOnHeldPickupsOnlyAndEachInItsOwnWay) {
    OpenGameWith(fmt::format(R"(
        {{"template": "money/note", "at": 0.07}},
        {{"template": "money/note", "name": "Lying", "at": 0.3, "offset": [2, 0, 0]}},
        {{"template": "placed", "name": "Trap", "at": 0.3, "turn": [0, 90, 0], "components": {{
          "BoxCollider": {{"isTrigger": true, "size": [1, 6, 6]}}, "MeshRenderer": {{}}, "DxTraps": {{ {} }} }} }})",
                             GetParam().fields));
    const Ref<SceneObject> note = Find("Note");
    Manager().StartGame();
    StepSeconds(2);
    ASSERT_EQ(TextOf("Dollars"), "x10");
    StepSeconds(2.3);

    EXPECT_EQ(TextOf("Dollars"), GetParam().takes ? "x0" : "x10");
    EXPECT_EQ(note->Tag(), GetParam().takes ? "Untagged" : "Money");
    EXPECT_EQ(Find("Lying").Tag(), "Money");
    EXPECT_EQ(Find("Trap").Require<MeshRenderer>().Enabled(), GetParam().name != std::string("Abyss"));
    // After 2 + 2.3 seconds the runner is at z 5 + 4.3 * 7 = 35.1. A note that is still held is
    // therefore about 5 units past the trap, within the bounds of 4 to 7.
    const Vec3 place = note->Pose().Position() - Vec3(0, 0, 30);
    // Clamping leaves a point inside the bounds as it is, so equality means that the note lies
    // within them on all three axes.
    EXPECT_EQ(glm::clamp(place, GetParam().least, GetParam().most), place)
        << place.x << " " << place.y << " " << place.z;
    StepSeconds(1.5);
    EXPECT_EQ(!note, GetParam().takes);
}

// A PushAway trap without an impact vector takes nothing and shares its bounds with Disable. The
// other bounds tell the kinds apart: pushed to the side, left near the ground, or sunk below it.
const TrapCase kTrapCases[] = {
    {"PushAway", R"("_typeOfExposure": "PushAway", "_impactVector": "/")", true, {3, -4, -1}, {10, 0, 4}},
    {"Unarmed", R"("_typeOfExposure": "PushAway")", false, {-1, 0, 4}, {1, 1.2f, 7}},
    {"WithoutImpacts", R"("_typeOfExposure": "WithoutImpacts")", true, {-1, 0, -1}, {1, 0.4f, 4}},
    {"Abyss", R"("_typeOfExposure": "Abyss")", true, {-1, -4, -1}, {1, -1, 4}},
    {"Disable", R"("_typeOfExposure": "Disable")", false, {-1, 0, 4}, {1, 1.2f, 7}}};
// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, Traps, testing::ValuesIn(kTrapCases), [](const auto& test) { return test.param.name; });

using Props = StartedEngineTest;

TEST_F(Props, AMoverSwingsBetweenItsBoundsOnItsAxisAlone) {
    const Transform& pose = Spawn(R"({"position": [5, 9, 7], "components": {"DxMover": {"_target": ".",
        "_settings": {"MinValue": 0, "MaxValue": 1, "MoveType": "YPosition"}}}})")
                                .Pose();
    // One unit a second between 0 and 1 makes a swing of two seconds. The 9 in the spawned
    // position is replaced, while x 5 and z 7 must stay.
    for (const float expected : {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}) {
        StepSeconds(0.5);
        EXPECT_NEAR(glm::distance(pose.Position(), {5, expected, 7}), 0, 0.09);
    }
}

TEST_F(Props, APropellerTurnsFiveDegreesASecondForEachUnit) {
    const Transform& pose = Spawn(R"({"components": {"DxPropeller": {"_propeller": ".", "_speedRotate": 18,
        "_typeRotate": "YRotate"}}})")
                                .Pose();
    StepSeconds(1);
    // 18 units * 5 degrees make 90 degrees in one second, a quarter turn from forward to right.
    EXPECT_NEAR(glm::distance(pose.Forward(), kRight), 0, 1e-3);
}

TEST_F(Props, PlacementPutsATopLevelObjectOfASceneOntoTheTrack) {
    WriteAsset("scenes/Placed.json", R"({"objects": [
        {"name": "Track", "position": [0, 3, 0], "components": {"Spline": {"points": [[0, 0, 0], [10, 0, 0]]}}},
        {"template": "placed", "name": "Thing", "track": "Track", "at": 0.4, "offset": [1, 0, 0], "turn": [0, 90, 0]}]})");
    Scenes::LoadAdditively("Placed");
    Step();
    const SceneObject& thing = Find("Thing");
    EXPECT_EQ(thing.Parent()->Name(), "Track");
    // 0.4 of a track 10 long is x 4, and the track's own height adds y 3. The track runs along x,
    // so its right is -z: the offset of 1 gives z -1, and the quarter turn faces that way too.
    EXPECT_NEAR(glm::distance(thing.Pose().Position(), {4, 3, -1}), 0, 1e-3);
    EXPECT_NEAR(glm::distance(thing.Pose().Forward(), -kForward), 0, 1e-3);
}

TEST_F(Props, TheGeneratorLaysFiveHundredPickupsAndPilesTheLastAtTheEnd) {
    SceneObject& track = Spawn(R"({"scale": 2, "components": {"Spline": {"points": [[0, 0, 0], [0, 0, 100]]}}})");
    Spawn(R"({"components": {"KvGeneratorMoney": {"_prefabsMoney": ["money/note", "money/gold"]}}})")
        .Require<KvGeneratorMoney>()
        .Init(track.Get<Spline>());

    ASSERT_EQ(track.ChildCount(), 500);
    EXPECT_NEAR(track.Child(0).Pose().LocalPosition().z, 10, 1e-3);
    // The track is scaled by 2, yet a pickup keeps its own size in the world.
    EXPECT_EQ(track.Child(0).Pose().World().scale, Vec3(1));
    EXPECT_LT(track.Child(449).Pose().LocalPosition().z, 99.9f);
    // Child 449 still lies short of the end, while 451 and 499 share one place.
    EXPECT_EQ(track.Child(451).Pose().Position(), track.Child(499).Pose().Position());
}

TEST_F(Props, TheAimPropFollowsItsJitteringTargetUntilStopped) {
    Spawn(R"({"template": "scenery/cannon"})");
    StepSeconds(1);
    const Transform& star = Find("Star").Pose();
    const Transform& barrel = Find("Barrel").Pose();
    EXPECT_GT(glm::length(Vec2(star.LocalPosition())), 0.01f);
    // A dot product above 0.999 allows the barrel an error of about 2.5 degrees.
    EXPECT_GT(glm::dot(barrel.Forward(), Normalized(star.Position() - barrel.Position())), 0.999f);

    barrel.Object().Require<PjPistolRandom>().StopIEnumerator();
    StepSeconds(3);
    const Vec3 rest = star.Position();
    StepSeconds(1);
    EXPECT_FALSE(star.Object().ActiveSelf());
    EXPECT_NEAR(glm::distance(star.Position(), rest), 0, 1e-3);
}

TEST_F(Props, APickupBelowTheLevelSwitchesItselfOff) {
    // The two heights enclose the limit: -2.9 stays on and -3.1 goes off within one frame.
    const SceneObject& low = Spawn(R"({"position": [0, -2.9, 0], "components": {"PjObjectMoney": {}}})");
    const SceneObject& fallen = Spawn(R"({"position": [0, -3.1, 0], "components": {"PjObjectMoney": {}}})");
    Step();
    EXPECT_TRUE(low.ActiveSelf());
    EXPECT_FALSE(fallen.ActiveSelf());
}

TEST_F(Props, TheKeyboardDriverWalksOnTheGroundNoFasterDiagonally) {
    const Transform& pose = Spawn(R"({"position": [0, 5, 0], "components": {"CharacterMover": {},
        "KvTorandoController": {"_speed": 2}}})")
                                .Pose();
    Devices::Queue(KeyReport{Key::A, true});
    Devices::Queue(KeyReport{Key::W, true});
    StepSeconds(1);
    // Both keys together still give 2 units in one second, about 1.41 along each axis, and not
    // 2.83. The height falls from 5 to 0.
    EXPECT_NEAR(glm::distance(pose.Position(), 2.0f * Normalized({-1, 0, 1})), 0, 0.09);
}

TEST_F(Props, AWindowWhoseControllerIsSwitchedOffPlaysItsEntranceAgain) {
    const SceneObject& window = Spawn(R"({"components": {"DxWellUiController": {}, "Animator": {"controller": {
        "states": {"Shown": {}, "Entrance": {}}, "transitions": [{"to": "Entrance", "on": "Reset"}]}}}})");
    // Lets the animator enter its first state, Shown, before the switch-off triggers Reset.
    Step();
    window.Require<DxWellUiController>().SetEnabled(false);
    Step();
    EXPECT_EQ(window.Require<Animator>().State(), "Entrance");
}

TEST_F(Props, AnActorWearsExactlyOneLook) {
    Spawn(R"({"template": "people/actor"})");
    Step();
    // Counts the active children, so both an actor with no look and one with two looks at once
    // fail.
    EXPECT_EQ(std::ranges::count_if(Find("Dancer").Children(), &SceneObject::ActiveSelf), 1);
}

}  // namespace
