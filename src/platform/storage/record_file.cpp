#include "platform/storage/record_file.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/content/json.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/files.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

/// Files whose trouble has been logged and that have not worked since: a full disk warns once, not at every save.
std::set<fs::path>& TroubledFiles() {
    static std::set<fs::path> files;
    return files;
}

void Warn(const fs::path& file, const std::string& message) {
    if (TroubledFiles().insert(file).second) EngineLog::Warning(message);
}

/// A pipe or a device would make reading wait or writing go astray, and a folder is somebody else's.
void RequireFileOrNothing(const fs::path& file) {
    if (!IsRegularOrAbsent(file)) throw std::runtime_error(fmt::format("{} is not a regular file", file.string()));
}

}  // namespace

RecordFile::RecordFile(std::string_view folderName, std::string_view fileName)
    : _file(Application::Info.dataFolder / "Velmora" / folderName / fileName) {}

void RecordFile::Save(const Record& record) const {
    try {
        RequireFileOrNothing(_file);
        WriteFileAtomically(_file, nlohmann::json(record).dump());
        TroubledFiles().erase(_file);
    } catch (const std::runtime_error& failure) {
        Warn(_file, fmt::format("Cannot save a record: {}", failure.what()));
    }
}

std::optional<RecordFile::Record> RecordFile::Load() const {
    try {
        RequireFileOrNothing(_file);
        const std::optional<std::string> text = ReadWholeFile(_file);
        if (!text) return std::nullopt;

        const Json json = Json::Parse(*text, _file.filename());
        Record record;
        for (const Json& member : json.AsRecord()) record[member.Key()] = member.AsFlag();
        TroubledFiles().erase(_file);
        return record;
    } catch (const std::runtime_error& failure) {
        Warn(_file, fmt::format("Ignoring a saved record: {}", failure.what()));
        return std::nullopt;
    }
}

}  // namespace Qwyn
