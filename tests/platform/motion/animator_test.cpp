/*
 * Plays animator controllers written as JSON and checks poses, fields and states after a number of
 * frames, then checks which mistakes in content are refused and how the error reads. Figure spawns
 * an animated object with a controller inside it, while the tests of names write controllers and
 * templates as assets and load those. ExpectTakenOrRefused compares whole messages, line number
 * included, so line breaks in the JSON texts are part of the cases. The frame counts rest on sixty
 * frames to a second.
 */
#include "platform/motion/animator.h"

#include <fmt/format.h>

#include <span>

#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "platform/content/template.h"
#include "platform/content/types.h"
#include "platform/motion/feedback_sequence.h"
#include "platform/motion/keyframes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A template, and the end of the error that refuses it: its line and what it says. Null: taken.
struct TemplateCase {
    std::string text;
    const char* error;
};

/// Sets names on the animator of its object.
class Waver : public Component {
public:
    // The names are declared and not set by any code here; the declaration is what loading checks
    // against the controller beside this component.
    static void Describe(Fields<Waver>& fields) { fields.SetsOnAnimator({.flags = {"Music"}, .triggers = {"Clap"}}); }
};

/// Sets names on the animator that it refers to, and on that of the root of a template.
class Cuer : public Component {
public:
    static void Describe(Fields<Cuer>& fields) {
        // Both references are optional, so that a case can leave one out and test the other alone.
        fields.Add("dancer", &Cuer::dancer).Optional();
        fields.Add("troupe", &Cuer::troupe).Optional();
        // A reference to an animator and one to a template are declared alike, but the second is
        // checked against the animator at the template's root. The error then names the field,
        // "dancer" or "troupe", and not the controller.
        fields.SetsOnAnimator("dancer", &Cuer::dancer, {.triggers = {"Clap"}});
        fields.SetsOnAnimator("troupe", &Cuer::troupe, {.flags = {"Music"}});
    }

    Ref<Animator> dancer;
    Ref<Template> troupe;
};

class AnimatorTest : public StartedEngineTest {
protected:
    /// A figure with two arms of one name.
    Animator& Figure(std::string_view controller, std::string_view fields = "") {
        // The arms differ on purpose: the first has a position, a scale and a renderer, the second
        // sits under Hat and has none of these. A track for "Arm" has to cope with both.
        constexpr std::string_view kChildren = R"([
            {"name": "Arm", "position": [1, 0, 0], "scale": 2, "components": {"MeshRenderer": {"color": "#FF0000"}}},
            {"name": "Hat", "children": [{"name": "Arm"}]}])";
        return Spawn(fmt::format(R"({{"components": {{"Animator": {{{} "controller": {{{}}}}}}}, "children": {}}})",
                                 fields, controller, kChildren))
            .Require<Animator>();
    }

    static std::string StateAfter(const Animator& animator, int frames) {
        Step(frames);
        return std::string(animator.State());
    }

    /// Writes each case as a template of its own and loads it.
    static void ExpectTakenOrRefused(std::string_view name, std::span<const TemplateCase> cases) {
        // The index becomes part of the file name, as in "figure3", so no case loads the template
        // of another.
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string file = fmt::format("{}{}", name, i);
            WriteAsset(fmt::format("templates/{}.json", file), cases[i].text);
            const auto load = [&file] { Resources::Load<Template>(file); };
            if (!cases[i].error) {
                EXPECT_NO_THROW(load()) << cases[i].text;
            } else {
                // The error begins after "templates/<name>.json:", so a case that expects "2:
                // argument: ..." also fixes the line.
                EXPECT_THAT(load, testing::ThrowsMessage<ContentError>(
                                      testing::StrEq(fmt::format("templates/{}.json:{}", file, cases[i].error))));
            }
        }
    }
};

TEST(Keyframes, InterpolateAsTheyAreWritten) {
    const struct {
        const char* keys;
        float time, value;
    } cases[] = {
        {"7", 1, 7},
        {"[0, 8]", 0.5f, 1.25f},
        {"[0, 8]", 5, 8},
        {"[0, 1, 2, 3, 4]", 0.625f, 1.25f},  // No halt at a key on the way.
        {"[0, 9, 9, 0]", 1, 9},              // No swing beyond one.
        {R"({"0.5": 2, "1": 4})", 0, 2},
        {R"({"0": 0, "0.5": 4, "1.5": 2})", 1, 3},
    };
    for (const auto& [keys, time, value] : cases) {
        EXPECT_NEAR(Keyframes(Json::Parse(keys, "keys"), 1, {.length = 2}).At(time).x, value, 1e-4f) << keys;
    }
}

