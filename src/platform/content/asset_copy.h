#pragma once

#include <concepts>

#include "platform/runtime/asset.h"

namespace Qwyn {

/// A new asset of the same registered class, with the same name and described fields. Assets that those refer to are
/// shared. It lives until it is passed to `Destroy`, or until shutdown.
Asset& CopyAsset(const Asset& original);

template <std::derived_from<Asset> T>
T& CopyAsset(const T& original) {
    return static_cast<T&>(CopyAsset(static_cast<const Asset&>(original)));
}

}  // namespace Qwyn
