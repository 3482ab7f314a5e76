#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_WindowEvent;

namespace Qwyn {

/// The resizable window, with the graphics context on it. It keeps `Screen` at its size in pixels.
class Window {
public:
    static bool HasDisplay();

    /// Opens at the size of `Screen`, or as much smaller as the display needs. Throws a `std::runtime_error` that says
    /// what to do when there is no display or no OpenGL ES 3.
    Window(const std::string& title, bool waitsForDisplay);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Hands input to the devices, pauses while the player is away, and asks to quit when the window is closed.
    void PumpEvents();

    bool IsVisible() const;
    /// Frames a second that keep up with the display.
    std::int32_t RefreshRate() const { return _refreshRate; }

private:
    void ShowIcon();
    void Measure();
    void OnWindowEvent(const SDL_WindowEvent& event);

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::int32_t _width = 0;  ///< In the window's own units, which on a dense display are larger than pixels.
    std::int32_t _height = 0;
    std::int32_t _refreshRate = 0;
};

}  // namespace Qwyn
