#include "platform/render/shader.h"

#include <fstream>
#include <iterator>

#include "platform/runtime/errors.h"

namespace Qwyn {

Shader& Shader::Import(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError("the file cannot be read");
    return Create<Shader>(std::string(std::istreambuf_iterator<char>(stream), {}));
}

}  // namespace Qwyn
