#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/update_loop.h"
#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace Qwyn {

class Button;
class FeedbackSequence;

/// Loads the update loop: the key A gives its object 10,000 children with a `QwynTestUpdate` each, and the key B
/// destroys up to 20 of them.
class QwynBehaviourTest1 final : public QwynBehaviour<QwynBehaviourTest1>, public IQwynBehaviourUpdate {
public:
    void QwynUpdate() override;

private:
    Task CreateChildren();
    void DestroyChildren() const;
};

/// Counts its updates.
class QwynTestUpdate final : public QwynBehaviour<QwynTestUpdate>, public IQwynBehaviourUpdate {
public:
    void QwynUpdate() override { Do(); }
    void Do() { _counter += _counter < INT32_MAX; }
    std::int32_t Counter() const { return _counter; }

private:
    std::int32_t _counter = 0;
};

/// Shows in the text on its object how many children `parent` has.
class QwynTestChildCount final : public Component {
public:
    static void Describe(Fields<QwynTestChildCount>& fields);

private:
    void OnLateUpdate() override;

    Ref<SceneObject> _parent;
    std::optional<std::size_t> _shown;
};

/// Plays a feedback sequence when the button on its object is clicked.
class TestFeedbacks final : public Component {
public:
    static void Describe(Fields<TestFeedbacks>& fields);

    void PlayFeedBack();

private:
    void OnStart() override;

    Ref<Button> button;
    Ref<FeedbackSequence> feedback;
};

/// Marks its object's position while an editor has it selected.
class VBDrawGizmo final : public Component {
    void OnLateUpdate() override;
};

}  // namespace Qwyn
