#pragma once

#include <filesystem>

namespace Qwyn {

std::filesystem::path ShippedAssets();
/// The real executable of this build.
std::filesystem::path GameExecutable();

}  // namespace Qwyn
