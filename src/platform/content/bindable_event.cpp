/*
 * Reads, copies and calls the bindings that content attaches to an event. `Read` turns each entry
 * into a target, an operation found by name and, where one is written, a stored argument; `Call`
 * then runs them in the order of the list. Owners and arguments travel as untyped pointers, so the
 * operation stored with them decides what they must point to. Scene objects and components get one
 * built-in switch each, beside the operations that classes describe.
 */
#include "platform/content/bindable_event.h"

#include <fmt/format.h>

#include "platform/content/asset_loader.h"
#include "platform/content/types.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/scoped_count.h"

namespace Qwyn {
namespace {

// `call` casts the owner straight to `T*`, so it must be given the address of the `T` itself,
// which `OwnerFor` sees to.
template <class T>
BindableOperation SwitchOperation(std::string_view name, void (T::*set)(bool)) {
    return {name, &kValueType<bool>, []() -> std::shared_ptr<void> { return std::make_shared<bool>(); },
            [set](void* owner, const void* on) { (static_cast<T*>(owner)->*set)(*static_cast<const bool*>(on)); }};
}

const BindableOperation& SetActiveOperation() {
    static const BindableOperation operation = SwitchOperation("SetActive", &SceneObject::SetActive);
    return operation;
}

// There is a single instance, so bindings can keep its address, and `OwnerFor` can tell the
// operation by it.
const BindableOperation& SetEnabledOperation() {
    static const BindableOperation operation = SwitchOperation("SetEnabled", &Component::SetEnabled);
    return operation;
}

/// The address that `operation` expects for its owner.
void* OwnerFor(const BindableOperation& operation, EngineObject& target) {
    // The setter takes a `Component*`, which need not be the address of the whole object that the
    // cast below gives.
    if (&operation == &SetEnabledOperation()) return static_cast<Component*>(&target);
    return dynamic_cast<void*>(&target);
}

// The class named in "call" decides which member is read: "asset" for an asset class, "target" for
// a component or for SceneObject, which is accepted without being a registered type.
EngineObject& ReadTarget(const Json& json, const ReadScope& scope, std::string_view className) {
    const ContentType* type = Types::Find(className);
    if (!type && className != "SceneObject")
        json.At("call").Fail(fmt::format("there is no class {}", Quoted(className)));

    if (type && type->createAsset) {
        Asset& asset = Detail::ReadAsset(json.At("asset"), type->folder, type->type);
        // The class must match exactly; an asset of a derived class is refused too.
        if (typeid(asset) != type->type) Detail::FailWrongAsset(asset, json.At("asset"), type->type);
        return asset;
    }
    SceneObject& object = scope.Resolve(json.At("target"));
    if (!type) return object;
    const Ref<Component> component = type->FindOn(object);
    if (!component) Detail::FailWrongTarget(json.At("target"), type->type);
    return *component;
}

const BindableOperation* FindOperation(EngineObject& target, std::string_view name) {
    if (dynamic_cast<SceneObject*>(&target)) return name == SetActiveOperation().name ? &SetActiveOperation() : nullptr;
    // A class's own operation goes first, so one that it describes as SetEnabled wins over the
    // built-in switch.
    if (const BindableOperation* own = Types::Of(target).describe().FindOperation(name)) return own;
    return dynamic_cast<Component*>(&target) && name == SetEnabledOperation().name ? &SetEnabledOperation() : nullptr;
}

/// Once the batch is read, asks the operation what is wrong with an argument that content wrote at `place`.
void CheckOnceRead(Ref<EngineObject> target, const BindableOperation& operation, std::shared_ptr<void> argument,
                   Json place) {
    // The argument is shared with the binding, not copied, so the check sees it as it stands once
    // the batch is read. The operation is held by reference and must outlive the batch. The target
    // may be gone by then, which is no fault.
    AssetLoader::CheckWhenRead([target, &operation, argument = std::move(argument), place = std::move(place)] {
        if (!target) return;
        const std::string told = operation.problemOnceRead(OwnerFor(operation, *target), argument.get());
        if (!told.empty()) place.Fail(told);
    });
}

}  // namespace

void Bindings::Read(const Json& json, const ReadScope& scope, const std::type_info& eventArgument) {
    _bindings.clear();
    for (const Json& entry : json.AsList()) {
        entry.AllowOnly({"target", "asset", "call", "argument"});
        const Json& call = entry.At("call");
        const std::string_view text = call.AsText();
        // In "SceneObject.SetActive" the point is at 11: the class stands before it, the operation
        // after it.
        const std::size_t point = text.find('.');
        if (point == std::string_view::npos) call.Fail("expected \"Class.Operation\"");

        EngineObject& target = ReadTarget(entry, scope, text.substr(0, point));
        Binding binding{
            target, FindOperation(target, text.substr(point + 1)), {}, std::make_shared<const Json>(entry.Place())};
        if (!binding.operation) call.Fail(fmt::format("there is no operation {} to bind", Quoted(text)));

        const ValueType* argumentType = binding.operation->argumentType;
        // A written argument takes the place of the event's. Without one, the event must give
        // exactly the type that the operation takes; an operation without an argument fits any
        // event.
        if (const Json* argument = entry.Find("argument")) {
            if (!argumentType) argument->Fail(fmt::format("{} takes no argument", text));
            binding.argument = binding.operation->makeArgument();
            argumentType->read(binding.argument.get(), *argument, scope);
            if (binding.operation->problemOnceRead) {
                CheckOnceRead(binding.target, *binding.operation, binding.argument, argument->Place());
            }
        } else if (argumentType && argumentType->type != eventArgument) {
            call.Fail(fmt::format("expected an \"argument\": the event does not give what {} takes", text));
        }
        _bindings.push_back(std::move(binding));
    }
}

void Bindings::CopyFrom(const Bindings& original, const CopyMap& copies) {
    _bindings = original._bindings;
    for (Binding& binding : _bindings) {
        binding.target = copies.Repoint(binding.target);
        if (!binding.argument) continue;
        // The assignment above left both lists sharing one argument. Each copy gets its own,
        // filled through `copies` so that references inside it can be repointed without touching
        // the original.
        const std::shared_ptr<void> argument = std::exchange(binding.argument, binding.operation->makeArgument());
        binding.operation->argumentType->copy(argument.get(), binding.argument.get(), copies);
    }
}

void Bindings::Call(const void* eventArgument) const {
    // Bindings that lead back to their own event would otherwise overflow the stack.
    constexpr std::int32_t kDeepestChain = 64;
    // One count for all events, so a circle that leads through several of them is caught as well.
    static std::int32_t depth = 0;
    if (depth >= kDeepestChain) throw BoundCallError("the bindings of an event call each other without end");
    const ScopedCount nesting(depth);

    for (const auto& [target, operation, argument, place] : _bindings) {
        if (!target) continue;
        try {
            operation->call(OwnerFor(*operation, *target), argument ? argument.get() : eventArgument);
        } catch (const BoundCallError& error) {
            // Tells the error at the entry that made the binding. Exceptions of other kinds pass
            // through as they are.
            place->Fail(error.what());
        }
    }
}

}  // namespace Qwyn
