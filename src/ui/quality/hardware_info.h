#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/system_info.h"
#include "platform/runtime/component.h"

namespace Qwyn {

/// Rates this device against a reference that a designer captured, once, when it is created. A score of 100 means as
/// strong as the reference.
class QwynHardwareInfo final : public Component {
public:
    /// What the scores are made from. Memory is in MB, and -1 marks a missing measurement.
    struct SimpleHardwareInfo {
        static void Describe(Fields<SimpleHardwareInfo>& fields);

        void SetFromCurrentConfig();
        void Clear() { *this = {.initialized = false}; }

        bool initialized = true;
        DeviceType deviceType = DeviceType::Unknown;
        GraphicsDeviceType gpuDeviceType = GraphicsDeviceType::Null;
        std::int32_t gpuMemory = -1;
        bool gpuMultiThread = false;
        std::int32_t gpuShaderLevel = -1;
        std::int32_t maxTextureSize = -1;
        std::int32_t systemMemory = -1;
        std::int32_t processorCount = -1;
        std::int32_t processorFrequency = -1;
        bool supportsComputeShaders = false;
        bool supportsShadows = false;
        float SLIScalar = 1;  ///< For several GPUs; never measured.
    };

    /// All that is known of the device. No score uses it.
    struct ComplexHardwareInfo : SystemInfo {
        void SetFromCurrentConfig() { *this = {SystemInfo::Measure(), true}; }

        bool initialized = false;
    };

    struct HardwareComparisonWeights {
        static void Describe(Fields<HardwareComparisonWeights>& fields);

        bool initialized = true;
        // These three scale a device of another type than the reference.
        float desktopWeight = 1;
        float consoleWeight = 1;
        float handheldWeight = 0.7f;
        std::int32_t ignoreCoresAbove = 2;
        float gpuMultithreadPenalty = 0.5f;
        float computePenalty = 0.5f;
        float imageEffectPenalty = 0.25f;  ///< No score uses it.
        float shadowPenalty = 0.9f;
    };

    static void Describe(Fields<QwynHardwareInfo>& fields);

    /// The first of its kind; the accessors below answer for it.
    static inline Ref<QwynHardwareInfo> Instance;
    static bool CompatibilityCheck() { return GetWarnings().empty(); }
    static const std::string& GetWarnings() { return Instance->compatibilityWarnings; }
    static SimpleHardwareInfo& GetUserHardwareInfo() { return Instance->userConfiguration; }
    static std::optional<SimpleHardwareInfo>& GetReferenceHardwareInfo() { return Instance->referenceConfiguration; }
    static std::optional<ComplexHardwareInfo>& GetComplexUserHardwareInfo() {
        return Instance->complexUserConfiguration;
    }

    /// Throws `NullReference` after `ClearReference`.
    void CalculateHardwareScore();
    /// Makes this device the reference.
    void SetReference();
    void ClearReference() { referenceConfiguration.reset(); }

    float userHardwareScore = 0;
    float userGPUScore = 0;
    float userCPUScore = 0;
    std::string compatibilityWarnings;  ///< One line each.
    std::optional<SimpleHardwareInfo> referenceConfiguration;
    SimpleHardwareInfo userConfiguration;
    std::optional<ComplexHardwareInfo> complexUserConfiguration;

private:
    void OnCreate() override;

    float DeviceWeight() const;
    /// Adds the warning when it applies, and returns whether it does.
    bool WarnIf(bool applies, std::string_view warning);

    std::optional<HardwareComparisonWeights> comparisonWeights;
    bool useComplexHardwareData = false;
};

}  // namespace Qwyn
