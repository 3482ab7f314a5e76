/*
 * Opens the SDL window with its OpenGL ES context, keeps `Screen` and the refresh rate in step
 * with it, and passes events on to the input devices and the application. `HasDisplay` starts
 * SDL's video, which everything else here relies on. After the constructor, `PumpEvents` drives
 * the rest: a change of size or display leads back to `Measure`, and a change of focus decides
 * whether the player counts as away.
 */
#include "platform/host/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/canvas/drawing_cost.h"
#include "platform/canvas/svg_text.h"
#include "platform/input/window_events.h"
#include "platform/render/graphics.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/log.h"
#include "platform/storage/files.h"

namespace Qwyn {
namespace {

// Kept free of the display's usable height, because the size asked for does not include the
// window's frame.
constexpr int kRoomForTitleBar = 56;
constexpr int kSmallestSide = 64;
constexpr int kIconSide = 128;
constexpr std::int32_t kUsualRefreshRate = 60;

/// Lets the library try only the kinds of display that the environment names, in its own order; false when it names
/// none. Otherwise it would try each kind in turn, and some of them complain aloud of what the user never asked for.
bool ChooseDisplayKinds() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A variable that is set but empty counts as not set.
    const auto isSet = [](const char* variable) {
        const char* value = SDL_getenv(variable);
        return value && *value;
    };
    // SDL reads this variable itself, so the user's choice stands without a hint.
    if (isSet("SDL_VIDEODRIVER")) return true;
    std::string kinds = isSet("DISPLAY") ? "x11" : "";
    // With both variables set the list is "x11,wayland", and X11 is tried first.
    if (isSet("WAYLAND_DISPLAY")) kinds += kinds.empty() ? "wayland" : ",wayland";
    if (kinds.empty()) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kinds.c_str());
#endif
    return true;
}

glm::ivec2 FittedSize() {
    const Vec2 wanted(Screen::Width, Screen::Height);
    SDL_Rect room{};
    // With unknown bounds, or no height left below a title bar, the wanted size is used as it is.
    if (SDL_GetDisplayUsableBounds(0, &room) != 0 || room.h <= kRoomForTitleBar) return wanted;
    const Vec2 fit = Vec2(room.w, room.h - kRoomForTitleBar) / wanted;
    // One factor for both sides keeps the shape, and the 1 among the factors prevents enlarging.
    // For 1920 by 1080 in a room of 1366 by 768, the height left is 712, the factor about 0.659
    // and the result 1266 by 712.
    return glm::max(glm::round(wanted * std::min({fit.x, fit.y, 1.0f})), Vec2(1));
}

/// A script pauses by its own commands only: nobody would be there to bring the window back.
void SetPlayerAway(bool isAway) {
    if (!Application::Info.isScripted) Application::SetPlayerAway(isAway);
}

}  // namespace

