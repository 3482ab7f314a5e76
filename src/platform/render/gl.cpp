#include "platform/render/gl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/content/resources.h"
#include "platform/render/shader.h"
#include "platform/render/surface_shader.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"

namespace Qwyn::Gl {
namespace {

constexpr GLsizei kLogLength = 1024;
/// The type of a `SetUniform` that is a uniform block.
constexpr GLenum kBlock = 0;

/// A uniform or a uniform block that the engine sets, of that type, in the variants that need it: where `define` is
/// defined, or with `isWhereUndefined` where it is not; everywhere without one.
struct SetUniform {
    const char* name;
    GLenum type;
    std::string_view define;
    bool isWhereUndefined = false;
};

struct Job {
    std::string_view shader;
    std::span<const std::string_view> defines;  ///< The names that the engine defines for variants of it.
    std::vector<SetUniform> uniforms;
};

/// The shaders that the engine draws with, some only once a switch of the settings asks for them. A sampler that
/// reads the first texture unit is left to its default. A shader may declare what it does not use: the compiler
/// drops that, so only what the variant needs is asked of it.
const std::vector<Job>& Jobs() {
    static const std::vector<Job> jobs{
        {"canvas", {}, {{"uScreenSize", GL_FLOAT_VEC2, {}}}},
        {"surface",
         SurfaceShader::kFeatureNames,
         {{"Scene", kBlock, {}},
          {"tint", GL_FLOAT_VEC4, "SKY", true},
          {"finish", GL_FLOAT_VEC4, "SKY", true},
          {"mapping", GL_FLOAT_VEC4, "TEXTURED"},
          {"pattern", GL_SAMPLER_2D, "TEXTURED"},
          {"shadowMap", GL_SAMPLER_2D_SHADOW, "SHADOWED"},
          {"depthTexture", GL_SAMPLER_2D, "SOFT_EDGE"},
          {"seeThrough", GL_FLOAT_VEC2, "SOFT_EDGE"},
          {"opaqueTexture", GL_SAMPLER_2D, "REFRACTION"},
          {"seeThrough", GL_FLOAT_VEC2, "REFRACTION"}}},
        {"shadow", {}, {{"worldToClip", GL_FLOAT_MAT4, {}}}},
        {"edge_filter", {}, {{"pixelSize", GL_FLOAT_VEC2, {}}}},
        {"vignette", {}, {}},
    };
    return jobs;
}

/// A member of the block `Scene`, where the engine writes `SceneUniforms`.
struct Member {
    const char* name;
    GLenum type;
    std::size_t offset;  ///< In bytes.
};

#define QWYN_MEMBER(name, type) \
    { #name, type, offsetof(SceneUniforms, name) }
constexpr Member kSceneMembers[] = {
    QWYN_MEMBER(worldToClip, GL_FLOAT_MAT4),  QWYN_MEMBER(worldToShadow, GL_FLOAT_MAT4),
    QWYN_MEMBER(eye, GL_FLOAT_VEC4),          QWYN_MEMBER(toSun, GL_FLOAT_VEC4),
    QWYN_MEMBER(sunLight, GL_FLOAT_VEC4),     QWYN_MEMBER(ambientAbove, GL_FLOAT_VEC4),
    QWYN_MEMBER(ambientBelow, GL_FLOAT_VEC4), QWYN_MEMBER(horizon, GL_FLOAT_VEC4),
    QWYN_MEMBER(zenith, GL_FLOAT_VEC4),       QWYN_MEMBER(sea, GL_FLOAT_VEC4),
    QWYN_MEMBER(skyRise, GL_FLOAT_VEC4),      QWYN_MEMBER(seaNearness, GL_FLOAT_VEC4),
    QWYN_MEMBER(fades, GL_FLOAT_VEC4),        QWYN_MEMBER(shadow, GL_FLOAT_VEC4),
    QWYN_MEMBER(screen, GL_FLOAT_VEC4),
};
#undef QWYN_MEMBER

/// The names that a variant may test besides those of its job: the stages', and those of the language.
constexpr std::string_view kAlwaysKnown[] = {"VERTEX", "FRAGMENT",    "VARYING",
                                             "GL_ES",  "__VERSION__", "GL_FRAGMENT_PRECISION_HIGH"};

std::string_view TypeName(GLenum type) {
    constexpr std::pair<GLenum, std::string_view> kNames[] = {
        {GL_FLOAT, "float"},
        {GL_FLOAT_VEC2, "vec2"},
        {GL_FLOAT_VEC3, "vec3"},
        {GL_FLOAT_VEC4, "vec4"},
        {GL_INT, "int"},
        {GL_INT_VEC2, "ivec2"},
        {GL_INT_VEC3, "ivec3"},
        {GL_INT_VEC4, "ivec4"},
        {GL_UNSIGNED_INT, "uint"},
        {GL_BOOL, "bool"},
        {GL_FLOAT_MAT2, "mat2"},
        {GL_FLOAT_MAT3, "mat3"},
        {GL_FLOAT_MAT4, "mat4"},
        {GL_FLOAT_MAT4x3, "mat4x3"},
        {GL_SAMPLER_2D, "sampler2D"},
        {GL_SAMPLER_2D_SHADOW, "sampler2DShadow"},
        {GL_SAMPLER_3D, "sampler3D"},
        {GL_SAMPLER_CUBE, "samplerCube"},
    };
    const auto found = std::ranges::find(kNames, type, &std::pair<GLenum, std::string_view>::first);
    return found == std::end(kNames) ? "type the engine does not set" : found->second;
}

bool HasWord(std::string_view text, std::string_view word) {
    const auto isWordPart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordPart(text[at - 1])) && (end == text.size() || !isWordPart(text[end]))) return true;
    }
    return false;
}

