#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/ref.h"

namespace Qwyn {

template <class Owner>
class Fields;

/// Shared data outside the scenes: settings, templates, sprites, sounds. Changes made at run time are never saved.
class Asset : public EngineObject {
public:
    /// Where under the assets folder a name is looked for first. A class with a folder of its own hides this.
    static constexpr std::string_view kFolder = "settings";

    /// Makes an asset that lives until it is passed to `Destroy`, or until shutdown.
    template <class T, class... Arguments>
    static T& Create(Arguments&&... arguments) {
        const auto asset = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        Keep(asset);
        return *asset;
    }

    /// For a loaded asset, the name of its file without folder and extension.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Once, when the fields of this asset and of all that it refers to are set. Throw `ContentError` to refuse them.
    virtual void OnLoaded() {}

private:
    friend class Engine;
    friend void Destroy(Asset& asset);

    static void Keep(std::shared_ptr<Asset> asset);
    static void DestroyAll();

    std::string _name;
};

/// Destroys an asset that `Asset::Create` made or that was loaded, at once.
void Destroy(Asset& asset);

}  // namespace Qwyn