bool Window::HasDisplay() {
    // Once video runs, later calls, such as the constructor's, return here without starting it
    // again.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (!ChooseDisplayKinds()) return false;

    // The hints come before the start of video, which reads some of them. This one keeps SDL from
    // catching the interrupt and terminate signals, which it would turn into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;

    // The library's last resorts succeed without showing anything.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return true;
    // Stopped again, or the test at the top would report a display on the next call.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

Window::Window(const std::string& title, bool waitsForDisplay) : _window(nullptr, SDL_DestroyWindow) {
    if (!HasDisplay()) {
        throw std::runtime_error(
            "There is no display to open a window on. Start the game from a desktop, or run it without a window: "
            "--headless --script FILE");
    }
    // Reads the wanted size from `Screen`, so it has to come before `Measure` overwrites that.
    const glm::ivec2 size = FittedSize();
    // SDL takes the flags for OpenGL only when it creates the window, so the graphics side is
    // asked first.
    const std::uint32_t flags = Graphics::PrepareWindow() | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window.reset(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
    if (!_window) {
        throw std::runtime_error(
            fmt::format("A window with OpenGL ES 3.0 cannot be opened ({}). Install a graphics driver, or the packages "
                        "of packages.txt to draw without one.",
                        SDL_GetError()));
    }
    Graphics::Attach(*_window);
    if (Graphics::IsSoftware()) QualitySettings::SetLevel(QualitySettings::Level() - 1);
    Graphics::SetVerticalSync(waitsForDisplay);
    SDL_SetWindowMinimumSize(_window.get(), kSmallestSide, kSmallestSide);
    // Otherwise an input method would take the keys that are held for steering.
    SDL_StopTextInput();
    ShowIcon();
    // Replaces the wanted size in `Screen` by the real one, which may differ because of fitting,
    // the window manager or a dense display.
    Measure();
}

// The order matters: the context goes before its window, and the window before SDL. Left to the
// member's own destructor, the window would be destroyed only after `SDL_Quit`.
Window::~Window() {
    Graphics::Detach();
    _window.reset();
    SDL_Quit();
}

void Window::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
            // Without a window manager the focus may never come back.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_FINGERDOWN: SetPlayerAway(false); break;
            default: break;
        }
        // Input gets every event, also those handled above. Mouse positions come in window units,
        // so the size passed along is in those too, and is already the new one if a resize came
        // earlier in the queue.
        QueueWindowEvent(event, Vec2(_width, _height));
    }
}

bool Window::IsVisible() const {
    // A window that others merely cover still counts as visible.
    return (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

// The icon is optional. A missing file is passed over in silence, and one that cannot be used is
// logged, but neither keeps the window from opening.
void Window::ShowIcon() {
    const std::filesystem::path file = Application::Info.assetsFolder / "sprites/icon.svg";
    const std::optional<std::string> svg = ReadWholeFile(file);
    if (!svg) return;
    std::string plain;
    try {
        plain = PlainSvg(*svg);
        CheckDrawing(plain, kIconSide, kMostSecondsToDraw);
    } catch (const LineContentError& error) {
        // Wrapped without being thrown, so that the error is logged and the constructor carries
        // on.
        EngineLog::Unhandled(
            std::make_exception_ptr(ContentError(fmt::format("sprites/icon.svg:{}: {}", error.Line(), error.what()))));
        return;
    }
    // SDL reads straight from `plain` without a copy, so `plain` has to outlive `source`.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(plain.data(), static_cast<int>(plain.size())), SDL_RWclose);
    SDL_Surface* icon = source ? IMG_LoadSizedSVG_RW(source.get(), kIconSide, kIconSide) : nullptr;
    if (!icon) {
        EngineLog::Unhandled(std::make_exception_ptr(
            ContentError(fmt::format("sprites/icon.svg:1: the picture cannot be drawn: {}", IMG_GetError()))));
        return;
    }
    SDL_SetWindowIcon(_window.get(), icon);
    // SDL has made its own copy of the icon by now.
    SDL_FreeSurface(icon);
}

void Window::Measure() {
    // The two sizes differ on a dense display: a window of 1280 by 720 units at double density has
    // a `Screen` of 2560 by 1440.
    SDL_GetWindowSize(_window.get(), &_width, &_height);
    SDL_GL_GetDrawableSize(_window.get(), &Screen::Width, &Screen::Height);

    // The rate comes rounded down, and pacing below the true one would drop frames.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window.get()), &mode);
    // A true rate of 59.94 is reported as 59 and becomes 60, and a reported 60 becomes 61. A rate
    // of 0, which also remains when the query fails, gives 60.
    _refreshRate = mode.refresh_rate > 0 ? mode.refresh_rate + 1 : kUsualRefreshRate;
}

void Window::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Another display may have another density or refresh rate, even if the window's size
        // stays the same.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: return Measure();
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: return SetPlayerAway(true);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return SetPlayerAway(false);
        default: return;
    }
}

}  // namespace Qwyn