// After 30 frames the clip of one second is halfway. Positions add to the rest, giving (1, 0 + 2,
// 0); scales multiply it, giving 2 * 1.5 = 3; the turn has reached 90 degrees, so forward points
// along x.
TEST_F(AnimatorTest, TracksDrivePosesAndFieldsFromTheirRest) {
    Animator& animator = Figure(R"("states": {"Wave": {"tracks": {
        "Arm:position.y": [0, 4], "Arm:scale": [1, 2], "Arm:MeshRenderer.color.a": [1, 0],
        "rotation": [[0, 0, 0], [0, 180, 0]]}}})");
    SceneObject& arm = animator.Object().Child(0);
    SceneObject& hat = animator.Object().Child(1);
    Step(30);
    EXPECT_LT(glm::distance(arm.Pose().LocalPosition(), Vec3(1, 2, 0)), 1e-3f);
    EXPECT_NEAR(arm.Pose().LocalScale().z, 3, 1e-3f);
    // The same track drives the second arm, which starts from its own rest.
    EXPECT_NEAR(hat.Child(0).Pose().LocalPosition().y, 2, 1e-3f);
    EXPECT_NEAR(animator.Pose().Forward().x, 1, 1e-3f);
    // Alpha is halfway from 1 to 0. The added 0.1 moves it from 127.5, on the edge of rounding, to
    // 0.6 * 255 = 153.
    EXPECT_EQ(Pixel::From(arm.Require<MeshRenderer>().color + Color{0, 0, 0, 0.1f}), (Pixel{255, 0, 0, 153}));

    // Losing one of its targets must not stop the track for the other, which goes on to its last
    // key and stays there.
    Destroy(arm);
    Step(60);
    EXPECT_NEAR(hat.Child(0).Pose().LocalPosition().y, 4, 1e-3f);

    // Switching the object off and on starts the clip again, so the arm is back near its first key
    // after one frame.
    animator.Object().SetActive(false);
    animator.Object().SetActive(true);
    Step();
    EXPECT_LT(hat.Child(0).Pose().LocalPosition().y, 0.1f);
}

// The first state listed is where the animator starts. A transition without "from" applies in any
// state, and one without a condition waits for the end of the clip, which a looping state does not
// reach.
TEST_F(AnimatorTest, FollowsFlagsTriggersAndTheEndsOfClips) {
    Animator& animator = Figure(R"(
        "states": {"Idle": {"loop": true}, "Dance": {"loop": true}, "Bump": {"length": 0.25}, "Gone": {}},
        "transitions": [{"to": "Gone", "on": "Hide"}, {"to": "Bump", "on": "Push"}, {"from": "Bump", "to": "Idle"},
                        {"from": "Idle", "to": "Dance", "if": "Dance"}, {"from": "Dance", "to": "Idle", "unless": "Dance"}])");
    // A trigger that no transition knows is accepted from code and does nothing.
    animator.SetTrigger("Unknown");
    EXPECT_EQ(StateAfter(animator, 90), "Idle");

    animator.SetTrigger("Push");
    EXPECT_EQ(StateAfter(animator, 10), "Bump");
    // The second push starts Bump again. Without that, its 0.25 seconds, or 15 frames, would be
    // over after the next 10 frames, 20 in all.
    animator.SetTrigger("Push");
    EXPECT_EQ(StateAfter(animator, 10), "Bump");
    EXPECT_EQ(StateAfter(animator, 10), "Idle");

    // Both triggers are set, and the transition listed first wins. The push must not be kept for
    // later, or it would lead from Gone to Bump and on to Idle within the 90 frames.
    animator.SetTrigger("Push");
    animator.SetTrigger("Hide");
    EXPECT_EQ(StateAfter(animator, 90), "Gone");

    animator.Object().SetActive(false);
    // A trigger set while the object is off is forgotten, or the state would be Gone again. The
    // flag is kept and leads from Idle to Dance in the first frame.
    animator.SetTrigger("Hide");
    animator.SetFlag("Dance", true);
    animator.Object().SetActive(true);
    EXPECT_EQ(StateAfter(animator, 1), "Dance");
    animator.SetFlag("Dance", false);
    EXPECT_EQ(StateAfter(animator, 1), "Idle");
}

