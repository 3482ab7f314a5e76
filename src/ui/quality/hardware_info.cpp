/*
 * Measures the device, compares it with a stored reference and turns the ratios into GPU, CPU and
 * overall scores plus a text of warnings. OnCreate fills in missing weights and reference,
 * measures, and only then calculates. CalculateHardwareScore works on the stored measurements, so
 * it can be run again after the reference changes without measuring the device anew. A missing
 * feature both adds a warning and lowers a score, through the answer of WarnIf.
 */
#include "ui/quality/hardware_info.h"

#include <fmt/format.h>

#include "platform/content/fields.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

constexpr float kFullScore = 100;
constexpr std::int64_t kHarmlessShaderLevelGap = 5;

}  // namespace

void QwynHardwareInfo::SimpleHardwareInfo::Describe(Fields<SimpleHardwareInfo>& fields) {
    fields.Add("initialized", &SimpleHardwareInfo::initialized);
    fields.Add("deviceType", &SimpleHardwareInfo::deviceType);
    fields.Add("gpuDeviceType", &SimpleHardwareInfo::gpuDeviceType);
    fields.Add("gpuMemory", &SimpleHardwareInfo::gpuMemory);
    fields.Add("gpuMultiThread", &SimpleHardwareInfo::gpuMultiThread);
    fields.Add("gpuShaderLevel", &SimpleHardwareInfo::gpuShaderLevel);
    fields.Add("maxTextureSize", &SimpleHardwareInfo::maxTextureSize);
    fields.Add("systemMemory", &SimpleHardwareInfo::systemMemory);
    fields.Add("processorCount", &SimpleHardwareInfo::processorCount);
    fields.Add("processorFrequency", &SimpleHardwareInfo::processorFrequency);
    fields.Add("supportsComputeShaders", &SimpleHardwareInfo::supportsComputeShaders);
    fields.Add("supportsShadows", &SimpleHardwareInfo::supportsShadows);
    fields.Add("SLIScalar", &SimpleHardwareInfo::SLIScalar);
}

// Overwrites the measured values only. The initialized flag and SLIScalar keep what they held, so
// a scalar set by hand survives a new capture.
void QwynHardwareInfo::SimpleHardwareInfo::SetFromCurrentConfig() {
    const SystemInfo system = SystemInfo::Measure();
    deviceType = system.deviceType;
    gpuDeviceType = system.gpuDeviceType;
    gpuMemory = system.gpuMemory;
    gpuMultiThread = system.gpuMultiThread;
    gpuShaderLevel = system.gpuShaderLevel;
    maxTextureSize = system.maxTextureSize;
    systemMemory = system.systemMemory;
    processorCount = system.processorCount;
    processorFrequency = system.processorFrequency;
    supportsComputeShaders = system.supportsComputeShaders;
    supportsShadows = system.supportsShadows;
}

void QwynHardwareInfo::HardwareComparisonWeights::Describe(Fields<HardwareComparisonWeights>& fields) {
    fields.Add("initialized", &HardwareComparisonWeights::initialized);
    fields.Add("desktopWeight", &HardwareComparisonWeights::desktopWeight);
    fields.Add("consoleWeight", &HardwareComparisonWeights::consoleWeight);
    fields.Add("handheldWeight", &HardwareComparisonWeights::handheldWeight);
    fields.Add("ignoreCoresAbove", &HardwareComparisonWeights::ignoreCoresAbove);
    fields.Add("gpuMultithreadPenalty", &HardwareComparisonWeights::gpuMultithreadPenalty);
    fields.Add("computePenalty", &HardwareComparisonWeights::computePenalty);
    fields.Add("imageEffectPenalty", &HardwareComparisonWeights::imageEffectPenalty);
    fields.Add("shadowPenalty", &HardwareComparisonWeights::shadowPenalty);
}

void QwynHardwareInfo::Describe(Fields<QwynHardwareInfo>& fields) {
    fields.Add("comparisonWeights", &QwynHardwareInfo::comparisonWeights);
    fields.Add("useComplexHardwareData", &QwynHardwareInfo::useComplexHardwareData);
    fields.Add("referenceConfiguration", &QwynHardwareInfo::referenceConfiguration);
    fields.Operation("CalculateHardwareScore", &QwynHardwareInfo::CalculateHardwareScore);
    fields.Operation("SetReference", &QwynHardwareInfo::SetReference);
    fields.Operation("ClearReference", &QwynHardwareInfo::ClearReference);
}

void QwynHardwareInfo::OnCreate() {
    // The first instance keeps the place that the static accessors read; a later one has its whole
    // object destroyed, not just this component.
    if (!Instance) {
        Instance = this;
    } else {
        Destroy(Object());
        EngineLog::Error(
            "ERROR! The HardwareInfo script encountered another instance of HardwareInfo; it destroyed itself rather "
            "than overwrite the existing instance.");
    }
    // Weights that are absent or marked uninitialized give way to the defaults, so the calculation
    // below finds a value. The reference is treated the same way.
    if (!comparisonWeights || !comparisonWeights->initialized) comparisonWeights = HardwareComparisonWeights();
    if (!referenceConfiguration || !referenceConfiguration->initialized) referenceConfiguration = SimpleHardwareInfo();
    userConfiguration = {};
    userConfiguration.SetFromCurrentConfig();
    // Emptied first, so the complex data is present only while its switch is on.
    complexUserConfiguration.reset();
    if (useComplexHardwareData) complexUserConfiguration.emplace(ComplexHardwareInfo()).SetFromCurrentConfig();
    // Must stay last: it reads the weights, the reference and the user's measurements set above.
    CalculateHardwareScore();
}

