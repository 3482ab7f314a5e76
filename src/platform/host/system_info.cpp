/*
 * Fills one `SystemInfo` from SDL, `uname`, Linux system files and the OpenGL driver. `Measure`
 * first makes sure of a graphics context, then describes the device and then the graphics, which
 * fall back on the system memory found before. A file that is absent reads as empty text, and the
 * number helpers turn that into a fallback, so the same code runs on systems without these files.
 */
#include "platform/host/system_info.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/utsname.h>

#include <fstream>
#include <span>

#include "platform/render/gl.h"
#include "platform/runtime/application.h"
#include "platform/runtime/math.h"
#include "platform/runtime/text.h"
#include "platform/services/keyed_hash.h"

namespace Qwyn {
namespace {

/// The rest of the first line that starts with `key`, without a colon after the key; empty when there is none.
std::string ReadLine(const char* file, std::string_view key = {}) {
    // A file that does not open yields no lines, and so the empty result. An empty `key` matches
    // the first line, which suits files that hold a single value.
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        if (!line.starts_with(key)) continue;
        // For the key "model name", the line "model name : ABC" leaves ": ABC" here, and "ABC"
        // once the colon and the space after it are gone.
        const std::string_view rest = Trimmed(std::string_view(line).substr(key.size()));
        return std::string(Trimmed(rest.substr(rest.starts_with(':') ? 1 : 0)));
    }
    return {};
}

// Divides by `unit`, so "2400000" in units of 1000 gives 2400. Text that is no number, empty text
// included, gives `fallback`.
std::int32_t InUnits(std::string_view number, double unit, std::int32_t fallback) {
    const std::optional<double> value = ParseNumber<double>(number);
    return value ? Saturate(*value / unit) : fallback;
}

// The prefix serves as the key, so "0x1a2b" is read as "1a2b" in base 16, which is 6699. Without
// the prefix or the file the result is -1.
std::int32_t ReadBusId(const char* file) { return ParseNumber<std::int32_t>(ReadLine(file, "0x"), 16).value_or(-1); }

std::string GlText(GLenum name) {
    // The driver returns null on an error, and a string must not be built from null.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::int32_t GlNumber(GLenum name) {
    // The driver leaves this untouched when it does not know the name, so -1 stands for unknown.
    GLint number = -1;
    glGetIntegerv(name, &number);
    return number;
}

// Needs the sensor subsystem running, so it is asked through `AskSubsystem`.
bool HasGyroscope() {
    for (int sensor = 0; sensor < SDL_NumSensors(); ++sensor) {
        if (SDL_SensorGetDeviceType(sensor) == SDL_SENSOR_GYRO) return true;
    }
    return false;
}

/// Asks `question` while the subsystem runs; false when it does not start.
bool AskSubsystem(Uint32 subsystem, bool (*question)()) {
    // SDL counts the starts of a subsystem, so the quit below undoes only this one and leaves a
    // subsystem that was already in use running.
    if (SDL_InitSubSystem(subsystem) != 0) return false;
    const bool answer = question();
    SDL_QuitSubSystem(subsystem);
    return answer;
}

void MeasureDevice(SystemInfo& info) {
    const PlatformKind platform = Application::Info.platform;
    const bool isPhone = platform == PlatformKind::Android || platform == PlatformKind::Ios;
    info.deviceType = isPhone ? DeviceType::Handheld : DeviceType::Desktop;
    info.deviceModel = ReadLine("/sys/class/dmi/id/product_name");
    if (utsname system{}; uname(&system) == 0) {
        info.deviceName = system.nodename;
        info.operatingSystem = fmt::format("{} {} {}", system.sysname, system.release, system.machine);
    }
    // The machine's own identifier is not to be shown.
    if (const std::string machine = ReadLine("/etc/machine-id"); !machine.empty()) {
        // Hashed together with the application's identifier, the result stays the same from run to
        // run. Its first 16 bytes become 32 hexadecimal digits. Without a machine identifier
        // `deviceID` stays empty.
        const auto hash = HmacSha256(machine, Application::Info.identifier);
        info.deviceID = fmt::format("{:02x}", fmt::join(std::span(hash).first<16>(), ""));
    }

    info.systemMemory = SDL_GetSystemRAM();
    info.processorType = ReadLine("/proc/cpuinfo", "model name");
    info.processorCount = SDL_GetCPUCount();
    // The file gives kHz, so 3600000 becomes 3600 MHz. Failing that, the MHz of `/proc/cpuinfo`
    // are used, and failing both, -1.
    info.processorFrequency = InUnits(ReadLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"), 1000,
                                      InUnits(ReadLine("/proc/cpuinfo", "cpu MHz"), 1, -1));

    // SDL returns -1 when it cannot list the devices, which does not mean that there are none, so
    // only 0 counts as no audio. A headless run does not start audio at all.
    info.supportsAudio =
        !Application::Info.isHeadless && AskSubsystem(SDL_INIT_AUDIO, [] { return SDL_GetNumAudioDevices(0) != 0; });
    info.supportsGyroscope = AskSubsystem(SDL_INIT_SENSOR, HasGyroscope);
    info.supportsVibration = AskSubsystem(SDL_INIT_HAPTIC, [] { return SDL_NumHaptics() > 0; });
}

void MeasureGraphics(SystemInfo& info) {
    constexpr std::int32_t kShaderLevels[] = {35, 45, 50};  // Of OpenGL ES 3.0, 3.1 and 3.2.
    // The version is an index into the table, so it has to stay within it: 3.1 picks 45, an
    // unknown -1 is taken as 3.0, and anything above 3.2 as 3.2.
    const std::int32_t minorVersion = std::clamp(GlNumber(GL_MINOR_VERSION), 0, 2);
    info.gpuDeviceType = GraphicsDeviceType::OpenGLES3;
    info.gpuDeviceName = GlText(GL_RENDERER);
    info.gpuDeviceVendor = GlText(GL_VENDOR);
    info.gpuDeviceVersion = GlText(GL_VERSION);
    info.gpuDeviceID = ReadBusId("/sys/class/drm/card0/device/device");
    info.gpuDeviceVendorID = ReadBusId("/sys/class/drm/card0/device/vendor");
    // From bytes to MB: 8589934592 becomes 8192. The fallback is right only because
    // `MeasureDevice` has already set `systemMemory`.
    info.gpuMemory = InUnits(ReadLine("/sys/class/drm/card0/device/mem_info_vram_total"), 1 << 20, info.systemMemory);
    info.gpuShaderLevel = kShaderLevels[minorVersion];
    info.maxTextureSize = GlNumber(GL_MAX_TEXTURE_SIZE);
    info.supportedRenderTargetCount = GlNumber(GL_MAX_DRAW_BUFFERS);
    // Compute shaders came with OpenGL ES 3.1.
    info.supportsComputeShaders = minorVersion >= 1;
    info.supportsMotionVectors = SDL_GL_ExtensionSupported("GL_EXT_color_buffer_float");
    info.supportsSparseTextures = SDL_GL_ExtensionSupported("GL_EXT_sparse_texture");

    // Every OpenGL ES 3 has these.
    info.npotSupport = NpotSupport::Full;
    info.supports2DArrayTextures = info.supports3DTextures = info.supportsInstancing = true;
    info.supportsShadows = info.supportsRawShadowDepthSampling = true;
}

}  // namespace

SystemInfo SystemInfo::Measure() {
    // The driver answers the questions of `MeasureGraphics` only while a context is current.
    Graphics::RequireContext();
    SystemInfo info;
    MeasureDevice(info);
    MeasureGraphics(info);
    return info;
}

}  // namespace Qwyn
