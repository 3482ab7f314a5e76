#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/motion/animated_property.h"
#include "platform/runtime/component.h"

namespace Qwyn {

class AnimatorController;
class Template;
struct AnimatorNames;
struct AnimatorTransition;

/// Plays the states of an `AnimatorController` on its object and those below it. Every activation starts over in the
/// first state; flags stay as they are. A flag or trigger that the controller does not use has no effect.
class Animator final : public Component {
public:
    static void Describe(Fields<Animator>& fields);
    /// The frame loop's entry.
    static void AdvanceAll();

    bool Flag(std::string_view name) const;
    void SetFlag(std::string_view name, bool value);
    /// Acts in the next animation pass or never, and is dropped while the object is inactive.
    void SetTrigger(std::string_view name);

    /// The name of the state that is playing; empty without a controller.
    std::string_view State() const;

    /// What content should have written in place of a controller in which no transition tests one of `names`, which
    /// the code of `user` sets; empty when each is tested, and without a controller.
    std::string Untested(const AnimatorNames& names, std::string_view user) const;

private:
    /// One channel of the controller on one object.
    struct Output {
        std::size_t channel = 0;
        AnimatedProperty property;
        Vec4 shown;
        Vec4 fadeFrom;
    };

    void OnActivate() override;
    void OnDeactivate() override;

    /// What content should have written in place of a flag, or a trigger, that no transition of the controller tests;
    /// empty for one that a transition tests, and without a controller.
    std::string Unknown(std::string_view name, bool isTrigger = false) const;
    /// Of the components of the object, that which sets a name that the controller does not test.
    std::string UntestedByCode() const;
    void RaiseFlag(std::string_view name) { SetFlag(name, true); }
    void ClearFlag(std::string_view name) { SetFlag(name, false); }

    void Advance();
    void Bind();
    void WatchMovement();
    void TakeTransition(std::string_view trigger);
    bool Allows(const AnimatorTransition& transition, std::string_view trigger) const;
    void Enter(std::size_t state, float fade);
    void Show();

    Ref<AnimatorController> _controller;
    float _speed = 1;
    bool _randomStart = false;  ///< Looping states begin at a random phase, so that a crowd is out of step.
    std::string _movingFlag;    ///< Kept set while the object moves through the world.

    std::vector<std::string> _flags;
    std::vector<std::string> _triggers;
    std::vector<Output> _outputs;
    std::size_t _state = 0;
    float _time = 0;
    float _fade = 0;
    float _fadeLeft = 0;
    bool _isBound = false;
    bool _hasEnded = false;  ///< The clip has reached its end at least once.
    bool _isSettled = false;
    Vec3 _lastPosition;
    std::int32_t _framesAgainstFlag = 0;
};

/// For `Fields::SetsOnAnimator`: what is wrong with the animator that a field refers to, or that the root of the
/// template it names holds; nothing when there is none, since the field's own needs tell of that.
std::string UntestedOnAnimator(const Ref<Animator>& animator, const AnimatorNames& names, std::string_view user);
std::string UntestedOnAnimator(const Ref<Template>& objects, const AnimatorNames& names, std::string_view user);

}  // namespace Qwyn