void QwynHardwareInfo::CalculateHardwareScore() {
    // Guards every dereference below, and those in DeviceWeight.
    if (!referenceConfiguration || !comparisonWeights) throw NullReference("There is no reference configuration");
    const SimpleHardwareInfo& user = userConfiguration;
    const SimpleHardwareInfo& reference = *referenceConfiguration;
    const HardwareComparisonWeights& weights = *comparisonWeights;
    using Info = SimpleHardwareInfo;
    const auto ratio = [&](auto value) {
        // Both sides become float before the division. A user value of 2048 against 4096 gives
        // 0.5, where integers would give 0.
        return static_cast<float>(user.*value) / static_cast<float>(reference.*value);
    };
    // True only when the reference has the feature and the user doesn't; a feature that the user
    // has beyond the reference earns nothing.
    const auto lacks = [&](bool Info::*feature) { return reference.*feature && !(user.*feature); };

    // WarnIf appends, so without this a second calculation would repeat the warnings of the first.
    compatibilityWarnings.clear();
    WarnIf(user.gpuDeviceType != reference.gpuDeviceType,
           "The reference configration and user configuration are using different graphics APIs. This may cause "
           "incompatibility or rendering issues.");
    // Only a user level more than 5 below the reference warns: against 50, 45 passes and 44 warns.
    // The subtraction is done in 64 bits so that it can't overflow.
    WarnIf(std::int64_t{reference.gpuShaderLevel} - user.gpuShaderLevel > kHarmlessShaderLevelGap,
           "The reference configuration and user configuration support different Shader Models. This may cause "
           "incompatibility or rendering issues.");

    // The three ratios multiply, so weaknesses compound: half the memory and half the texture size
    // leave a quarter.
    float gpu = ratio(&Info::gpuMemory) * ratio(&Info::gpuShaderLevel) * ratio(&Info::maxTextureSize);
    if (WarnIf(lacks(&Info::gpuMultiThread),
               "The reference configuration supports GPU multithreading, but the user configuration does not!")) {
        gpu -= gpu * weights.gpuMultithreadPenalty;
    }
    gpu *= ratio(&Info::SLIScalar);
    userGPUScore = gpu * kFullScore;

    // Above the limit the core count drops out of the comparison. With the default of 2, four
    // cores count as 1 even against a reference with eight; two cores against eight count as 0.25.
    const float cores = user.processorCount > weights.ignoreCoresAbove ? 1 : ratio(&Info::processorCount);
    const float cpu = cores * ratio(&Info::processorFrequency);
    userCPUScore = cpu * kFullScore;

    // Graphics, processor and memory weigh the same. Ratios of 0.5, 1 and 0.75 average 0.75.
    float overall = (gpu + cpu + ratio(&Info::systemMemory)) / 3;
    if (WarnIf(lacks(&Info::supportsShadows),
               "The reference configuration supports shadows, but the user configuration does not!")) {
        // A penalty is the share taken away, so the default of 0.9 keeps a tenth: 0.75 becomes
        // 0.075. The compute penalty then applies to what is left.
        overall *= 1 - weights.shadowPenalty;
    }
    if (WarnIf(lacks(&Info::supportsComputeShaders),
               "The reference configuration supports Compute Shaders, but the user configuration does not!")) {
        overall *= 1 - weights.computePenalty;
    }
    // The device weight touches only this score, not the GPU and CPU ones. An average of 0.75 on a
    // handheld rated against a desktop gives 100 * 0.7 * 0.75 = 52.5 by default.
    userHardwareScore = kFullScore * DeviceWeight() * overall;
}

// Works after ClearReference too, by starting from a default one. The scores keep their old values
// until CalculateHardwareScore runs.
void QwynHardwareInfo::SetReference() {
    if (!referenceConfiguration) referenceConfiguration = SimpleHardwareInfo();
    referenceConfiguration->SetFromCurrentConfig();
}

// Reads the reference and the weights unchecked, so the caller must have made sure of both.
// Devices of the same type, and user types without a weight of their own, count in full.
float QwynHardwareInfo::DeviceWeight() const {
    if (userConfiguration.deviceType == referenceConfiguration->deviceType) return 1;
    switch (userConfiguration.deviceType) {
        case DeviceType::Desktop: return comparisonWeights->desktopWeight;
        case DeviceType::Console: return comparisonWeights->consoleWeight;
        case DeviceType::Handheld: return comparisonWeights->handheldWeight;
        default: return 1;
    }
}

bool QwynHardwareInfo::WarnIf(bool applies, std::string_view warning) {
    if (applies) compatibilityWarnings += fmt::format("WARNING: {}\n", warning);
    return applies;
}

}  // namespace Qwyn
