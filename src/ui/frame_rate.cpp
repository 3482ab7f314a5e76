/*
 * Measures frame rates in two separate components. `QwynFps` counts whole rates over a period of
 * game time and draws its label itself; `QwynFPSCounter` measures unscaled frame times over a
 * second of real time and fills a `Text`. Both gather figures frame by frame, publish them when
 * the period is over and then start again from empty ones.
 */
#include "ui/frame_rate.h"

#include <fmt/format.h>

#include <limits>

#include "core/color_helper.h"
#include "platform/canvas/gui.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"
#include "platform/host/culture.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

constexpr double UpdateInterval = 1;
// Keeps the divisions below from dividing by zero: a frame of 0 seconds counts as this long.
constexpr float MinTime = 1e-9f;

}  // namespace

void QwynFps::Describe(Fields<QwynFps>& fields) { fields.Add("refresh", &QwynFps::refresh).Range(0, kLongestTime); }

// Closes a finished period before counting the current frame, which thus belongs to the new one.
// The average is that of the rates, in whole numbers: frames of 0.01 and 0.03 seconds give 100 and
// 33, so 133 / 2 = 66.
void QwynFps::OnUpdate() {
    if (_timer <= 0) {
        // Without a counted frame there is nothing to divide by, and the label stays as it was.
        if (_current.frames > 0) {
            _label =
                fmt::format("AVG:{0}; MIN:{1}; MAX:{2}", _current.total / _current.frames, _current.min, _current.max);
        }
        _current = {};
        _timer = refresh;
    }

    const float frameTime = Time::SmoothDelta();
    if (frameTime <= 0) return;  // Game time stands still, and there is no rate to count.
    const std::int32_t rate = Saturate(1 / frameTime);
    _timer -= frameTime;
    // The first frame sets the minimum, which would otherwise stay at its initial 0.
    _current.min = _current.frames == 0 ? rate : std::min(_current.min, rate);
    _current.max = std::max(_current.max, rate);
    _current.total += rate;
    ++_current.frames;
}

void QwynFps::OnGui() { Gui::Label({5, 40, 100, 25}, _label, {.fontSize = 20}); }

void QwynFPSCounter::Describe(Fields<QwynFPSCounter>& fields) {
    fields.Add("dynamicInfoText", &QwynFPSCounter::dynamicInfoText).Optional();
    fields.Operation("Reset", &QwynFPSCounter::Reset);
}

// The extremes start at the far ends of the range, so that the first frame replaces both.
void QwynFPSCounter::Reset() {
    _minFrameTime = std::numeric_limits<float>::max();
    _maxFrameTime = std::numeric_limits<float>::lowest();
    _accumulatedFrames = 0;
    _accumulatedTime = 0;
    _lastUpdateTime = Time::RealNow();
}

void QwynFPSCounter::Initialize() {
    Reset();
    UpdateStaticContentAndData();
}

// Builds the template that `UpdateDynamicContent` fills. The inner "{}" are inserted as plain text
// by the outer format, so eight of them remain, two to a line.
void QwynFPSCounter::UpdateStaticContentAndData() {
    const auto line = [](std::string_view color) {
        const std::string value = ColorHelper::ColorText("{}", ColorHelper::HexStrToColor(color));
        return value + "; " + value;
    };
    _dynamicConfigurationFormat =
        fmt::format("{} \n{} \n{} \n{}", line("#80FF00FF"), line("#FF8400FF"), line("#00A0FFFF"), line("#DCEC00FF"));
}

void QwynFPSCounter::UpdateFPS() {
    // Without a text nothing is measured either.
    if (!dynamicInfoText) return;
    _accumulatedTime += Time::UnscaledDelta();
    ++_accumulatedFrames;
    const float frameTime = std::max(Time::UnscaledDelta(), MinTime);
    _minFrameTime = std::min(_minFrameTime, frameTime);
    _maxFrameTime = std::max(_maxFrameTime, frameTime);
    if (Time::RealNow() - _lastUpdateTime < UpdateInterval) return;

    _frameTime = std::max(_accumulatedTime, MinTime) / static_cast<float>(_accumulatedFrames);
    _frameRate = 1 / _frameTime;
    // The longest frame gives the lowest rate: extremes of 0.05 and 0.01 seconds make 20 and 100 a
    // second, with fluctuations of 0.02 seconds and 40 a second.
    _minFrameRate = 1 / _maxFrameTime;
    _maxFrameRate = 1 / _minFrameTime;
    _frameTimeFluctuation = std::abs(_maxFrameTime - _minFrameTime) / 2;
    _frameRateFluctuation = std::abs(_maxFrameRate - _minFrameRate) / 2;
    // Must come before `Reset`, which clears the two extremes that it shows.
    UpdateDynamicContent();
    Reset();
}

void QwynFPSCounter::UpdateDynamicContent() const {
    const auto rate = [](float perSecond) { return Culture::Fixed(perSecond, 1); };
    const auto time = [](float seconds) { return Culture::Fixed(seconds * 1000, 1); };
    // The arguments follow the template's placeholders, a rate and then its time on each line. As
    // the template is made at run time, a mismatch shows only then.
    dynamicInfoText->SetText(fmt::format(fmt::runtime(_dynamicConfigurationFormat), rate(_frameRate), time(_frameTime),
                                         rate(_minFrameRate), time(_maxFrameTime), rate(_maxFrameRate),
                                         time(_minFrameTime), rate(_frameRateFluctuation),
                                         time(_frameTimeFluctuation)));
}

}  // namespace Qwyn
