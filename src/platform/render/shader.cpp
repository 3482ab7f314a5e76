#include "platform/render/shader.h"

#include <fstream>
#include <iterator>

#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"

namespace Qwyn {

Shader& Shader::Import(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError("the file cannot be read");
    std::string source(std::istreambuf_iterator<char>(stream), {});
    // A compiler reads the text only up to it, and complains of what is missing after.
    if (const std::size_t nul = source.find('\0'); nul != std::string::npos) {
        std::int32_t line = 1;
        for (std::size_t at = 0; at < nul; ++at) line += EndsLine(source, at) ? 1 : 0;
        throw LineContentError(line, "expected text, and a NUL byte stands here");
    }
    return Create<Shader>(std::move(source));
}

}  // namespace Qwyn
