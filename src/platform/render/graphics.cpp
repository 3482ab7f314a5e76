/*
 * Holds the one OpenGL context of the process and directs drawing to its screen. The context comes
 * either from a window that the caller attaches or, on first need, from a hidden window made here,
 * whose picture goes to a frame buffer instead. Binding, presenting and detaching all branch on
 * which of the two is in use.
 */
#include "platform/render/graphics.h"

#include <SDL.h>
#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/render/frame_buffer.h"
#include "platform/render/gl.h"
#include "platform/render/texture.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

SDL_GLContext context = nullptr;
SDL_Window* window = nullptr;
bool isOffscreen = false;  ///< The window is then a hidden one of our own, and `offscreen` stands in for it.
std::optional<FrameBuffer> offscreen;

std::runtime_error NoOpenGl() {
    return std::runtime_error(
        fmt::format("OpenGL ES 3.0 is not available ({}). Install a graphics driver, or the packages libgl1-mesa-dri, "
                    "libegl-mesa0 and libgles2 to draw without one.",
                    SDL_GetError()));
}

}  // namespace

// Must run before the window is created, since SDL reads these attributes then; the result belongs
// in the window's flags.
std::uint32_t Graphics::PrepareWindow() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // The world has buffers of its own for depth and for smooth edges; the canvases need neither.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    return SDL_WINDOW_OPENGL;
}

void Graphics::Attach(SDL_Window& target) {
    Detach();
    context = SDL_GL_CreateContext(&target);
    if (!context) throw NoOpenGl();
    window = &target;
    glDisable(GL_DITHER);
}

void Graphics::Detach() {
    if (!context) return;
    // Goes before the context, because OpenGL objects can only be deleted while it exists.
    offscreen.reset();
    SDL_GL_DeleteContext(std::exchange(context, nullptr));
    if (std::exchange(isOffscreen, false)) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window = nullptr;
}

bool Graphics::SetVerticalSync(bool enabled) { return context && SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0; }

void Graphics::Present() {
    if (isOffscreen) {
        // There is nothing to swap, so this waits until the drawing is done.
        glFinish();
    } else if (window) {
        SDL_GL_SwapWindow(window);
    }
}

bool Graphics::HasContext() { return context != nullptr; }

bool Graphics::IsSoftware() {
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

void Graphics::RequireContext() {
    if (context) return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The override priority wins even over a driver chosen in the environment, so no display is
    // needed.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoOpenGl();
    SDL_Window* hidden = SDL_CreateWindow("", 0, 0, 1, 1, PrepareWindow() | SDL_WINDOW_HIDDEN);
    try {
        if (!hidden) throw NoOpenGl();
        Attach(*hidden);
    } catch (...) {
        if (hidden) SDL_DestroyWindow(hidden);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    // Set only once attaching has succeeded: from here on Detach destroys the window and quits the
    // subsystem, while on failure the handler above has done both.
    isOffscreen = true;
}

void Graphics::BindScreen() {
    RequireContext();
    // A broken shader then shows in the first frame drawn, while the boot can still stop for it.
    static bool areShadersChecked = false;
    // The flag is set before compiling, so a failure is thrown once and not again at each later
    // frame.
    if (!std::exchange(areShadersChecked, true)) Gl::CompileEveryShader();
    if (isOffscreen) {
        // A screen of 0 by 0 still gets a buffer of 1 by 1.
        FrameBuffer::Keep(offscreen, {std::max(Screen::Width, 1), std::max(Screen::Height, 1), GL_RGB8}).Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::Width, Screen::Height);
    }
}

Texture& Graphics::CaptureFrame() {
    RequireContext();
    FrameLoop::Draw();
    // Drawing may leave another frame buffer bound, so the screen is bound again before it is
    // read. Nothing is presented in between, as a swap may discard the picture.
    BindScreen();
    Texture& picture = Asset::Create<Texture>(Screen::Width, Screen::Height, TextureFormat::Rgb24, false);
    FrameBuffer::ReadBound(picture);
    return picture;
}

}  // namespace Qwyn
