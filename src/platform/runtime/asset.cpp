#include "platform/runtime/asset.h"

#include <vector>

namespace Qwyn {
namespace {

std::vector<std::shared_ptr<Asset>> kept;

}  // namespace

void Asset::Keep(std::shared_ptr<Asset> asset) { kept.push_back(std::move(asset)); }

void Asset::DestroyAll() {
    while (!kept.empty()) Destroy(*kept.back());
}

void Destroy(Asset& asset) {
    asset.MarkDestroyed();
    // Its destructor may destroy further assets, so it runs only once the list is whole again.
    const auto last = asset.weak_from_this().lock();
    std::erase_if(kept, [&asset](const std::shared_ptr<Asset>& each) { return each.get() == &asset; });
}

}  // namespace Qwyn