/// The line of the file that declares the name: the first that names it after "uniform", else the first that names
/// it; 0 for none.
std::int32_t LineOf(std::string_view source, std::string_view name) {
    std::int32_t line = 1, first = 0;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= source.size(); ++at) {
        if (at < source.size() && !EndsLine(source, at)) continue;
        const std::string_view text = source.substr(start, at - start);
        if (!name.empty() && HasWord(text, name)) {
            if (HasWord(text, "uniform")) return line;
            if (first == 0) first = line;
        }
        start = at + 1;
        ++line;
    }
    return first;
}

/// "shaders/surface.glsl:12" at the line that declares the name, or the file alone when no line does.
std::string Place(std::string_view file, std::string_view source, std::string_view name) {
    const std::int32_t line = LineOf(source, name);
    return line > 0 ? fmt::format("{}:{}", file, line) : std::string(file);
}

/// Fails for a block whose members are not where the engine writes them.
void CheckSceneBlock(GLuint program, GLuint block, std::string_view file, std::string_view source) {
    GLint size = 0, count = 0;
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &count);
    std::vector<GLint> indices(static_cast<std::size_t>(count));
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES, indices.data());
    for (const GLint index : indices) {
        char name[kLogLength] = "";
        GLint length = 0, offset = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(index), kLogLength, nullptr, &length, &type, name);
        const auto unsignedIndex = static_cast<GLuint>(index);
        glGetActiveUniformsiv(program, 1, &unsignedIndex, GL_UNIFORM_OFFSET, &offset);
        const auto member =
            std::ranges::find_if(kSceneMembers, [&](const Member& m) { return m.name == std::string_view(name); });
        if (member == std::end(kSceneMembers)) {
            throw ContentError(
                fmt::format("{}: expected no member \"{}\" in the block \"Scene\": the engine fills it "
                            "with others",
                            Place(file, source, name), name));
        }
        if (member->type != type || member->offset != static_cast<std::size_t>(offset)) {
            throw ContentError(fmt::format(
                "{}: expected the member \"{}\" of the block \"Scene\" to be a {} at byte {}, "
                "as the engine fills it, and it is a {} at byte {}",
                Place(file, source, name), name, TypeName(member->type), member->offset, TypeName(type), offset));
        }
    }
    if (static_cast<std::size_t>(size) != sizeof(SceneUniforms)) {
        throw ContentError(
            fmt::format("{}: expected the block \"Scene\" of {} bytes, as the engine fills it, and it "
                        "has {}",
                        Place(file, source, "Scene"), sizeof(SceneUniforms), size));
    }
}

