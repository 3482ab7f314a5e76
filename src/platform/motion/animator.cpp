/*
 * Plays the states of an animator controller on an object and what lies below it. Advance binds
 * the channels on its first run, updates the moving flag, takes transitions, moves the time on and
 * shows the result through the bound outputs. Flags last until they are cleared, while triggers
 * are dropped once an advance has tried them. The checks compare the names that are set with those
 * that transitions test, and return an empty text when there is nothing to report.
 */
#include "platform/motion/animator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <utility>

#include "platform/content/fields.h"
#include "platform/content/template.h"
#include "platform/content/types.h"
#include "platform/motion/animator_controller.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/roster.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

// In units per second: at 0.02 seconds a frame, an object has to cover more than 0.002 units to
// count as moving.
constexpr float kLeastMovingSpeed = 0.1f;
/// So that a jump to another place does not count as moving.
constexpr std::int32_t kFramesToChangeFlag = 3;

// OnActivate adds to it and OnDeactivate removes, so AdvanceAll reaches active animators alone.
Roster<Animator> animators;

}  // namespace

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("controller", &Animator::_controller).Optional();
    fields.Add("speed", &Animator::_speed).Range(0, 1000);
    fields.Add("randomStart", &Animator::_randomStart);
    fields.Add("movingFlag", &Animator::_movingFlag);
    fields.Operation("SetFlag", &Animator::RaiseFlag);
    fields.Operation("ClearFlag", &Animator::ClearFlag);
    fields.Operation("SetTrigger", &Animator::SetTrigger);

    // A name that no transition tests would be set without effect, and the animation would never change.
    fields.CheckOnceRead("controller", [](const Animator& animator) { return animator.UntestedByCode(); });
    fields.CheckOnceRead("movingFlag", [](const Animator& animator) { return animator.Unknown(animator._movingFlag); });
    for (const std::string_view operation : {"SetFlag", "ClearFlag"}) {
        fields.CheckArgumentOnceRead<std::string>(
            operation, [](const Animator& animator, const std::string& flag) { return animator.Unknown(flag); });
    }
    fields.CheckArgumentOnceRead<std::string>("SetTrigger", [](const Animator& animator, const std::string& trigger) {
        return animator.Unknown(trigger, true);
    });
}

void Animator::AdvanceAll() {
    animators.ForEach([](Animator& animator) { Guarded([&animator] { animator.Advance(); }); });
}

bool Animator::Flag(std::string_view name) const { return std::ranges::find(_flags, name) != _flags.end(); }

// Keeps a name in the list at most once, however often it is set.
void Animator::SetFlag(std::string_view name, bool value) {
    if (!value) {
        std::erase(_flags, name);
    } else if (!Flag(name)) {
        _flags.emplace_back(name);
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (!Enabled() || !Object().ActiveInHierarchy() || name.empty()) return;
    // A trigger that is set again moves to the end, so each name is there once and Advance tries
    // them in the order in which they were last set.
    std::erase(_triggers, name);
    _triggers.emplace_back(name);
}

// An empty result means that the name is tested, or that there is nothing to check because the
// controller or the name is missing. Otherwise the text lists the names that would do, sorted and
// without duplicates.
std::string Animator::Unknown(std::string_view name, bool isTrigger) const {
    if (!_controller || name.empty()) return {};
    std::vector<std::string_view> known;
    for (const AnimatorTransition& transition : _controller->Transitions()) {
        for (const std::string* tested : {&transition.ifFlag, &transition.unlessFlag, &transition.trigger}) {
            // Comparing addresses tells the trigger from the two flags, so that a flag's name is
            // not accepted as a trigger or the other way round.
            if (tested->empty() || (tested == &transition.trigger) != isTrigger) continue;
            if (*tested == name) return {};
            if (std::ranges::find(known, *tested) == known.end()) known.emplace_back(*tested);
        }
    }
    std::ranges::sort(known);
    const std::string_view kind = isTrigger ? "trigger" : "flag";
    return known.empty() ? fmt::format("expected a {} that a transition of \"{}\" tests, and it tests none", kind,
                                       _controller->Name())
                         : fmt::format("expected a {} that a transition of \"{}\" tests: {}", kind, _controller->Name(),
                                       fmt::join(known, ", "));
}

// Reports the first name that no transition tests, with flags before triggers.
std::string Animator::Untested(const AnimatorNames& names, std::string_view user) const {
    if (!_controller) return {};
    for (const bool isTrigger : {false, true}) {
        for (const std::string_view name : isTrigger ? names.triggers : names.flags) {
            if (!Unknown(name, isTrigger).empty()) {
                return fmt::format("expected a transition of \"{}\" that tests the {} \"{}\", which {} sets",
                                   _controller->Name(), isTrigger ? "trigger" : "flag", name, user);
            }
        }
    }
    return {};
}

std::string Animator::UntestedByCode() const {
    for (const auto& component : Object().Components()) {
        const Description& description = Types::Of(*component).describe();
        if (std::string told = Untested(description.animatorNames, description.name); !told.empty()) return told;
    }
    return {};
}

std::string UntestedOnAnimator(const Ref<Animator>& animator, const AnimatorNames& names, std::string_view user) {
    return animator ? animator->Untested(names, user) : std::string();
}

std::string UntestedOnAnimator(const Ref<Template>& objects, const AnimatorNames& names, std::string_view user) {
    const SceneObject* root = objects ? objects->Original() : nullptr;
    const Ref<Animator> animator = root ? root->Get<Animator>() : nullptr;
    const std::string told = UntestedOnAnimator(animator, names, user);
    // The text is empty whenever there is no template, so Name is not called on a missing one.
    return told.empty() ? told : fmt::format("in the root of \"{}\": {}", objects->Name(), told);
}

std::string_view Animator::State() const {
    return _controller ? std::string_view(_controller->States()[_state].name) : std::string_view();
}

// Each activation starts again in the first state without a fade. Flags survive a deactivation,
// but triggers do not.
void Animator::OnActivate() {
    animators.Add(*this);
    _framesAgainstFlag = 0;
    if (_controller) Enter(0, 0);
}

void Animator::OnDeactivate() {
    animators.Remove(*this);
    _triggers.clear();
}

void Animator::Advance() {
    if (!_controller) return;
    // Bound this late so that the rest pose is the one that the object's maker gave it after instantiating it.
    if (!std::exchange(_isBound, true)) Bind();
    if (!_movingFlag.empty()) WatchMovement();

    // The empty name tries the transitions that need no trigger; then each trigger has its turn.
    // As every call can change the state, one frame may pass through several.
    TakeTransition({});
    for (const std::string& trigger : _triggers) TakeTransition(trigger);
    _triggers.clear();
    // The last picture of a finished clip already stands. Transitions are tried before this,
    // because Enter is what sets a settled animator going again.
    if (_isSettled) return;

    const AnimatorState& state = _controller->States()[_state];
    _fadeLeft = std::max(_fadeLeft - Time::Delta(), 0.0f);
    _time += Time::Delta() * _speed * state.speed;
    if (_time >= state.clip.length) {
        _hasEnded = true;
        // With a length of 2, a time of 2.3 goes on at 0.3 in a loop and stops at 2 otherwise. In
        // a loop _hasEnded stays true after the first pass, so a transition that waits for the end
        // can be taken from then on.
        _time = state.clip.loop ? std::fmod(_time, state.clip.length) : state.clip.length;
    }
    // A fade can outlast the clip, and then the outputs still change until it is over.
    _isSettled = _hasEnded && !state.clip.loop && _fadeLeft == 0;
    Show();
}

void Animator::Bind() {
    const std::vector<PropertyAddress>& channels = _controller->Channels();
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        for (const AnimatedProperty& property : AnimatedProperty::FindAll(channels[channel], Object())) {
            // One channel can match several objects, each with its own rest value. Starting from
            // that value lets a fade that begins before anything was shown start from the object's
            // own pose.
            _outputs.push_back({channel, property, property.Rest(), property.Rest()});
        }
    }
}

