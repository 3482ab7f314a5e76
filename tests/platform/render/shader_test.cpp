/*
 * Feeds altered and broken shader texts to the engine and compares its complaints word for word,
 * with file and line. ErrorOf writes a text, drops the loaded shaders and compiles them all anew,
 * returning the message or an empty string. Some complaints come from the engine's own bounds,
 * others from comparing uniforms with what it sets, and others from the driver, whose log lines
 * ReadComplaint takes apart. The texts are generated so that they cross one bound and stay within
 * the others.
 */
#include "platform/render/shader.h"

#include <fmt/format.h>

#include <chrono>
#include <string>

#include "platform/content/resources.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/cpu_clock.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

std::string Repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

/// A shader of both stages around the text, which starts on line 3.
std::string Around(std::string_view fragment) {
    return fmt::format(
        "#ifdef VERTEX\nvoid main() {{ gl_Position = vec4(0.0); }}\n#else\nout vec4 pixel;\n{}\n#endif\n", fragment);
}

/// Doubles the terms of its main with each function: f12 calls f11 twice, and so on.
std::string Doubling(int functions) {
    // Written out, f0 has 11 terms and each later function 19 of its own plus twice those of the
    // one before: f1 has 19 + 2 × 11 = 41, f7 has 3821 and f8 has 7661.
    std::string text = "float f0(float v) { return v; }\n";
    for (int i = 1; i < functions; ++i)
        text += fmt::format("float f{0}(float v) {{ return f{1}(v) + f{1}(v); }}\n", i, i - 1);
    return text + fmt::format("void main() {{ pixel = vec4(f{}(1.0)); }}", functions - 1);
}

