#include "core/test_aids.h"

#include <string>

#include "platform/canvas/button.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "platform/input/input.h"
#include "platform/motion/feedback_sequence.h"
#include "platform/render/gizmos.h"
#include "platform/runtime/random.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kBatches = 10;
constexpr std::int32_t kBatchSize = 1000;
constexpr std::int32_t kDestroyAttempts = 20;

constexpr float kGizmoRadius = 0.05f;
constexpr Color kGizmoColor{1, 1, 0, 1};

}  // namespace

void QwynBehaviourTest1::QwynUpdate() {
    if (Input::KeyWentDown(Key::A)) {
        CreateChildren();
    } else if (Input::KeyWentDown(Key::B)) {
        DestroyChildren();
    }
}

Task QwynBehaviourTest1::CreateChildren() {
    for (std::int32_t batch = 0; batch < kBatches && IsAlive(); ++batch) {
        for (std::int32_t i = 0; i < kBatchSize; ++i) SceneObject::Create("TestUpdate", Object()).Add<QwynTestUpdate>();
        co_await NextFrame();
    }
}

void QwynBehaviourTest1::DestroyChildren() const {
    const std::size_t count = Object().ChildCount();
    if (count == 0) return;
    for (std::int32_t attempt = 0; attempt < kDestroyAttempts; ++attempt) Destroy(Object().Child(Random::Index(count)));
}

void QwynTestChildCount::Describe(Fields<QwynTestChildCount>& fields) {
    fields.Add("parent", &QwynTestChildCount::_parent);
    fields.NeedsOnObject({Holding<Text>()});
}

void QwynTestChildCount::OnLateUpdate() {
    if (_shown == _parent->ChildCount()) return;
    _shown = _parent->ChildCount();
    Object().Require<Text>().SetText(std::to_string(*_shown));
}

void TestFeedbacks::Describe(Fields<TestFeedbacks>& fields) {
    fields.Add("feedback", &TestFeedbacks::feedback);
    fields.Operation("PlayFeedBack", &TestFeedbacks::PlayFeedBack);
    fields.NeedsOnObject({Holding<Button>()});
}

void TestFeedbacks::PlayFeedBack() { feedback->Play(); }

void TestFeedbacks::OnStart() {
    button = Object().Require<Button>();
    button->onClick.Subscribe(this, &TestFeedbacks::PlayFeedBack);
}

void VBDrawGizmo::OnLateUpdate() {
    if (Gizmos::Selection.Get() == &Object()) Gizmos::DrawSphere(Pose().Position(), kGizmoRadius, kGizmoColor);
}

}  // namespace Qwyn