// 700 degrees look the same as -20, as two turns are 720. Still has no tracks, so the hat fades to
// its rest: after 15 of the 30 frames the height is 2 / 2 = 1 and the angle is -10. The fade goes
// on although the clip of Still ends after 0.1 seconds.
TEST_F(AnimatorTest, FadesBackToRestWithoutUnwindingASpin) {
    Animator& animator = Figure(R"(
        "states": {"Spin": {"tracks": {"Hat:position.y": 2, "Hat:rotation.y": 700}}, "Still": {"length": 0.1}},
        "transitions": [{"to": "Still", "if": "Stop", "fade": 0.5}])");
    const Transform& hat = animator.Object().Child(1).Pose();
    Step();
    animator.SetFlag("Stop", true);
    Step(15);
    EXPECT_NEAR(hat.LocalPosition().y, 1, 1e-3f);
    EXPECT_LT(glm::distance(hat.Forward(), Euler({0, -10, 0}) * kForward), 1e-3f);
    Step(20);
    // After 35 frames the fade is over, and the rest has to be met exactly, without a leftover.
    EXPECT_EQ(hat.LocalPosition().y, 0);
}

TEST_F(AnimatorTest, TheMovingFlagFollowsARunButNotAJump) {
    Animator& animator = Figure(R"("states": {"Idle": {}, "Ran": {}}, "transitions": [{"to": "Ran", "if": "Moving"}])",
                                R"("movingFlag": "Moving",)");
    Step(5);
    // A single leap of 100 units in one frame does not count as moving.
    animator.Pose().SetPosition({0, 0, 100});
    EXPECT_EQ(StateAfter(animator, 10), "Idle");
    // The loop's own step runs after each shift, so the animator sees five frames in a row with a
    // small move, which do count.
    for (int frame = 0; frame < 5; ++frame, Step()) animator.Pose().SetPosition(animator.Pose().Position() + kForward);
    EXPECT_EQ(animator.State(), "Ran");
    Step(5);
    // The flag is read instead of the state, because no transition leads back from Ran.
    EXPECT_FALSE(animator.Flag("Moving"));
}

TEST_F(AnimatorTest, MistakesAreNamedWithTheirPlace) {
    // The second text is a part of the message. The file name is checked as well, since the
    // controller is written inside a template.
    const std::pair<const char*, const char*> cases[] = {
        {R"("states": {})", "at least one state"},
        {R"("states": {"A": {"length": 0}})", "length: expected a number from"},
        {R"("states": {"A": {"tracks": {"size": 1}}})", "size: expected position"},
        {R"("states": {"A": {"tracks": {"MeshRenderer.mesh": 1}}})", "no number, vector or colour"},
        {R"("states": {"A": {"tracks": {"scale.w": 1}}})", "no such axis"},
        {R"("states": {"A": {"tracks": {"scale": []}}})", "at least one key"},
        {R"("states": {"A": {"tracks": {"scale": [[1, 2]]}}})", "3 numbers"},
        {R"("states": {"A": {"tracks": {"scale": {"nan": 1}}}})", "expected seconds"},
        {R"("states": {"A": {"tracks": {"scale": {"1": 1, "0": 1}}}})", "in order"},
        {R"("states": {"A": {}}, "transitions": [{"to": "B"}])", "no state \"B\""},
        {R"("states": {"A": {}}, "transitions": [{"on": "Go"}])", "expected the field \"to\""},
    };
    for (const auto& [controller, problem] : cases) {
        EXPECT_THAT([&] { Figure(controller); },
                    testing::ThrowsMessage<ContentError>(testing::AllOf(HasSubstr(".json"), HasSubstr(problem))));
    }

    // A track whose object is missing does not stop the loading. It is reported while playing, and
    // once, not in each of the five frames.
    Figure(R"("states": {"A": {"tracks": {"Leg:scale": 2}}})");
    Step(5);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("has no \"Leg:scale\"")));
}

