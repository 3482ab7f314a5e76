#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/runtime/event.h"

namespace Qwyn {

class CopyMap;
class Json;
struct BindableOperation;
struct ReadScope;
template <class T>
struct Codec;

/// The calls that a designer bound to one event:
///
///     [ { "target": "Canvas", "call": "PjUIManager.SetGameState" },
///       { "target": "Hint", "call": "SceneObject.SetActive", "argument": false },
///       { "asset": "ui/Review", "call": "QwynUiWindowGroup.OpenWindow" } ]
///
/// Without "argument" an operation that takes one receives the event's. Every component has `SetEnabled`.
class Bindings {
public:
    void Read(const Json& json, const ReadScope& scope, const std::type_info& eventArgument);
    void CopyFrom(const Bindings& original, const CopyMap& copies);
    /// A binding whose target is gone is skipped. A `BoundCallError` of a call is told at the binding's place.
    void Call(const void* eventArgument = nullptr) const;

private:
    struct Binding {
        Ref<EngineObject> target;
        const BindableOperation* operation = nullptr;
        std::shared_ptr<void> argument;
        std::shared_ptr<const Json> place;  ///< Of the entry, for an error of its call; shared by the copies.
    };

    std::vector<Binding> _bindings;
};

/// An event of no argument or of one, with listeners that designers bind in content. They run before those that code
/// subscribes, and `UnsubscribeAll` leaves them.
template <class... Argument>
    requires(sizeof...(Argument) <= 1)
class BindableEvent : public Event<Argument...> {
public:
    void Raise(const Argument&... argument) const {
        _bindings.Call(&argument...);
        Event<Argument...>::Raise(argument...);
    }

private:
    friend struct Codec<BindableEvent>;

    Bindings _bindings;
};

template <class... Argument>
struct Codec<BindableEvent<Argument...>> {
    static void Read(BindableEvent<Argument...>& event, const Json& json, const ReadScope& scope) {
        const std::type_info* const types[] = {&typeid(Argument)..., &typeid(void)};
        event._bindings.Read(json, scope, *types[0]);
    }

    static void Copy(const BindableEvent<Argument...>& from, BindableEvent<Argument...>& to, const CopyMap& copies) {
        to._bindings.CopyFrom(from._bindings, copies);
    }
};

}  // namespace Qwyn
