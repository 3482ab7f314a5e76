#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"

namespace Qwyn {

class Text;

/// One line in the corner of the screen: the average, lowest and highest frame rate of the last period.
class QwynFps : public Component {
public:
    static void Describe(Fields<QwynFps>& fields);

    float refresh = 1;  ///< The length of a period, in seconds.

private:
    /// In whole frames a second.
    struct Rates {
        std::int64_t total = 0;
        std::int32_t frames = 0;
        std::int32_t min = 0;
        std::int32_t max = 0;
    };

    void OnUpdate() override;
    void OnGui() override;

    Rates _current;
    std::string _label = "AVG:0; MIN:0; MAX:0";
    float _timer = 0;  ///< What is left of the current period.
};

/// Four coloured lines, each a frame rate and its frame time in milliseconds, over one second of real time: the
/// average, the slowest frame, the fastest, and half the span between those two.
class QwynFPSCounter : public Component {
public:
    static void Describe(Fields<QwynFPSCounter>& fields);

    /// Starts a new second.
    void Reset();

    // Seconds. The two extremes are those of the second that is being measured, the others of the last finished one.
    float FrameTime() const { return _frameTime; }
    float MINFrameTime() const { return _minFrameTime; }
    float MAXFrameTime() const { return _maxFrameTime; }
    float FrameTimeFluctuation() const { return _frameTimeFluctuation; }
    // Frames a second.
    float FrameRate() const { return _frameRate; }
    float MINFrameRate() const { return _minFrameRate; }
    float MAXFrameRate() const { return _maxFrameRate; }
    float FrameRateFluctuation() const { return _frameRateFluctuation; }

    Ref<Text> dynamicInfoText;

private:
    void OnActivate() override { Initialize(); }
    void OnStart() override { Initialize(); }
    void OnUpdate() override { UpdateFPS(); }

    void Initialize();
    void UpdateStaticContentAndData();
    void UpdateFPS();
    void UpdateDynamicContent() const;

    std::int32_t _accumulatedFrames = 0;
    float _accumulatedTime = 0;
    std::string _dynamicConfigurationFormat;
    double _lastUpdateTime = 0;
    float _frameTime = 0;
    float _minFrameTime = 0;
    float _maxFrameTime = 0;
    float _frameTimeFluctuation = 0;
    float _frameRate = 0;
    float _minFrameRate = 0;
    float _maxFrameRate = 0;
    float _frameRateFluctuation = 0;
};

}  // namespace Qwyn
