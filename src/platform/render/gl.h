#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/render/graphics.h"

/// Owners of OpenGL objects, private to the engine layer. Making one needs the context; one that outlives the context
/// does no harm.
///
/// `Phase::DrawCanvas` begins with the screen bound and filled, and with blending, depth test, culling and scissor
/// off. It may leave any state behind.
namespace Qwyn::Gl {

template <void (*kGenerate)(GLsizei, GLuint*), void (*kDelete)(GLsizei, const GLuint*)>
class Object {
public:
    Object() { kGenerate(1, &_name); }
    Object(Object&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    Object& operator=(Object&& other) noexcept {
        std::swap(_name, other._name);
        return *this;
    }
    ~Object() {
        if (_name != 0 && Graphics::HasContext()) kDelete(1, &_name);
    }

    operator GLuint() const { return _name; }

private:
    void Build(std::string_view file, std::string_view source, std::string_view defines);

    GLuint _name = 0;
};

using Buffer = Object<glGenBuffers, glDeleteBuffers>;
using VertexArray = Object<glGenVertexArrays, glDeleteVertexArrays>;
using Texture = Object<glGenTextures, glDeleteTextures>;
using Framebuffer = Object<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Object<glGenRenderbuffers, glDeleteRenderbuffers>;

/// A compiled `Shader`.
class Program {
public:
    /// A shader of the code's own, for drawing that must not depend on the assets.
    struct BuiltIn {
        std::string_view name;
        std::string_view source;
    };

    /// `defines` is put before the shader's text: "#define LIT\n". A mistake in the shader is a `ContentError`.
    explicit Program(std::string_view shaderName, std::string_view defines = {});
    explicit Program(BuiltIn shader);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    void Use() const { glUseProgram(_name); }
    /// -1, which OpenGL ignores, for a uniform that the program does not use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_name, name); }

    operator GLuint() const { return _name; }

private:
    void Build(std::string_view file, std::string_view source, std::string_view defines);

    GLuint _name = 0;
};

/// A line of a driver's log: the line of the source that it names, 0 for none, and what it says.
struct Complaint {
    std::int32_t line = 0;
    std::string_view message;
};
/// Reads "0:39(12): error: ...", "ERROR: 0:39: ..." and "0(39) : ...", where 0 is the source string.
Complaint ReadComplaint(std::string_view line);

/// Compiles every shader of the assets once plainly and once for each block that it tests with `#ifdef`, with that
/// name and those of the blocks around it, so that a mistake shows before the frame that first needs that variant; a
/// shader that the engine uses must be there. The first mistake is a `ContentError`.
void CompileEveryShader();

/// Feeds a shader input from the bound array buffer. Bytes arrive as 0 to 1; `divisor` 1 advances once an instance.
void SetAttribute(GLuint location, GLint count, GLenum type, std::size_t stride, std::size_t offset,
                  GLuint divisor = 0);

/// Sets the filters and the wrapping of the bound texture.
void SetSampling(GLenum minFilter, GLenum magFilter, GLenum wrap = GL_CLAMP_TO_EDGE);

void SetEnabled(GLenum capability, bool enabled);
/// Brings back the state with which `Phase::DrawCanvas` begins.
void ResetState();

}  // namespace Qwyn::Gl
