#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/content/codec.h"
#include "platform/content/description.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {

template <class T>
const Description& DescriptionOf();

/// What a component, an asset or a record fills in its `static void Describe(Fields<T>&)`. That one description drives
/// loading, checking and copying; a member that is not described starts afresh in every copy.
template <class Owner>
class Fields {
public:
    explicit Fields(Description& description) : _description(description) {}

    /// A designer-set field. The name must be a literal.
    template <class Value, class Holder>
    Field& Add(std::string_view name, Value Holder::*member) {
        const auto locate = [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); };
        return _description.fields.emplace_back(Field{name, &kValueType<Value>, locate, kValueType<Value>.range});
    }

    /// A member function, of no argument or of one, that content can bind to an event. Its result is dropped.
    template <class Result, class Holder>
    void Operation(std::string_view name, Result (Holder::*operation)()) {
        const auto call = [operation](void* owner, const void*) { (static_cast<Owner*>(owner)->*operation)(); };
        _description.operations.push_back({name, nullptr, nullptr, call});
    }

    template <class Result, class Holder, class Argument>
    void Operation(std::string_view name, Result (Holder::*operation)(Argument)) {
        using Value =
            std::remove_cvref_t<std::conditional_t<std::is_same_v<Argument, std::string_view>, std::string, Argument>>;
        const auto makeArgument = []() -> std::shared_ptr<void> { return std::make_shared<Value>(); };
        const auto call = [operation](void* owner, const void* argument) {
            (static_cast<Owner*>(owner)->*operation)(*static_cast<const Value*>(argument));
        };
        _description.operations.push_back({name, &kValueType<Value>, makeArgument, call});
    }

    /// Refuses content that writes a value of the field that `problem(owner)` finds wrong once every file read with it
    /// is read, for a value that names something in another file: `problem` says what is expected, or nothing.
    template <class Problem>
    void CheckOnceRead(std::string_view field, Problem problem) {
        Named(_description.fields, &Field::name, field).problemOnceRead = [problem](const void* owner) {
            return problem(*static_cast<const Owner*>(owner));
        };
    }

    /// The same for the argument that content writes in a binding to an operation.
    template <class Argument, class Problem>
    void CheckArgumentOnceRead(std::string_view operation, Problem problem) {
        Named(_description.operations, &BindableOperation::name, operation).problemOnceRead =
            [problem](const void* owner, const void* argument) {
                return problem(*static_cast<const Owner*>(owner), *static_cast<const Argument*>(argument));
            };
    }

    /// What the object of this component must also hold: content that adds the component without it is refused.
    void NeedsOnObject(std::initializer_list<Need> companions) {
        _description.companions.insert(_description.companions.end(), companions);
    }

    /// What some object of the scene must hold: a scene file that holds this component without it is refused.
    void NeedsInScene(std::initializer_list<Need> needs) {
        _description.sceneNeeds.insert(_description.sceneNeeds.end(), needs);
    }

    /// What the object of this component, or one above it, must hold: a scene file without it is refused.
    void NeedsAbove(std::initializer_list<Need> needs) {
        _description.aboveNeeds.insert(_description.aboveNeeds.end(), needs);
    }

    /// Refuses content that leaves the number field `low` above `high`, at whichever of the two it writes.
    void InOrder(std::string_view low, std::string_view high) {
        for (const std::string_view name : {low, high}) {
            if (Named(_description.fields, &Field::name, name).valueType != &kValueType<float>) {
                throw std::logic_error(fmt::format("{}.{} is not a float", _description.name, name));
            }
        }
        _description.inOrder.emplace_back(low, high);
    }

    /// The flags and triggers that the code sets by name on the animator of the object: a controller in which no
    /// transition tests one is refused where content writes it, since the code would set that name without effect.
    void SetsOnAnimator(AnimatorNames names) { _description.animatorNames = std::move(names); }

    /// The same for the animator that a field refers to, or that the root of the template it names holds; refused where
    /// content writes the field. `UntestedOnAnimator` of the field's type, beside the animator, tells what is wrong.
    template <class Value, class Holder>
    void SetsOnAnimator(std::string_view field, Value Holder::*member, AnimatorNames names) {
        CheckOnceRead(field, [member, names = std::move(names), user = _description.name](const Owner& owner) {
            return UntestedOnAnimator(owner.*member, names, user);
        });
    }

    /// Content that gives an object this tag must give it this component too, for the code that meets the tag.
    void NeededWithTag(std::string_view tag) { _description.neededWithTag = tag; }

    /// Takes over the fields and operations of a base class.
    template <Described Base>
    void Inherit() {
        const auto toBase = [](void* owner) { return static_cast<Base*>(static_cast<Owner*>(owner)); };
        for (const Field& field : DescriptionOf<Base>().fields) {
            Field& own = _description.fields.emplace_back(field);
            own.locate = [toBase, &field](void* owner) { return field.locate(toBase(owner)); };
            if (!field.problemOnceRead) continue;
            own.problemOnceRead = [toBase, &field](const void* owner) {
                return field.problemOnceRead(toBase(const_cast<void*>(owner)));
            };
        }
        const std::vector<Need>& companions = DescriptionOf<Base>().companions;
        _description.companions.insert(_description.companions.end(), companions.begin(), companions.end());
        const std::vector<Need>& sceneNeeds = DescriptionOf<Base>().sceneNeeds;
        _description.sceneNeeds.insert(_description.sceneNeeds.end(), sceneNeeds.begin(), sceneNeeds.end());
        const std::vector<Need>& aboveNeeds = DescriptionOf<Base>().aboveNeeds;
        _description.aboveNeeds.insert(_description.aboveNeeds.end(), aboveNeeds.begin(), aboveNeeds.end());
        const AnimatorNames& animatorNames = DescriptionOf<Base>().animatorNames;
        for (auto AnimatorNames::*names : {&AnimatorNames::flags, &AnimatorNames::triggers}) {
            (_description.animatorNames.*names)
                .insert((_description.animatorNames.*names).end(), (animatorNames.*names).begin(),
                        (animatorNames.*names).end());
        }
        const auto& inOrder = DescriptionOf<Base>().inOrder;
        _description.inOrder.insert(_description.inOrder.end(), inOrder.begin(), inOrder.end());
        for (const BindableOperation& operation : DescriptionOf<Base>().operations) {
            BindableOperation& own = _description.operations.emplace_back(operation);
            own.call = [toBase, &operation](void* owner, const void* value) { operation.call(toBase(owner), value); };
            if (!operation.problemOnceRead) continue;
            own.problemOnceRead = [toBase, &operation](const void* owner, const void* value) {
                return operation.problemOnceRead(toBase(const_cast<void*>(owner)), value);
            };
        }
    }

