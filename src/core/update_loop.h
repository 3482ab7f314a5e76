#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/singleton.h"

namespace Qwyn {

class IQwynBehaviour {
public:
    /// Flags.
    enum class UpdateType : std::int32_t { None = 0, Enabled = 1, Update = 2, LateUpdate = 4, FixedUpdate = 8 };

    virtual UpdateType UuType() const = 0;
    bool Has(UpdateType flag) const { return (Bits(UuType()) & Bits(flag)) != 0; }

protected:
    ~IQwynBehaviour() = default;

    static std::int32_t Bits(UpdateType flags) { return static_cast<std::int32_t>(flags); }
};

class IQwynBehaviourUpdate : public virtual IQwynBehaviour {
public:
    virtual void QwynUpdate() = 0;

private:
    friend class QwynUpdateLoop;

    bool _isInUpdateQueue = false;
};

/// Nothing drives this yet.
class IQwynBehaviourFixedUpdate : public virtual IQwynBehaviour {
public:
    virtual void QwynFixedUpdate() = 0;
};

/// Nothing drives this yet.
class IQwynBehaviourLateUpdate : public virtual IQwynBehaviour {
public:
    virtual void QwynLateUpdate() = 0;
};

/// Calls every registered behaviour once a frame, each under its own guard. The order is that of registration, except
/// that the last entry fills the slot of a removed one.
class QwynUpdateLoop final : public QwynSingleton<QwynUpdateLoop> {
public:
    /// The behaviour must be an engine object. Added during a pass, it is first called in the next frame.
    static void Add(IQwynBehaviourUpdate& behaviorUpdate);
    /// Announces that one behaviour has lost its `Enabled` flag. It is still called in a pass that is under way.
    static void Remove() { ++_countInUpdateQueueForRemove; }

private:
    struct Entry {
        bool IsEnabled() const { return life.IsAlive() && behaviour->Has(IQwynBehaviour::UpdateType::Enabled); }

        IQwynBehaviourUpdate* behaviour;
        Lifeline life;
    };

    void OnCreate() override;

    static Task Run();
    static void UpdateAll(std::size_t index, std::size_t count);
    /// Removes the announced entries.
    static void PrepareQueue();
    static void DropLast();

    static inline std::vector<Entry> UpdateQueue;
    static inline std::int32_t _countInUpdateQueueForRemove = 0;
};

/// Base of a component `T` that is registered with the update loop while it is active:
///
///     class Spinner : public QwynBehaviour<Spinner>, public IQwynBehaviourUpdate { void QwynUpdate() override; };
template <class T>
class QwynBehaviour : public Component, public virtual IQwynBehaviour {
public:
    UpdateType UuType() const final { return static_cast<UpdateType>(_uuType); }

protected:
    QwynBehaviour() = default;

    void OnActivate() override {
        _uuType |= Bits(UpdateType::Enabled);
        if constexpr (std::derived_from<T, IQwynBehaviourUpdate>) {
            _uuType |= Bits(UpdateType::Update);
            QwynUpdateLoop::Add(static_cast<T&>(*this));
        }
    }

    void OnDeactivate() override {
        _uuType &= ~Bits(UpdateType::Enabled);
        if (Has(UpdateType::Update)) QwynUpdateLoop::Remove();
    }

private:
    std::int32_t _uuType = 0;
};

}  // namespace Qwyn
