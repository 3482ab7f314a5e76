#pragma once

#include <cstdint>

#include "core/log.h"
#include "platform/runtime/component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/task.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {

/// The object "[Qwyn] Singletons". What is put under it lives until the process ends.
class QwynRootForSingletons {
public:
    /// Creates the root unless it exists.
    static void Initialize();
    static Ref<Transform> Instance() { return _instance; }
    static bool HasInstance() { return _hasInstance; }

private:
    static inline Ref<Transform> _instance;
    static inline bool _hasInstance = false;
};

/// Base of a manager `T` that has one shared instance. A duplicate stays alive beside the first and does not replace
/// it. Overrides of the hooks call the base first.
template <class T>
class QwynSingleton : public Component {
public:
    /// A second in a scene would stay beside the first without a word: content may hold one.
    static constexpr bool kOnePerScene = true;

    /// The instance, else one from the open scenes, else a new one that ends with the active scene.
    /// While the type is shutting down it warns and gives none; ask `HasInstance` first to avoid that.
    static Ref<T> Instance() {
        if (SApplicationIsQuitting) {
            EngineLog::Warning("Приложение закрывается!" + FullTypeName<T>());
        } else if (!_sInstance) {
            _sInstance = Scenes::FindComponent<T>();
            InstantiateSingleton();
        }
        return _sInstance;
    }

    static bool HasInstance() { return !SApplicationIsQuitting && _sInstance; }
    static bool IsDestroyed() { return !_sInstance; }

    /// Creates the instance unless there is one. With `root` a new one lives until the process ends.
    static void InstantiateSingleton(bool root = false) {
        if (_sInstance) return;
        SceneObject& object = SceneObject::Create(FullTypeName<T>());
        _sInstance = object.Add<T>();
        static_cast<QwynSingleton&>(*_sInstance).Instantiated();
        object.SetName("[Qwyn] " + FullTypeName<T>());
        if (root) ToRootForSingletons();
    }

    /// Completes once somebody else has created the instance.
    static Task WaitInstance() {
        while (!HasInstance()) co_await Frames(kFramesBetweenLooks);
    }

protected:
    void OnCreate() override {
        if (!_sInstance) _sInstance = static_cast<T*>(this);
    }

    void OnActivate() override {
        ++_count;
        SApplicationIsQuitting = false;
    }

    void OnTeardown() override {
        _sInstance = nullptr;
        if (--_count <= 0) SApplicationIsQuitting = true;
    }

    void OnQuit() override {
        _sInstance = nullptr;
        SApplicationIsQuitting = true;
    }

    /// After `InstantiateSingleton` has added the component, before its object is renamed and moved.
    virtual void Instantiated() { QwynLog::Log(FullTypeName<T>(), "Instantiated"); }

    static void ToRootForSingletons() {
        if (!QwynRootForSingletons::HasInstance()) QwynRootForSingletons::Initialize();
        _sInstance->Object().SetParent(QwynRootForSingletons::Instance()->Object());
    }

    static inline bool SApplicationIsQuitting = false;

private:
    static constexpr std::int32_t kFramesBetweenLooks = 10;

    static inline Ref<T> _sInstance;
    /// Activations less teardowns. Deactivating does not lower it, so a manager that was ever switched off and on again
    /// can be created anew after its destruction.
    static inline std::int32_t _count = 0;
};

}  // namespace Qwyn