private:
    /// The field or operation of that name, which `Describe` must have added before.
    template <class Entry>
    Entry& Named(std::vector<Entry>& entries, std::string_view Entry::*key, std::string_view name) const {
        const auto found = std::ranges::find(entries, name, key);
        if (found == entries.end())
            throw std::logic_error(fmt::format("{} describes no \"{}\"", _description.name, name));
        return *found;
    }

    Description& _description;
};

/// The need of an object that holds a `T`.
template <class T>
Need Holding() {
    const std::string name = ShortTypeName(typeid(T));
    // By sound: "an Animator", but "a UiInputModule".
    const std::string_view article = std::string_view("AEIO").find(name.front()) == std::string_view::npos ? "a" : "an";
    return {fmt::format("holds {} {}", article, name),
            [](const SceneObject& object) { return static_cast<bool>(object.Get<T>()); }};
}

/// Empty for a class without a `Describe` of its own. A component class that code finds as the one of its scene, or
/// whose second would be left without work, says so with `static constexpr bool kOnePerScene = true`.
template <class T>
const Description& DescriptionOf() {
    static const Description description = [] {
        Description result{ShortTypeName(typeid(T)), {}, {}};
        if constexpr (requires { T::kOnePerScene; }) result.isOnePerScene = T::kOnePerScene;
        if constexpr (Described<T>) {
            Fields<T> fields(result);
            T::Describe(fields);
        }
        for (std::size_t i = 0; i < result.fields.size(); ++i) {
            if (result.fields[i].MustPoint()) result.references.push_back(i);
        }
        return result;
    }();
    return description;
}

/// A record is any plain class with a `Describe`. One that stores itself in another shape than it works with has
/// `OnBeforeSerialize`, called before it is copied, and `OnAfterDeserialize`, called once it is read or copied.
template <Described T>
struct Codec<T> {
    static void Read(T& record, const Json& json, const ReadScope& scope) {
        for (const Json& member : json.AsRecord()) DescriptionOf<T>().ReadField(&record, member.Key(), member, scope);
        DescriptionOf<T>().CheckRecord(&record, json);
        if constexpr (requires { record.OnAfterDeserialize(); }) record.OnAfterDeserialize();
    }

    static void Copy(const T& from, T& to, const CopyMap& copies) {
        if constexpr (requires { to.OnBeforeSerialize(); }) const_cast<T&>(from).OnBeforeSerialize();
        DescriptionOf<T>().Copy(&from, &to, copies);
        if constexpr (requires { to.OnAfterDeserialize(); }) to.OnAfterDeserialize();
    }
};

}  // namespace Qwyn
