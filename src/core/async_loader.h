#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/coroutines.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"

namespace Qwyn {

/// Loads a resource over the next frames and hands a copy of it, which the caller then owns, to a callback.
///
/// The callback gets none when there is no such resource, and also when the copy is no `T`; that copy stays.
class QwynAsyncLoader {
public:
    template <class T>
    using Callback = std::function<void(Ref<T>)>;

    /// The copy of a template is a `SceneObject` in the active scene.
    template <class T>
    static void LoadResourceAsync(std::string path, Callback<T> callback) {
        QwynCoroutine::Start(ResourceLoadCoroutine<T>(std::move(path), std::move(callback)));
    }

    template <class T>
    static void LoadTexture(std::string path, Callback<T> callback) {
        QwynCoroutine::Start(ResourceLoadTextureCoroutine<T>(std::move(path), std::move(callback)));
    }

    // The same, for callers that run the routine themselves.
    template <class T>
    static Routine ResourceLoadCoroutine(std::string path, Callback<T> callback) {
        return CopyTemplate(std::move(path), Narrowing(std::move(callback)));
    }

    template <class T>
    static Routine ResourceLoadTextureCoroutine(std::string path, Callback<T> callback) {
        return CopyTexture(std::move(path), Narrowing(std::move(callback)));
    }

private:
    template <class T>
    static Callback<EngineObject> Narrowing(Callback<T> callback) {
        return [callback = std::move(callback)](Ref<EngineObject> copy) { callback(copy.As<T>()); };
    }

    static Routine CopyTemplate(std::string path, Callback<EngineObject> callback);
    static Routine CopyTexture(std::string path, Callback<EngineObject> callback);
};

}  // namespace Qwyn