TEST_F(AnimatorTest, AFlagOrTriggerThatNoTransitionTestsIsRefusedWhereContentWritesIt) {
    WriteAsset("animations/dancer.json", R"({"type": "AnimatorController", "states": {"Idle": {}, "Dance": {}},
        "transitions": [{"to": "Dance", "if": "Music", "on": "Clap"}, {"to": "Idle", "unless": "Music"}]})");
    const auto figure = [](std::string_view controller, std::string_view moving, std::string_view call,
                           std::string_view argument) {
        return fmt::format(R"({{"components": {{"Animator": {{"controller": {}, "movingFlag": "{}"}},
            "FeedbackSequence": {{"steps": [{{"calls": [{{"target": ".", "call": "Animator.{}", "argument": "{}"}}]}}]}}}}}})",
                           controller, moving, call, argument);
    };
    // Flags and triggers are kept apart: "Clap" is refused as a flag and "Music" as a trigger,
    // although the controller tests both names. The message lists what would be accepted, each
    // name once, even if both "if" and "unless" test it. A controller written in place is called
    // by its field, "controller".
    const TemplateCase cases[] = {
        {figure(R"("dancer")", "Music", "SetTrigger", "Clap"), nullptr},
        {figure("null", "Musik", "SetTrigger", "Clapp"), nullptr},  // Nothing to test them against.
        {figure(R"("dancer")", "", "ClearFlag", "Music"), nullptr},
        {figure(R"("dancer")", "Musik", "SetFlag", "Music"),
         "1: movingFlag: expected a flag that a transition of \"dancer\" tests: Music"},
        {figure(R"("dancer")", "Music", "SetFlag", "Clap"),
         "2: argument: expected a flag that a transition of \"dancer\" tests: Music"},
        {figure(R"("dancer")", "Music", "SetTrigger", "Music"),
         "2: argument: expected a trigger that a transition of \"dancer\" tests: Clap"},
        {figure(R"({"states": {"Idle": {}}})", "Music", "SetTrigger", "Clap"),
         "1: movingFlag: expected a flag that a transition of \"controller\" tests, and it tests none"},
        // A flag that only a condition "unless" tests is tested all the same.
        {figure(R"({"states": {"Idle": {}}, "transitions": [{"to": "Idle", "unless": "Still"}]})", "Still", "SetFlag",
                "Still"),
         nullptr},
        {figure(R"({"states": {"Idle": {}}, "transitions": [{"to": "Idle", "unless": "Still", "on": "Go"}]})", "Music",
                "SetTrigger", "Go"),
         "1: movingFlag: expected a flag that a transition of \"controller\" tests: Still"},
    };
    ExpectTakenOrRefused("figure", cases);
}

TEST_F(AnimatorTest, AFlagOrTriggerThatCodeSetsIsRefusedWhereTheControllerOrTheReferenceIsWritten) {
    // The types have to be registered before the templates that name them are loaded.
    Types::Register<Waver>();
    Types::Register<Cuer>();
    WriteAsset("animations/dancer.json", R"({"type": "AnimatorController", "states": {"Idle": {}, "Dance": {}},
        "transitions": [{"to": "Dance", "if": "Music", "on": "Clap"}, {"to": "Idle", "unless": "Music"}]})");
    // Here "Clap" is a flag and not a trigger, so the name alone does not satisfy the trigger that
    // Waver and Cuer declare.
    WriteAsset("animations/stiff.json", R"({"type": "AnimatorController", "states": {"Idle": {}, "Bow": {}},
        "transitions": [{"to": "Bow", "on": "Bow"}, {"to": "Idle", "if": "Clap"}]})");
    WriteAsset("templates/troupe.json", R"({"components": {"Animator": {"controller": "dancer"}}})");
    WriteAsset("templates/stiff_troupe.json", R"({"components": {"Animator": {"controller": "stiff"}}})");
    // The kid's animator is what "dancer" refers to. A case that gives just "troupe" can have a
    // stiff kid without being refused for it.
    const auto cuer = [](std::string_view fields, std::string_view kid) {
        return fmt::format(R"({{"components": {{"Cuer": {{{}}}}},
            "children": [{{"name": "Kid", "components": {{"Animator": {{"controller": "{}"}}}}}}]}})",
                           fields, kid);
    };
    // With Waver the error stands at the controller, even if Waver comes first in the text; the
    // line break in the fourth case shows this. With Cuer it stands at the reference.
    const TemplateCase cases[] = {
        {R"({"components": {"Animator": {"controller": "dancer"}, "Waver": {}}})", nullptr},
        {R"({"components": {"Animator": {"controller": "stiff"}}})", nullptr},  // No code sets a name on it.
        {R"({"components": {"Animator": {}, "Waver": {}}})", nullptr},
        {"{\"components\": {\"Waver\": {},\n \"Animator\": {\"controller\": \"stiff\"}}}",
         "2: controller: expected a transition of \"stiff\" that tests the flag \"Music\", which Waver sets"},
        {R"({"components": {"Waver": {}, "Animator": {"controller": {"states": {"Idle": {}}, "transitions": [
            {"to": "Idle", "if": "Music"}]}}}})",
         "1: controller: expected a transition of \"controller\" that tests the trigger \"Clap\", which Waver sets"},
        {cuer(R"("dancer": "Kid", "troupe": "troupe")", "dancer"), nullptr},
        {cuer(R"("dancer": "Kid")", "stiff"),
         "1: dancer: expected a transition of \"stiff\" that tests the trigger \"Clap\", which Cuer sets"},
        {cuer(R"("troupe": "stiff_troupe")", "stiff"),
         "1: troupe: in the root of \"stiff_troupe\": expected a transition of \"stiff\" that tests the flag "
         "\"Music\", which Cuer sets"},
    };
    ExpectTakenOrRefused("driven", cases);
}