void Animator::WatchMovement() {
    // Returns before _lastPosition changes, so movement made while time stands still counts in the
    // next frame in which it runs.
    if (Time::Delta() == 0) return;
    const Vec3 position = Pose().Drawn().position;
    const float way = glm::distance(position, std::exchange(_lastPosition, position));
    const bool isMoving = way > kLeastMovingSpeed * Time::Delta();
    // Counts the frames in a row that contradict the flag. One that agrees starts the count again,
    // and the third contradiction changes the flag.
    _framesAgainstFlag = isMoving == Flag(_movingFlag) ? 0 : _framesAgainstFlag + 1;
    if (_framesAgainstFlag < kFramesToChangeFlag) return;
    SetFlag(_movingFlag, isMoving);
    _framesAgainstFlag = 0;
}

// The first transition that is allowed wins, so their order in the controller matters.
void Animator::TakeTransition(std::string_view trigger) {
    for (const AnimatorTransition& transition : _controller->Transitions()) {
        if (Allows(transition, trigger)) return Enter(transition.to.index, transition.fade);
    }
}

bool Animator::Allows(const AnimatorTransition& transition, std::string_view trigger) const {
    // From any state, only a trigger leads back into the state that is playing: a flag would restart it every frame.
    const bool leavesHere =
        transition.from.written ? transition.from.index == _state : transition.to.index != _state || !trigger.empty();
    // The names must be equal even when empty, so a transition that needs a trigger is not taken
    // on its flags alone.
    return leavesHere && transition.trigger == trigger && (!transition.WaitsForEnd() || _hasEnded) &&
           (transition.ifFlag.empty() || Flag(transition.ifFlag)) &&
           (transition.unlessFlag.empty() || !Flag(transition.unlessFlag));
}

void Animator::Enter(std::size_t state, float fade) {
    const AnimatorState& next = _controller->States()[state];
    _state = state;
    _time = _randomStart && next.clip.loop ? Random::Range(0, next.clip.length) : 0;
    _fade = _fadeLeft = fade;
    _hasEnded = _isSettled = false;
    for (Output& output : _outputs) {
        // Starts from what is shown now, so a transition in the middle of another fade does not
        // jump.
        output.fadeFrom = output.shown;
        if (_controller->Channels()[output.channel].kind != PropertyAddress::Kind::Rotation) continue;
        // Whole turns are dropped, so that what was spinning does not unwind.
        const Vec4 gap = next.Evaluate(output.channel, {}, _time) - output.shown;
        // With 700 degrees shown and a target of 10, the gap of -690 rounds to -2 turns. The fade
        // then starts at -20 and covers 30 degrees instead of 690.
        output.fadeFrom += glm::round(gap / 360.0f) * 360.0f;
    }
}

void Animator::Show() {
    // A fade of 0 leaves _fadeLeft at 0 too, so the division by _fade is not reached.
    const float weight = _fadeLeft > 0 ? SmoothStep(1, 0, _fadeLeft / _fade) : 1;
    for (Output& output : _outputs) {
        const Vec4 value = _controller->States()[_state].Evaluate(output.channel, output.property.Rest(), _time);
        // The blended value is kept, because the next Enter fades from it.
        output.shown = weight < 1 ? Lerp(output.fadeFrom, value, weight) : value;
        output.property.Set(output.shown);
    }
}

}  // namespace Qwyn
