#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace Qwyn {

/// Tells whether an engine object still lives, without touching its memory.
class Lifeline {
public:
    bool IsAlive() const { return _slot != 0 && _generations[_slot] == _generation; }
    /// True for a lifeline that never had an object.
    bool IsEmpty() const { return _slot == 0; }

private:
    friend class EngineObject;

    static Lifeline Begin();
    void End() const;

    static inline std::uint32_t* _generations = nullptr;  ///< By slot; raised when the slot's object dies.

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

/// Base of everything that a `Ref` can point to: scenes, objects, transforms, components and assets.
/// Main thread only.
class EngineObject : public std::enable_shared_from_this<EngineObject> {
public:
    EngineObject() : _lifeline(Lifeline::Begin()) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { MarkDestroyed(); }

    /// False once destroyed. A member task, which keeps the memory, asks this after each wait.
    bool IsAlive() const { return _lifeline.IsAlive(); }
    Lifeline Life() const { return _lifeline; }

protected:
    /// From here on every `Ref` to this object tests false.
    void MarkDestroyed() { _lifeline.End(); }

private:
    Lifeline _lifeline;
};

namespace Detail {

[[noreturn]] void ThrowNullReference(const std::type_info& type, bool wasDestroyed);

/// The promise of a coroutine holds this to keep the memory of the engine object whose member the coroutine is.
class SelfPin {
public:
    SelfPin() = default;

    template <std::derived_from<EngineObject> Self, class... Arguments>
    explicit SelfPin(Self& self, Arguments&...) : _self(self.weak_from_this().lock()) {}

    template <class... Arguments>
    explicit SelfPin(Arguments&...) {}

private:
    std::shared_ptr<const EngineObject> _self;
};

}  // namespace Detail

/// A weak handle that tests false once its target is destroyed. Using an empty or dead one throws `NullReference`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : _target(&target), _lifeline(target.Life()) {}
    Ref(T* target) : _target(target), _lifeline(target ? target->Life() : Lifeline()) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : _target(other.Get()), _lifeline(other.Life()) {}

    explicit operator bool() const { return _lifeline.IsAlive(); }

    /// The target, or null. The pointer is not to be kept across a frame.
    T* Get() const { return _lifeline.IsAlive() ? _target : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!_lifeline.IsAlive()) Detail::ThrowNullReference(typeid(T*), !_lifeline.IsEmpty());
        return *_target;
    }

    /// The target as another class; empty when it is not one.
    template <class Other>
    Ref<Other> As() const {
        return dynamic_cast<Other*>(Get());
    }

    Lifeline Life() const { return _lifeline; }

    /// Empty and dead handles are all equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* _target = nullptr;
    Lifeline _lifeline;
};

}  // namespace Qwyn
