#include "platform/runtime/asset.h"

#include <algorithm>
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
    // From the end, for the newest mostly go first.
    const auto place = std::find_if(kept.rbegin(), kept.rend(), [&last](const auto& each) { return each == last; });
    if (place != kept.rend()) kept.erase(std::prev(place.base()));
}

}  // namespace Qwyn
