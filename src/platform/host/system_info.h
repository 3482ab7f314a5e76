#pragma once

#include <cstdint>
#include <string>

namespace Qwyn {

enum class DeviceType : std::int32_t { Unknown, Handheld, Console, Desktop };
enum class GraphicsDeviceType : std::int32_t { Null, OpenGLES3 };
/// How far textures whose sides are not powers of two are supported.
enum class NpotSupport : std::int32_t { None, Restricted, Full };

/// The device that the program runs on. Memory is in MB, and -1 or empty text is what could not be found out.
struct SystemInfo {
    /// Asks the system and the graphics driver, which a headless run loads for this.
    static SystemInfo Measure();

    DeviceType deviceType = DeviceType::Unknown;
    std::string deviceModel;
    std::string deviceName;
    std::string deviceID;  ///< Lasting, and different for each application on the device.
    std::string operatingSystem;
    std::int32_t systemMemory = -1;

    std::string processorType;
    std::int32_t processorCount = -1;
    std::int32_t processorFrequency = -1;  ///< MHz.

    GraphicsDeviceType gpuDeviceType = GraphicsDeviceType::Null;
    std::string gpuDeviceName;
    std::string gpuDeviceVendor;
    std::string gpuDeviceVersion;
    std::int32_t gpuDeviceID = -1;
    std::int32_t gpuDeviceVendorID = -1;
    std::int32_t gpuMemory = -1;       ///< The system's, for a device without memory of its own.
    std::int32_t gpuShaderLevel = -1;  ///< Ten times the shader model.
    std::int32_t maxTextureSize = -1;
    std::int32_t supportedRenderTargetCount = -1;
    NpotSupport npotSupport = NpotSupport::None;
    bool gpuMultiThread = false;  ///< The engine layer draws from the main thread alone.

    bool supports2DArrayTextures = false;
    bool supports3DTextures = false;
    bool supportsAudio = false;
    bool supportsComputeShaders = false;
    bool supportsGyroscope = false;
    bool supportsInstancing = false;
    bool supportsLocationService = false;  ///< The engine layer has none.
    bool supportsMotionVectors = false;
    bool supportsRawShadowDepthSampling = false;
    bool supportsShadows = false;
    bool supportsSparseTextures = false;
    bool supportsVibration = false;
};

}  // namespace Qwyn
