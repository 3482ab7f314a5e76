#include "platform/storage/record_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/content/json.h"
#include "platform/runtime/application.h"
#include "platform/runtime/troubles.h"
#include "platform/storage/files.h"
#include "platform/storage/small_file.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

/// A record of a few flags takes some tens of bytes. A file far larger than any record is refused unread, so that
/// whatever fills its place cannot hold up the start or take the memory.
constexpr std::uintmax_t kMostBytes = 1 << 20;

/// A full disk warns once, not at every save.
void Warn(const fs::path& file, const std::string& message) { Troubles::Warn(file.string(), message); }

/// A pipe or a device would make reading wait or writing go astray, and a folder is somebody else's.
void RequireFileOrNothing(const fs::path& file) {
    if (!IsRegularOrAbsent(file)) throw std::runtime_error(fmt::format("{} is not a regular file", file.string()));
}

/// Saving sets such a file aside, or a folder on its way, so it is not read either.
bool IsForeignOnTheWay(const fs::path& below) {
    fs::path path = Application::Info.dataFolder;
    return std::ranges::any_of(below, [&path](const fs::path& part) { return IsForeign(path /= part); });
}

}  // namespace

RecordFile::RecordFile(std::string_view folderName, std::string_view fileName)
    : _below(fs::path("Velmora") / folderName / fileName), _file(Application::Info.dataFolder / _below) {}

void RecordFile::Save(const Record& record) const {
    try {
        WriteFileAtomically(Application::Info.dataFolder, _below, nlohmann::json(record).dump());
        Troubles::End(_file.string());
    } catch (const std::runtime_error& failure) {
        Warn(_file, fmt::format("Cannot save a record: {}", failure.what()));
    }
}

std::optional<RecordFile::Record> RecordFile::Load() const {
    try {
        if (IsForeignOnTheWay(_below)) return std::nullopt;
        RequireFileOrNothing(_file);
        const std::optional<std::string> text = ReadSmallFile(_file, kMostBytes);
        if (!text) return std::nullopt;

        const Json json = Json::Parse(*text, _file.filename());
        Record record;
        for (const Json& member : json.AsRecord()) record[member.Key()] = member.AsFlag();
        Troubles::End(_file.string());
        return record;
    } catch (const std::runtime_error& failure) {
        Warn(_file, fmt::format("Ignoring a saved record: {}", failure.what()));
        return std::nullopt;
    }
}

void RecordFile::Delete() const {
    const OwnFolder folder(Application::Info.dataFolder, _below.parent_path());
    if (!folder.Remove(_below.filename().string())) {
        throw fs::filesystem_error("cannot remove", _file, std::error_code(errno, std::generic_category()));
    }
}

}  // namespace Qwyn
