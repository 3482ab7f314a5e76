#pragma once

#include <filesystem>
#include <string>

#include "platform/runtime/asset.h"

namespace Qwyn {

/// The text of a file shaders/NAME.glsl. It holds both stages, under `#ifdef VERTEX` and `#ifdef FRAGMENT`, without a
/// version line or a default precision. `VARYING` stands for `out` in the one stage and `in` in the other.
class Shader : public Asset {
public:
    static constexpr std::string_view kFolder = "shaders";

    explicit Shader(std::string source) : _source(std::move(source)) {}

    static Shader& Import(const std::filesystem::path& file);

    const std::string& Source() const { return _source; }

private:
    std::string _source;
};

}  // namespace Qwyn
