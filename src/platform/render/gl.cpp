#include "platform/render/gl.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/content/resources.h"
#include "platform/render/shader.h"
#include "platform/runtime/errors.h"

namespace Qwyn::Gl {
namespace {

constexpr GLsizei kLogLength = 1024;

/// A uniform or a uniform block that the engine sets, in the variants that need it: where `define` is defined, or
/// with `isWhereUndefined` where it is not; everywhere without one.
struct SetUniform {
    const char* name;
    std::string_view define;
    bool isWhereUndefined = false;
};

struct Job {
    std::string_view shader;
    std::vector<SetUniform> uniforms;
};

/// The shaders that the engine draws with, some only once a switch of the settings asks for them. A sampler that
/// reads the first texture unit is left to its default. A shader may declare what it does not use: the compiler
/// drops that, so only what the variant needs is asked of it.
const std::vector<Job>& Jobs() {
    static const std::vector<Job> jobs{
        {"canvas", {{"uScreenSize", {}}}},
        {"surface",
         {{"Scene", {}},
          {"tint", "SKY", true},
          {"finish", "SKY", true},
          {"mapping", "TEXTURED"},
          {"pattern", "TEXTURED"},
          {"shadowMap", "SHADOWED"},
          {"depthTexture", "SOFT_EDGE"},
          {"seeThrough", "SOFT_EDGE"},
          {"opaqueTexture", "REFRACTION"},
          {"seeThrough", "REFRACTION"}}},
        {"shadow", {{"worldToClip", {}}}},
        {"edge_filter", {{"pixelSize", {}}}},
        {"vignette", {}},
    };
    return jobs;
}

/// Fails for a uniform that the engine sets in this variant of the shader and that the shader does not use, so that
/// the engine's value would go nowhere.
void CheckSetUniforms(GLuint program, std::string_view shader, std::string_view file, std::string_view defines) {
    const auto job = std::ranges::find(Jobs(), shader, &Job::shader);
    if (job == Jobs().end()) return;
    for (const auto& [name, define, isWhereUndefined] : job->uniforms) {
        const bool isDefined =
            !define.empty() && defines.find(fmt::format("#define {}\n", define)) != std::string::npos;
        if (!define.empty() && isDefined == isWhereUndefined) continue;
        if (glGetUniformLocation(program, name) != -1 || glGetUniformBlockIndex(program, name) != GL_INVALID_INDEX) {
            continue;
        }
        const std::string where =
            define.empty() ? "" : fmt::format(" where {} is {}defined", define, isWhereUndefined ? "not " : "");
        throw ContentError(
            fmt::format("{}:1: expected the uniform \"{}\" in use{}: the engine sets it", file, name, where));
    }
}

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

/// The first line of a compiler's log, at its line of the file when it names one: ":39: syntax error". Compilers
/// write "0:39(12): error: ..." or "ERROR: 0:39: ...", where 0 is the source string.
std::string FirstComplaint(std::string_view log) {
    const std::size_t start = log.find_first_not_of(" \n");
    if (start == std::string_view::npos) return ": the program does not link";
    std::string_view line = log.substr(start, log.find('\n', start) - start);
    for (const std::string_view prefix : {"ERROR: ", "error: "}) {
        if (line.starts_with(prefix)) line.remove_prefix(prefix.size());
    }
    static const std::regex kPlace(R"(^\d+:(\d+)(\(\d+\))?: *(error: *|ERROR: *)?(.*)$)");
    std::match_results<std::string_view::const_iterator> place;
    if (std::regex_match(line.begin(), line.end(), place, kPlace)) {
        return fmt::format(":{}: {}", place[1].str(), place[4].str());
    }
    return fmt::format(": {}", line);
}

}  // namespace

Program::Program(std::string_view shaderName, std::string_view defines) {
    const Ref<Shader> shader = Resources::Load<Shader>(shaderName);
    const std::string file = fmt::format("{}/{}.glsl", Shader::kFolder, shaderName);
    if (!shader) throw ContentError(file + " is missing", file);
    Build(file, shader->Source(), defines);
    try {
        CheckSetUniforms(_name, shaderName, file, defines);
    } catch (...) {
        glDeleteProgram(_name);
        throw;
    }
}

Program::Program(BuiltIn shader) { Build(shader.name, shader.source, {}); }

void Program::Build(std::string_view file, std::string_view source, std::string_view defines) {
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
    throw ContentError(fmt::format("{}{}", file, FirstComplaint(complaints + log)));
}

namespace {

/// The defines under which each block that the shader tests with `#ifdef` is compiled: its own name, with those of the
/// blocks around it. VERTEX and FRAGMENT are the program's own.
std::set<std::string> VariantsOf(const std::string& source) {
    static const std::regex kDirective(R"(^[ \t]*#[ \t]*(ifdef|ifndef|if|else|elif|endif)\b[ \t]*(\w*))",
                                       std::regex::multiline);
    struct Open {
        std::string name;  ///< Empty for a test of another kind, which adds nothing.
        bool isDefined;    ///< Where the branch that is read now needs the name defined.
    };
    std::vector<Open> open;
    std::set<std::string> variants{""};
    for (auto found = std::sregex_iterator(source.begin(), source.end(), kDirective); found != std::sregex_iterator();
         ++found) {
        const std::string directive = (*found)[1], name = (*found)[2];
        if (directive == "endif") {
            if (!open.empty()) open.pop_back();
            continue;
        }
        if (directive == "else" || directive == "elif") {
            if (!open.empty()) open.back().isDefined = !open.back().isDefined && directive == "else";
            continue;
        }
        const bool isOwn = name == "VERTEX" || name == "FRAGMENT";
        open.push_back({isOwn || directive == "if" ? "" : name, directive == "ifdef"});
        if (directive != "ifdef" || isOwn) continue;
        std::string defines;
        for (const Open& around : open) {
            if (!around.name.empty() && around.isDefined) defines += fmt::format("#define {}\n", around.name);
        }
        variants.insert(defines);
    }
    return variants;
}

}  // namespace

void CompileEveryShader() {
    for (const Job& job : Jobs()) {
        if (!Resources::Load<Shader>(job.shader)) {
            const std::string file = fmt::format("{}/{}.glsl", Shader::kFolder, job.shader);
            throw ContentError(file + " is missing", file);
        }
    }
    for (const Ref<Asset>& asset : Resources::Api().LoadAll(Shader::kFolder, AssetType::Of<Shader>())) {
        for (const std::string& defines : VariantsOf(asset.As<Shader>()->Source())) {
            [[maybe_unused]] const Program compiled(asset->Name(), defines);
        }
    }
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