/// Fails for a uniform that the engine sets in this variant of the shader and that the shader does not use, so that
/// the engine's value would go nowhere, or that is of another type than the engine sets, so that it would stay 0.
void CheckSetUniforms(GLuint program, std::string_view shader, std::string_view file, std::string_view source,
                      std::string_view defines) {
    const auto job = std::ranges::find(Jobs(), shader, &Job::shader);
    if (job == Jobs().end()) return;
    for (const auto& [name, type, define, isWhereUndefined] : job->uniforms) {
        const bool isDefined =
            !define.empty() && defines.find(fmt::format("#define {}\n", define)) != std::string::npos;
        if (!define.empty() && isDefined == isWhereUndefined) continue;
        GLuint index = GL_INVALID_INDEX;
        if (type == kBlock) {
            index = glGetUniformBlockIndex(program, name);
            if (index != GL_INVALID_INDEX) {
                CheckSceneBlock(program, index, file, source);
                continue;
            }
        } else {
            glGetUniformIndices(program, 1, &name, &index);
        }
        if (index == GL_INVALID_INDEX) {
            const std::string where =
                define.empty() ? "" : fmt::format(" where {} is {}defined", define, isWhereUndefined ? "not " : "");
            throw ContentError(fmt::format("{}: expected the uniform \"{}\" in use{}: the engine sets it",
                                           Place(file, source, name), name, where));
        }
        GLint size = 0;
        GLenum declared = 0;
        char declaredName[kLogLength] = "";
        glGetActiveUniform(program, index, kLogLength, nullptr, &size, &declared, declaredName);
        if (declared != type) {
            throw ContentError(
                fmt::format("{}: expected the uniform \"{}\" to be a {}, as the engine sets it, and it "
                            "is a {}",
                            Place(file, source, name), name, TypeName(type), TypeName(declared)));
        }
    }
}

/// Returns the compiler's complaint, if it has one.
std::string AttachStage(GLuint program, GLenum stage, std::string_view defines, std::string_view source) {
    // A software rasteriser is slower with medium precision, not faster. The file's lines are numbered from its own
    // first line, and it holds no #line of its own.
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

/// The first line of a driver's log, at the line of the file that it names, or else at the line that declares the
/// name that it quotes: "shaders/surface.glsl:39: syntax error".
std::string FirstComplaint(std::string_view file, std::string_view source, std::string_view log) {
    const std::size_t start = log.find_first_not_of(" \n");
    if (start == std::string_view::npos) return fmt::format("{}: the program does not link", file);
    const Complaint complaint = ReadComplaint(log.substr(start, log.find('\n', start) - start));
    if (complaint.line > 0) return fmt::format("{}:{}: {}", file, complaint.line, complaint.message);
    // Drivers quote names as `name', 'name' or "name".
    const std::string_view message = complaint.message;
    const std::size_t open = message.find_first_of("`'\"");
    const std::size_t close = open == std::string_view::npos ? open : message.find_first_of("'\"", open + 1);
    const std::string_view quoted = close == std::string_view::npos ? "" : message.substr(open + 1, close - open - 1);
    return fmt::format("{}: {}", Place(file, source, quoted), message);
}

}  // namespace

Complaint ReadComplaint(std::string_view line) {
    const auto skipError = [](std::string_view& text) {
        for (const std::string_view prefix : {"ERROR:", "error:"}) {
            if (text.starts_with(prefix)) text = Trimmed(text.substr(prefix.size()));
        }
    };
    const auto number = [](std::string_view& text) {
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        const std::optional<std::int32_t> value = ParseNumber<std::int32_t>(text.substr(0, digits));
        text.remove_prefix(digits);
        return value;
    };
    const auto skip = [](std::string_view& text, char mark) {
        text = Trimmed(text);
        if (!text.starts_with(mark)) return false;
        text.remove_prefix(1);
        return true;
    };
    std::string_view rest = Trimmed(line);
    skipError(rest);
    const std::string_view message = rest;
    // "0:39(12): ...", "0:39: ..." or "0(39) : ...", where 0 is the source string.
    if (!number(rest)) return {0, message};
    std::optional<std::int32_t> at;
    if (skip(rest, ':')) {
        at = number(rest);
        if (skip(rest, '(') && (!number(rest) || !skip(rest, ')'))) return {0, message};
    } else if (skip(rest, '(')) {
        at = number(rest);
        if (!skip(rest, ')')) return {0, message};
    }
    if (!at || !skip(rest, ':')) return {0, message};
    rest = Trimmed(rest);
    skipError(rest);
    return {*at, rest};
}

