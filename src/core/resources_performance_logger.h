#pragma once

#include "platform/content/resources.h"

namespace Qwyn {

/// Logs how long each request for a resource takes. Nothing installs it: hand one to `Resources::SetApi` to find out
/// what slows a start.
class QwynResourcesPerformanceLogger final : public ResourceApi {
public:
    std::vector<Ref<Asset>> FindObjectsOfTypeAll(const AssetType& type) override;
    Ref<Asset> FindShaderByName(std::string_view name) override;
    std::vector<Ref<Asset>> LoadAll(std::string_view path, const AssetType& type) override;
    Ref<Asset> Load(std::string_view path, const AssetType& type) override;
    /// Times the request, not the load.
    std::shared_ptr<const ResourceRequest> LoadAsync(std::string_view path, const AssetType& type) override;
    void UnloadAsset(Asset& asset) override;
};

}  // namespace Qwyn
