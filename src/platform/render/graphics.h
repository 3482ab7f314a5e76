#pragma once

#include <cstdint>

struct SDL_Window;

namespace Qwyn {

class Texture;

/// The OpenGL ES 3.0 context: on the host's window, or else offscreen from the moment that something is first drawn.
/// A run that draws nothing never loads the driver.
class Graphics {
public:
    /// Asks for the kind of surface that `Attach` needs, and returns the flags to create the window with.
    static std::uint32_t PrepareWindow();
    /// Makes the context on the window. Throws, with a message that says what to do, when there is no OpenGL ES 3.
    static void Attach(SDL_Window& window);
    /// Ends the context, if there is one. The engine's shutdown does so too; it must happen before the window goes.
    static void Detach();

    /// Whether `Present` waits for the display. Returns false when the driver refuses.
    static bool SetVerticalSync(bool enabled);
    /// Shows what `FrameLoop::Draw` drew. Without a window it waits until the drawing is done.
    static void Present();

    static bool HasContext();
    /// Whether the context, which must exist, draws on the processor for want of a GPU.
    static bool IsSoftware();
    /// Makes the offscreen context unless there is a context already.
    static void RequireContext();
    /// Directs drawing to the whole screen: the window, or its offscreen stand-in of the size of `Screen`.
    static void BindScreen();

    /// Draws the frame as it is now and returns it as a new 24-bit texture, which the caller destroys.
    static Texture& CaptureFrame();
};

}  // namespace Qwyn
