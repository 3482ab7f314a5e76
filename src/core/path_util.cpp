#include "core/path_util.h"

#include <filesystem>

#include "platform/runtime/application.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparator = QwynPathUtil::FOLDER_SEPARATOR;

fs::path BaseFolder() {
    const ApplicationInfo& info = Application::Info;
    return info.platform == PlatformKind::Editor ? info.assetsFolder.parent_path() : info.dataFolder;
}

std::string LastComponent(const std::string& path) { return path.substr(path.rfind(kSeparator) + 1); }

}  // namespace

std::string QwynPathUtil::FixRelativePath(std::string_view path) {
    if (path.starts_with(kSeparator)) path.remove_prefix(1);
    if (path.ends_with(kSeparator)) path.remove_suffix(1);
    return std::string(path);
}

std::string QwynPathUtil::ConvertRelativeToAbsolutePath(std::string_view relativePath) {
    return BaseFolder().string().append(kSeparator).append(FixRelativePath(relativePath));
}

bool QwynPathUtil::IsFileExists(std::string_view path) {
    std::error_code unreachable;
    return fs::is_regular_file(ConvertRelativeToAbsolutePath(path), unreachable);
}

bool QwynPathUtil::IsDirectoryExists(std::string_view path) {
    std::error_code unreachable;
    return fs::is_directory(ConvertRelativeToAbsolutePath(path), unreachable);
}

std::string QwynPathUtil::GetExtension(std::string_view filePath) {
    const std::string name = GetFileName(filePath);
    const std::size_t point = name.rfind('.');
    return point == std::string::npos || point + 1 == name.size() ? std::string() : name.substr(point);
}

std::string QwynPathUtil::GetFileName(std::string_view filePath) {
    return LastComponent(ConvertRelativeToAbsolutePath(filePath));
}

std::string QwynPathUtil::GetFileNameWithoutExtension(std::string_view filePath) {
    const std::string name = GetFileName(filePath);
    return name.substr(0, name.rfind('.'));
}

std::string QwynPathUtil::GetDirectoryPath(std::string_view path) { return fs::path(path).parent_path().string(); }

std::vector<std::string> QwynPathUtil::GetDirectoriesOutOfPath(std::string_view path) {
    std::vector<std::string> folders;
    for (auto end = path.find(kSeparator); end != std::string_view::npos; end = path.find(kSeparator, end + 1)) {
        folders.emplace_back(path.substr(0, end));
    }
    return folders;
}

std::string QwynPathUtil::GetPathDirectoryName(std::string_view folderPath) {
    return LastComponent(FixRelativePath(folderPath));
}

}  // namespace Qwyn