Program::Program(std::string_view shaderName, std::string_view defines) {
    const Ref<Shader> shader = Resources::Load<Shader>(shaderName);
    const std::string file = fmt::format("{}/{}.glsl", Shader::kFolder, shaderName);
    if (!shader) throw ContentError(file + " is missing", file);
    Build(file, shader->Source(), defines);
    try {
        CheckSetUniforms(_name, shaderName, file, shader->Source(), defines);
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
    throw ContentError(FirstComplaint(file, source, complaints + log));
}

namespace {

/// The defines under which each block that the shader tests with `#ifdef` is compiled: the name of the engine's that
/// it tests, with those of the blocks around it. A name that neither the engine nor the file defines is refused, for
/// its block could never be compiled.
std::set<std::string> VariantsOf(const Shader& shader, const std::string& file,
                                 std::span<const std::string_view> known) {
    using Kind = Shader::Directive::Kind;
    const auto isKnown = [&](std::string_view name) {
        return std::ranges::find(known, name) != known.end() ||
               std::ranges::find(kAlwaysKnown, name) != std::end(kAlwaysKnown);
    };
    for (const Shader::Directive& directive : shader.Directives()) {
        if (directive.kind != Kind::IfDefined && directive.kind != Kind::IfNotDefined &&
            directive.kind != Kind::Defined)
            continue;
        const bool isDefinedHere = std::ranges::any_of(shader.Directives(), [&](const Shader::Directive& other) {
            return other.kind == Kind::Define && other.name == directive.name;
        });
        if (isKnown(directive.name) || isDefinedHere) continue;
        std::string names = "VERTEX, FRAGMENT";
        for (const std::string_view name : known) names += fmt::format(", {}", name);
        throw ContentError(
            fmt::format("{}:{}: expected a name that the engine defines ({}) or that the file defines, "
                        "and {} is neither",
                        file, directive.line, names, directive.name));
    }
    struct Open {
        std::string name;  ///< Empty for a test of another kind, which adds nothing.
        bool isDefined;    ///< Where the branch that is read now needs the name defined.
    };
    std::vector<Open> open;
    std::set<std::string> variants{""};
    for (const Shader::Directive& directive : shader.Directives()) {
        switch (directive.kind) {
            case Kind::EndIf:
                if (!open.empty()) open.pop_back();
                break;
            case Kind::Else:
            case Kind::ElseIf:
                if (!open.empty()) open.back().isDefined = !open.back().isDefined && directive.kind == Kind::Else;
                break;
            case Kind::If: open.push_back({"", false}); break;
            case Kind::IfDefined:
            case Kind::IfNotDefined: {
                const bool isVariant = std::ranges::find(known, directive.name) != known.end();
                open.push_back({isVariant ? directive.name : "", directive.kind == Kind::IfDefined});
                if (!isVariant || directive.kind != Kind::IfDefined) break;
                std::string defines;
                for (const Open& around : open) {
                    if (!around.name.empty() && around.isDefined) defines += fmt::format("#define {}\n", around.name);
                }
                variants.insert(defines);
                break;
            }
            case Kind::Defined:
            case Kind::Define: break;
        }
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
        const auto job = std::ranges::find(Jobs(), asset->Name(), &Job::shader);
        const std::span<const std::string_view> known =
            job == Jobs().end() ? std::span<const std::string_view>() : job->defines;
        const std::string file = fmt::format("{}/{}.glsl", Shader::kFolder, asset->Name());
        for (const std::string& defines : VariantsOf(*asset.As<Shader>(), file, known)) {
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
