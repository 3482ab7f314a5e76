#include "platform/render/gl.h"

#include <fmt/format.h>

#include <string>

#include "platform/content/resources.h"
#include "platform/render/shader.h"
#include "platform/runtime/errors.h"

namespace Qwyn::Gl {
namespace {

constexpr GLsizei kLogLength = 1024;

/// Returns the compiler's complaint, if it has one.
std::string AttachStage(GLuint program, GLenum stage, std::string_view defines, std::string_view source) {
    // A software rasteriser is slower with medium precision, not faster.
    const std::string text = fmt::format(
        "#version 300 es\nprecision highp float;\n{}{}\n#line 1\n{}",
        stage == GL_VERTEX_SHADER ? "#define VERTEX\n#define VARYING out\n" : "#define FRAGMENT\n#define VARYING in\n",
        defines, source);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);

    GLint isCompiled = GL_FALSE;
    char log[kLogLength] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) glGetShaderInfoLog(shader, kLogLength, nullptr, log);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return log;
}

}  // namespace

Program::Program(std::string_view shaderName, std::string_view defines) {
    const std::string& source = Resources::Require<Shader>(shaderName).Source();
    _name = glCreateProgram();
    std::string complaints = AttachStage(_name, GL_VERTEX_SHADER, defines, source);
    complaints += AttachStage(_name, GL_FRAGMENT_SHADER, defines, source);
    glLinkProgram(_name);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(_name, GL_LINK_STATUS, &isLinked);
    if (isLinked) return;
    char log[kLogLength] = "";
    glGetProgramInfoLog(_name, kLogLength, nullptr, log);
    glDeleteProgram(_name);
    throw ContentError(fmt::format("{}/{}.glsl: {}{}", Shader::kFolder, shaderName, complaints, log));
}

Program::~Program() {
    if (Graphics::HasContext()) glDeleteProgram(_name);
}

void SetAttribute(GLuint location, GLint count, GLenum type, std::size_t stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

void SetSampling(GLenum minFilter, GLenum magFilter, GLenum wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
}

void SetEnabled(GLenum capability, bool enabled) { (enabled ? glEnable : glDisable)(capability); }

void ResetState() {
    for (const GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST}) glDisable(capability);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace Qwyn::Gl