TEST_F(AnimatorTest, AControllersOwnMistakeIsToldInItsOwnFileBeforeWhatItsUsersExpectOfIt) {
    Types::Register<Waver>();
    // Waver would also be refused with these controllers, as they test neither "Music" nor "Clap".
    // The expected error shows that the controller is checked first.
    WriteAsset("templates/user.json", R"({"components": {"Animator": {"controller": "broken"}, "Waver": {}}})");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "AnimatorController"})", ":1: expected the field \"states\""},
        {R"({"type": "AnimatorController", "states": {}})", ":1: states: expected at least one state"},
        {R"({"type": "AnimatorController", "states": {"A": {}},
             "transitions": [{"to": "B"}]})",
         ":2: to: there is no state \"B\""},
    };
    for (const auto& [controller, error] : cases) {
        // The same file is written anew for each case, so a failed load must not leave anything
        // behind that the next one would take instead.
        WriteAsset("animations/broken.json", controller);
        EXPECT_THAT(
            [] { Resources::Load<Template>("user"); },
            testing::ThrowsMessage<ContentError>(testing::StrEq(fmt::format("animations/broken.json{}", error))));
    }
}

// The animator has no controller and still keeps its flags. The punch of 0.5 takes the scale from
// 2 to 2 * 1.5 = 3 within five frames.
TEST_F(AnimatorTest, AFeedbackSequencePunchesAndCallsItsStepsInTime) {
    SceneObject& star =
        Spawn(R"({"scale": 2, "components": {"Animator": {}, "FeedbackSequence": {"punch": 0.5, "steps": [
        {"calls": [{"target": ".", "call": "Animator.SetFlag", "argument": "Lit"}]},
        {"delay": 0.5, "calls": [{"target": ".", "call": "Animator.ClearFlag", "argument": "Lit"}]}]}}})");
    // The second play begins at the height of the first punch. It has to start from the resting
    // scale of 2 again, since from 3 it would reach 4.5.
    for (int play = 0; play < 2; ++play) {
        star.Require<FeedbackSequence>().Play();
        Step(5);
        EXPECT_NEAR(star.Pose().LocalScale().x, 3, 0.05f);
    }
    // It is now 28 frames since the second play, about 0.47 seconds, but 33 since the first, which
    // is 0.55. The flag is still set, so playing again must have called off the delayed step of
    // the first play.
    Step(23);
    EXPECT_TRUE(star.Require<Animator>().Flag("Lit"));
    EXPECT_EQ(star.Pose().LocalScale(), Vec3(2));
    // At 32 frames, about 0.53 seconds, the delay of the second play is over.
    Step(4);
    EXPECT_FALSE(star.Require<Animator>().Flag("Lit"));
}

}  // namespace
}  // namespace Qwyn
