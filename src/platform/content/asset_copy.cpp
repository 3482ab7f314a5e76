/*
 * Copies an asset through the description of its class, and runs `OnLoaded` once the copy has its
 * name and fields.
 */
#include "platform/content/asset_copy.h"

#include "platform/content/types.h"

namespace Qwyn {

Asset& CopyAsset(const Asset& original) {
    const ContentType& type = Types::Of(original);
    Asset& copy = type.createAsset();
    copy.SetName(original.Name());
    type.describe().Copy(dynamic_cast<const void*>(&original), dynamic_cast<void*>(&copy), {});
    copy.OnLoaded();
    return copy;
}

}  // namespace Qwyn
