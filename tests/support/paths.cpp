/*
 * Hands the tests two paths that the build defines as macros.
 */
#include "support/paths.h"

namespace Qwyn {

std::filesystem::path ShippedAssets() { return QWYN_SHIPPED_ASSETS; }

std::filesystem::path GameExecutable() { return QWYN_EXECUTABLE; }

}  // namespace Qwyn
