#pragma once

#include <cstdint>

#include "platform/runtime/destruction.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/scene_object.h"

namespace Qwyn {

template <class Owner>
class Fields;

/// Base of everything that is attached to a scene object. Each hook call has its own guard: a failure is logged and
/// the frame goes on.
class Component : public EngineObject {
public:
    /// Throws `NullReference` once the component is destroyed.
    SceneObject& Object() const { return *_object; }
    Transform& Pose() const { return Object().Pose(); }

    /// The component's own switch.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an active object: true from `OnActivate` until `OnDeactivate`.
    bool IsActive() const { return _isActive; }

    /// Runs the routine's first step and returns it as its own handle. The object must be active.
    Routine StartRoutine(Routine routine);
    void StopAllRoutines();

    /// The one edit-mode frame of a template or scene, run on the dormant tree when its file is loaded. No other hook
    /// has run. Poses, switches and described fields keep what it leaves.
    virtual void OnEditFrame() {}

protected:
    /// Once, when the object is first active, enabled or not. All fields and references are set.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    /// Once, only while active, before the first fixed or per-frame update.
    virtual void OnStart() {}
    virtual void OnTriggerEnter(SceneObject& /*other*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDeactivate() {}
    /// Once, on destruction, if `OnCreate` has run.
    virtual void OnTeardown() {}

    /// Lower runs earlier: within each update pass, and among components that are created or started together.
    virtual std::int32_t ExecutionOrder() const { return 0; }

private:
    friend class Hooks;
    friend class SceneObject;
    template <class T>
    friend class Roster;

    // These only note that the class does not override them, after which they are never called for it again.
    virtual void OnFixedUpdate();
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnGui();

    Ref<SceneObject> _object;
    ComponentKind* _kind = nullptr;
    std::uint32_t _rosterSeat = 0;
    std::uint8_t _enrolledHooks = 0;
    bool _enabled = true;
    bool _isCreated = false;
    bool _isActive = false;
    bool _isStarted = false;
    bool _isDying = false;
    bool _hasRoutines = false;
};

}  // namespace Qwyn