class ShaderFile : public StartedEngineTest {
protected:
    /// The one error of compiling every shader once shaders/surface.glsl has the text, or of reading it.
    static std::string ErrorOf(std::string_view file, std::string_view text) {
        WriteAsset(file, text);
        // A shader that is already loaded would keep its old text, so all of them go and the
        // compiling reads the files again.
        for (const Ref<Asset>& loaded : Resources::Api().FindObjectsOfTypeAll(AssetType::Of<Shader>())) {
            Resources::Api().UnloadAsset(*loaded);
        }
        // Only a ContentError becomes a message; anything else thrown fails the test.
        try {
            Gl::CompileEveryShader();
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    const std::string& Shipped() const { return _shipped; }
    std::string Changed(std::string_view from, std::string_view to) const {
        // Changes the first occurrence only. If the shipped shader no longer has the words, find
        // gives npos and replace throws std::out_of_range, so an outdated case cannot pass
        // unnoticed.
        std::string changed = _shipped;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    }

private:
    // Read while the fixture is built, before a test writes over the file.
    const std::string _shipped = ReadFile(Application::Info.assetsFolder / "shaders/surface.glsl");
};

TEST_F(ShaderFile, IsBoundedBeforeTheDriverSeesIt) {
    // Each line has 65 bytes with its newline: 65 × 1025 = 66625, just over 65536.
    const std::string tooLarge = Repeated("// A comment of 64 characters, which is as long as its lines go.\n", 1'025);
    // Broken into short lines to stay clear of the line bound. Names, numbers and signs each count
    // as a term: 5201 numbers, 5200 plus signs and the four of "float k = ;" make 10405.
    const std::string deepTerms = "float k = 1.0" + Repeated("\n+ 1.0 + 1.0 + 1.0 + 1.0", 1'300) + ";";
    // The macro counts as often as it is used: 21 × 301 terms, 20 plus signs between them and five
    // for the rest of the declaration make 6346.
    const std::string longMacro =
        "#define T 1.0" + Repeated(" + 1.0", 150) + "\nconst float k = T" + Repeated(" + T", 20) + ";";
    const std::string loops =
        "void main() { float x = 0.0;\n" + Repeated("for (int i = 0; i < 2; ++i)\n", 11) + "x += 1.0; }";
    // A line continued by a backslash is measured as one and reported where it starts: 14 + 1000 +
    // 1 + 100 = 1115 characters. Macros are refused for naming another in either order of
    // definition, which keeps their expansion one level deep.
    const struct {
        std::string text, error;
    } cases[] = {
        {tooLarge, fmt::format("1: expected a shader of at most 65536 bytes, and this one has {}", tooLarge.size())},
        {"// The line\n" + Repeated("+a", 2'500),
         "2: expected a line of at most 1000 characters, and this one has 5000"},
        {"// One\n#define K 1.0 \\\n" + Repeated("+ 1.0", 200) + " \\\n" + Repeated("+ 1.0", 20),
         "2: expected a line of at most 1000 characters, and this one has 1115"},
        {Around(deepTerms), "5: expected at most 5000 terms in a declaration, and this one has 10405"},
        {Around(longMacro), "6: expected at most 5000 terms in a declaration, and this one has 6346"},
        {Around(Doubling(14)),
         "13: expected at most 5000 terms in a function, with what it calls written out, and f8 has 7661"},
        {Around(loops), "16: expected at most 10 loops, and this is one more"},
        {Around("#define A 1.0\n#define B A + A"), "6: expected a macro that names no other, and B names A"},
        {Around("#define B A + A\n#define A 1.0"), "6: expected a macro that names no other, and B on line 5 names A"},
        {Around("#define TWICE(x) x + x"), "5: expected a macro without parameters, which TWICE has"},
        {Around(Repeated("#define A 1.0\n", 65)), "69: expected at most 64 macros, and this is one more"},
        {Around("#line 40\nvoid main() {}"), "5: expected no #line: the lines are those of the file"},
        {Around("#ifdef SHADOWED\n#endif\nvoid main() {}"),
         "5: expected a name that the engine defines (VERTEX, FRAGMENT) or that the file defines, and SHADOWED is "
         "neither"},
    };
    // Takes a first picture so that there is a graphics context to compile in, and its setup is
    // not timed with the first case.
    Graphics::CaptureFrame();
    for (const auto& [text, error] : cases) {
        const auto start = CpuClock::now();
        EXPECT_EQ(ErrorOf("shaders/probe.glsl", text), "shaders/probe.glsl:" + error);
        // Processor time is measured, so that a refusal has to be quick and not merely correct.
        EXPECT_LT(CpuClock::now() - start, kBuildSlowness * std::chrono::milliseconds(500)) << error;
        // ErrorOf compiles every shader, so a broken probe left behind would spoil the check of
        // surface.glsl below.
        RemoveAsset("shaders/probe.glsl");
    }
    // Only the names of the engine's own table make variants.
    EXPECT_EQ(
        ErrorOf("shaders/surface.glsl", Changed("#ifdef SOFT_SHADOW", "#ifdef SOFT_SHADOWS")),
        "shaders/surface.glsl:136: expected a name that the engine defines (VERTEX, FRAGMENT, SHADOWED, TEXTURED, "
        "TRANSLUCENT, SOFT_EDGE, REFRACTION, PIXEL_FOG, SOFT_SHADOW, SKY) or that the file defines, and "
        "SOFT_SHADOWS is neither");
}

TEST_F(ShaderFile, TakesWhatStaysWithinItsBounds) {
    Graphics::CaptureFrame();
    // The three bytes are the UTF-8 mark that some editors put before a text.
    EXPECT_EQ(ErrorOf("shaders/surface.glsl", "\xEF\xBB\xBF" + Shipped()), "") << "a mark of the byte order";
    // These sit at or near the bounds: f7 with 3821 of 5000 terms, exactly ten loops, and 2000
    // conditions on a known name in some 46000 bytes.
    const std::string cases[] = {
        Around("#define HALF 0.5\n#ifdef HALF\nvoid main() { pixel = vec4(HALF); }\n#endif"),
        Around(Doubling(8)),
        Around("void main() {\n" + Repeated("for (int i = 0; i < 2; ++i)\n", 10) + "pixel = vec4(1.0); }"),
        Around(Repeated("#ifdef FRAGMENT\n#endif\n", 2'000) + "void main() {}"),
    };
    for (const std::string& text : cases) {
        const auto start = CpuClock::now();
        EXPECT_EQ(ErrorOf("shaders/probe.glsl", text), "") << text.substr(0, 100);
        EXPECT_LT(CpuClock::now() - start, kBuildSlowness * std::chrono::milliseconds(500)) << text.substr(0, 100);
    }
}

TEST_F(ShaderFile, NamesTheLineOfAUniformOfAnotherTypeThanTheEngineSets) {
    Graphics::CaptureFrame();
    // The offsets matter as much as the types. A vec4 takes 16 bytes, so toSun belongs at 128 + 16
    // = 144 and swapping it with eye puts it at 128. A vec3 eye stays at 128, and only its type
    // gives it away.
    const struct {
        std::string_view from, to, error;
    } cases[] = {
        {"uniform vec4 tint;", "uniform float tint;",
         R"(shaders/surface.glsl:70: expected the uniform "tint" to be a vec4, as the engine sets it, and it is a float)"},
        {"uniform vec2 seeThrough;", "uniform vec4 seeThrough;",
         R"(shaders/surface.glsl:125: expected the uniform "seeThrough" to be a vec2, as the engine sets it, and it is )"
         R"(a vec4)"},
        {"    vec4 eye;", "    vec3 eye;",
         R"(shaders/surface.glsl:7: expected the member "eye" of the block "Scene" to be a vec4 at byte 128, as the )"
         R"(engine fills it, and it is a vec3 at byte 128)"},
        {"    vec4 eye;\n    vec4 toSun;", "    vec4 toSun;\n    vec4 eye;",
         R"(shaders/surface.glsl:7: expected the member "toSun" of the block "Scene" to be a vec4 at byte 144, as the )"
         R"(engine fills it, and it is a vec4 at byte 128)"},
        {"    vec4 screen;", "    vec4 screen;\n    vec4 extra;",
         R"(shaders/surface.glsl:20: expected no member "extra" in the block "Scene": the engine fills it with others)"},
    };
    for (const auto& [from, to, error] : cases) EXPECT_EQ(ErrorOf("shaders/surface.glsl", Changed(from, to)), error);
}

TEST_F(ShaderFile, NamesTheLineOfAMistakeThatTheDriverFinds) {
    Graphics::CaptureFrame();
    // The mark of the byte order must not shift the lines. For the varying whose type differs
    // between the stages only the place is fixed, and the wording is left to the driver.
    const struct {
        std::string text, error;
    } cases[] = {
        {Around("void main() {\n  pixel = vec4(1.0) +;\n}"), "shaders/probe.glsl:6: syntax error, unexpected ';'"},
        {"\xEF\xBB\xBF" + Around("void main() {\n  pixel = vec4(1.0) +;\n}"),
         "shaders/probe.glsl:6: syntax error, unexpected ';'"},
        {"#ifdef VERTEX\nout vec2 vUv;\nvoid main() { gl_Position = vec4(0.0); }\n#else\nout vec4 pixel;\n"
         "in vec3 vUv;\nvoid main() { pixel = vec4(vUv, 1.0); }\n#endif\n",
         "shaders/probe.glsl:2: "},
        {"#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#else\nout vec4 pixel;\n"
         "in vec3 vOnly;\nvoid main() { pixel = vec4(vOnly, 1.0); }\n#endif\n",
         "shaders/probe.glsl:5: fragment shader input `vOnly' has no matching output"},
    };
    for (const auto& [text, error] : cases) {
        // Compares the beginning alone, since the driver may add more after it.
        EXPECT_THAT(ErrorOf("shaders/probe.glsl", text), testing::StartsWith(error)) << text;
    }
}

TEST(DriverLog, GivesTheLineAndWhatItSays) {
    // Drivers write the place in different ways, and the first number is that of the source
    // string, not the line. Without a readable place the line is 0 and the text stays whole; that
    // includes 99999999999, which does not fit into 32 bits.
    const struct {
        std::string_view line;
        std::int32_t at;
        std::string_view message;
    } cases[] = {
        {"0:12(3): error: syntax error, unexpected ';'", 12, "syntax error, unexpected ';'"},
        {"0:7(1): error: `vUv' undeclared", 7, "`vUv' undeclared"},
        {"ERROR: 0:39: 'tint' : undeclared identifier", 39, "'tint' : undeclared identifier"},
        {"0(21) : error C1008: undefined variable \"x\"", 21, "error C1008: undefined variable \"x\""},
        {"  0:0(0): error: main() missing", 0, "main() missing"},
        {"error: fragment shader varying vUv not written by vertex shader", 0,
         "fragment shader varying vUv not written by vertex shader"},
        {"12:x: odd", 0, "12:x: odd"},
        {"0:99999999999(1): error: far", 0, "0:99999999999(1): error: far"},
    };
    for (const auto& [line, at, message] : cases) {
        const Gl::Complaint complaint = Gl::ReadComplaint(line);
        EXPECT_EQ(complaint.line, at) << line;
        EXPECT_EQ(complaint.message, message) << line;
    }
}

}  // namespace
}  // namespace Qwyn
