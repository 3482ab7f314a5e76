#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/asset.h"

namespace Qwyn {

/// The text of a file shaders/NAME.glsl. It holds both stages, under `#ifdef VERTEX` and `#ifdef FRAGMENT`, without a
/// version line or a default precision. `VARYING` stands for `out` in the one stage and `in` in the other.
///
/// The text is bounded before a driver sees it, since a driver's compiler may overflow its stack or take minutes on a
/// short file: by its size, its lines, its macros, its loops and the terms of each function once what it calls is
/// written out in full.
class Shader : public Asset {
public:
    static constexpr std::string_view kFolder = "shaders";
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxLineLength = 1000;  ///< In characters, a line continued with `\` included.
    static constexpr std::size_t kMaxDefines = 64;
    /// Of a declaration, or of a function with the macros that it names and the functions that it calls written out.
    /// A driver's stack ends at about 17,000, and its time grows faster than the terms.
    static constexpr std::uint64_t kMaxTerms = 5000;
    /// The time to compile loops doubles with each one nested in another, also through a call.
    static constexpr std::int32_t kMaxLoops = 10;

    /// A line of the preprocessor that tests or defines a name, or that ends or turns a test.
    struct Directive {
        enum class Kind : std::int32_t { IfDefined, IfNotDefined, If, Defined, Else, ElseIf, EndIf, Define };

        Kind kind;
        std::string name;  ///< Of `#ifdef`, `#ifndef` and `#define`, and of `defined` in `#if` and `#elif`.
        std::int32_t line;
    };

    explicit Shader(std::string source, std::vector<Directive> directives = {})
        : _source(std::move(source)), _directives(std::move(directives)) {}

    static Shader& Import(const std::filesystem::path& file);

    const std::string& Source() const { return _source; }
    /// In the order of the text.
    const std::vector<Directive>& Directives() const { return _directives; }

private:
    std::string _source;
    std::vector<Directive> _directives;
};

}  // namespace Qwyn
