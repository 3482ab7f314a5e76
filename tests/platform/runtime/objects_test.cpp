/*
 * Builds small trees of scene objects, steps the engine frame by frame, and checks what happens to
 * them between creation and teardown. Probe writes its hooks into one shared list and can run a
 * test's own action inside a hook, which lets a test fail, destroy or reparent objects in the
 * middle of a frame. Other tests cover poses, drawing between fixed steps, long frames, scenes and
 * events.
 */
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/frame_loop.h"
#include "platform/runtime/time.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> calls;

// Empties the list as it returns it, so the next expectation sees just the hooks that ran since.
std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

/// Notes every hook as "object.hook", and then runs what the test has put under that hook's name.
class Probe : public Component {
public:
    std::map<std::string, std::function<void()>> actions;
    std::int32_t order = 0;

private:
    void Note(const std::string& hook) {
        calls.push_back(Object().Name() + "." + hook);
        // The lookup comes first because operator[] would insert an empty function, and calling
        // that throws.
        if (actions.contains(hook)) actions[hook]();
    }

    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnTeardown() override { Note("teardown"); }
    std::int32_t ExecutionOrder() const override { return order; }
};

class Walker : public Component {
    // Moves one unit a second along the forward axis, which is 1/60 for a frame of a sixtieth of a
    // second.
    void OnFixedUpdate() override { Pose().SetLocalPosition(Pose().LocalPosition() + kForward * Time::Delta()); }
};

Probe& AddProbe(const std::string& name, Ref<SceneObject> parent = {}) {
    return SceneObject::Create(name, parent).Add<Probe>();
}

using Objects = StartedEngineTest;

TEST_F(Objects, RunTheirHooksInOrderFromCreationToQuit) {
    Probe& probe = AddProbe("a");
    EXPECT_THAT(TakeCalls(), ElementsAre("a.create", "a.activate"));
    Step();
    // Creation and activation happen as the component is added, but the start waits for the next
    // frame. It is not repeated when the component is disabled and enabled again.
    EXPECT_THAT(TakeCalls(), ElementsAre("a.start", "a.update", "a.late"));

    probe.SetEnabled(false);
    probe.SetEnabled(true);
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.deactivate", "a.activate", "a.update", "a.late"));

    Application::SetPaused(true);
    Step(3);
    Application::SetPaused(false);
    Shutdown();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.pause", "a.resume", "a.quit", "a.deactivate", "a.teardown"));
}

TEST_F(Objects, SleepUnderAnInactiveParentAndStartOnlyWhenEnabled) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    Probe& probe = AddProbe("a", parent);
    probe.SetEnabled(false);
    Step();
    // Under an inactive parent not even the creation hook runs. Once the parent is active, a
    // disabled component is created but neither activated nor started.
    EXPECT_THAT(TakeCalls(), IsEmpty());

    parent.SetActive(true);
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.create"));
    probe.SetEnabled(true);
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.activate", "a.start", "a.update", "a.late"));
}

