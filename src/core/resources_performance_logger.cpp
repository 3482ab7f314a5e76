#include "core/resources_performance_logger.h"

#include <fmt/format.h>

#include <chrono>

#include "platform/runtime/log.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

/// Logs the time from its construction to its end.
class TimedCall {
public:
    TimedCall(std::string_view operation, std::initializer_list<std::string_view> arguments)
        : _call(fmt::format("{}({})", operation, fmt::join(arguments, ", "))) {}

    ~TimedCall() {
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - _start;
        EngineLog::Info(fmt::format("{} Time: {:.3f} ms", _call, elapsed.count()));
    }

private:
    std::string _call;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace

std::vector<Ref<Asset>> QwynResourcesPerformanceLogger::FindObjectsOfTypeAll(const AssetType& type) {
    const TimedCall call("FindObjectsOfTypeAll", {FullTypeName(type.type)});
    return ResourceApi::FindObjectsOfTypeAll(type);
}

Ref<Asset> QwynResourcesPerformanceLogger::FindShaderByName(std::string_view name) {
    const TimedCall call("FindShaderByName", {name});
    return ResourceApi::FindShaderByName(name);
}

std::vector<Ref<Asset>> QwynResourcesPerformanceLogger::LoadAll(std::string_view path, const AssetType& type) {
    const TimedCall call("LoadAll", {path, FullTypeName(type.type)});
    return ResourceApi::LoadAll(path, type);
}

Ref<Asset> QwynResourcesPerformanceLogger::Load(std::string_view path, const AssetType& type) {
    const TimedCall call("Load", {path, FullTypeName(type.type)});
    return ResourceApi::Load(path, type);
}

std::shared_ptr<const ResourceRequest> QwynResourcesPerformanceLogger::LoadAsync(std::string_view path,
                                                                                 const AssetType& type) {
    const TimedCall call("LoadAsync", {path, FullTypeName(type.type)});
    return ResourceApi::LoadAsync(path, type);
}

void QwynResourcesPerformanceLogger::UnloadAsset(Asset& asset) {
    const TimedCall call("UnloadAsset", {asset.Name()});
    ResourceApi::UnloadAsset(asset);
}

}  // namespace Qwyn