TEST_F(Objects, UpdateInExecutionOrderAndGoOnAfterAFailure) {
    // The order is set after the component was added, so the engine has to read it later than
    // that.
    AddProbe("late").order = 1;
    AddProbe("failing").actions["update"] = [] { throw std::runtime_error("boom"); };
    AddProbe("early").order = -1;
    TakeCalls();
    Step();
    // The same frame also runs the start and late hooks, which are of no interest here.
    std::erase_if(calls, [](const std::string& call) { return !call.ends_with(".update"); });
    EXPECT_THAT(calls, ElementsAre("early.update", "failing.update", "late.update"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
}

TEST_F(Objects, DieAtTheEndOfTheFrameWithTheChildrenThatTheyHaveThen) {
    const Ref<SceneObject> parent = SceneObject::Create("parent");
    const Ref<Probe> rescued = AddProbe("rescued", parent);
    // Destroy leaves the parent alive until the frame ends, and what dies with it is decided then:
    // a child moved out before that lives on, and one added after the call dies too.
    Destroy(*parent);
    rescued->Object().SetParent({});
    const Ref<Probe> latecomer = AddProbe("latecomer", parent);
    EXPECT_TRUE(parent);

    Step();
    EXPECT_TRUE(rescued && rescued->IsActive());
    EXPECT_FALSE(parent || latecomer);
    // The new probes are there to take over freed memory. The old reference must still throw and
    // not reach a living Probe that now sits where its own target was.
    for (int i = 0; i < 10; ++i) AddProbe("reuses the slots");
    EXPECT_THAT([&] { latecomer->Enabled(); }, testing::ThrowsMessage<NullReference>(HasSubstr("Probe")));
}

TEST_F(Objects, MayDestroyAndRescueOthersFromTheirLastHooks) {
    Probe& first = AddProbe("first");
    const Ref<Probe> child = AddProbe("child", first.Object());
    const Ref<Probe> second = AddProbe("second");
    first.actions["teardown"] = [&] {
        child->Object().SetParent({});
        Destroy(second->Object());
    };
    // Half a second is 30 frames, so 29 steps leave everything in place. In the 30th the teardown
    // hook runs, frees the child from its dying parent and takes the second object along in that
    // same frame.
    Destroy(first.Object(), 0.5f);
    Step(29);
    EXPECT_TRUE(second);
    Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(child && child->IsActive());
}

TEST_F(Objects, KeepTheirWorldPoseUnderANewParentAndRefuseACycle) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.Pose().SetLocal({{1, 0, 0}, Euler({0, 90, 0}), Vec3(2)});
    SceneObject& child = SceneObject::Create("child");
    child.Pose().SetPosition({5, 0, 0});
    child.SetParent(parent);

    // The child lies 4 units along x from the parent. Halved by the scale of 2 and turned back by
    // 90 degrees about y, that becomes 2 units along the local z axis.
    EXPECT_NEAR(glm::distance(child.Pose().LocalPosition(), {0, 0, 2}), 0, 1e-5);
    EXPECT_NEAR(glm::distance(child.Pose().Forward(), kForward), 0, 1e-5);
    parent.Pose().SetLocalPosition({1, 3, 0});
    EXPECT_NEAR(glm::distance(child.Pose().Position(), {5, 3, 0}), 0, 1e-5);
    // The child already hangs under this parent, so the move would close a loop.
    EXPECT_THROW(parent.SetParent(child), std::invalid_argument);
}

TEST_F(Objects, MovedInFixedStepsAreDrawnEvenlyAndTeleportAtOnce) {
    SceneObject& walker = SceneObject::Create("walker");
    walker.Add<Walker>();
    const Transform& rider = SceneObject::Create("rider", walker).Pose();
    Step(3);
    for (int frame = 0; frame < 30; ++frame) {
        const float before = rider.Drawn().position.z;
        Step();
        // The walker moves in fixed steps, yet what is drawn has to advance by the same distance
        // in each frame, also for a child that merely rides along.
        EXPECT_NEAR(rider.Drawn().position.z - before, 1 / 60.0, 1e-5) << frame;
    }
    walker.Pose().SetPosition({0, 0, 100});
    // No step runs between the move and this check, so the drawn pose must not glide from the old
    // place to the new one.
    EXPECT_EQ(rider.Drawn().position.z, 100);
}

TEST_F(Objects, LoseNoMoreThanAMomentToAStall) {
    // A single frame of 30 seconds: the fixed steps and the smoothed delta are capped, while real
    // time counts in full.
    FrameLoop::Step(30);
    EXPECT_LE(Time::FixedStepCount(), 5);
    EXPECT_LE(Time::SmoothDelta(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::RealNow(), 30);
}

TEST_F(Objects, GoWithTheirSceneUnlessKept) {
    Scenes::SetSource([](const std::string& name) {
        auto tree = std::make_unique<SceneObject>("");
        AddProbe("a", *tree);
        return std::make_unique<Scene>(name, "", std::move(tree));
    });
    Scenes::Loaded.Subscribe([](Ref<Scene> scene, LoadSceneMode) {
        calls.push_back("loaded");
        // Making the new scene the active one puts the objects created below into it, so that
        // unloading it can take them away.
        Scenes::SetActive(*scene);
    });
    Scenes::LoadAdditively("Level");
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.create", "a.activate", "loaded", "a.start", "a.update", "a.late"));

    const Ref<SceneObject> passing = SceneObject::Create("passing");
    const Ref<SceneObject> kept = SceneObject::Create("kept");
    Scenes::KeepAcrossScenes(*kept);
    Scenes::Unload("Level");
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.deactivate", "a.teardown"));
    EXPECT_TRUE(kept && !passing);
    // With the active scene gone, the first of those that remain takes its place.
    EXPECT_EQ(&Scenes::Active(), &Scenes::At(0));
}

TEST_F(Objects, EventsCallASnapshotAndDropHandlersOfTheDestroyed) {
    Event<int> event;
    std::vector<int> heard;
    SceneObject& owner = SceneObject::Create("owner");
    // The handler captures the variable that its own subscription is assigned to, which is filled
    // before the first Raise. During Raise(1) it removes itself and adds another handler, which is
    // not called until Raise(2). So the first call gives 1 and the owner's 10, and the second,
    // with the owner destroyed, gives just 200.
    Subscription once = event.Subscribe([&](int value) {
        event.Unsubscribe(once);
        event.Subscribe([&heard](int later) { heard.push_back(later * 100); });
        heard.push_back(value);
    });
    event.Subscribe(&owner, [&heard](int value) { heard.push_back(value * 10); });

    event.Raise(1);
    Destroy(owner);
    Step();
    event.Raise(2);
    EXPECT_THAT(heard, ElementsAre(1, 10, 200));
}

}  // namespace
}  // namespace Qwyn
