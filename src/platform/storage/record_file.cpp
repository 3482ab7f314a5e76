#include "platform/storage/record_file.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/content/json.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/files.h"

namespace Qwyn {

RecordFile::RecordFile(std::string_view folderName, std::string_view fileName)
    : _file(Application::Info.dataFolder / "Velmora" / folderName / fileName) {}

void RecordFile::Save(const Record& record) const { WriteFileAtomically(_file, nlohmann::json(record).dump()); }

std::optional<RecordFile::Record> RecordFile::Load() const {
    try {
        const std::optional<std::string> text = ReadWholeFile(_file);
        if (!text) return std::nullopt;

        const Json json = Json::Parse(*text, _file.filename());
        Record record;
        for (const Json& member : json.AsRecord()) record[member.Key()] = member.AsFlag();
        return record;
    } catch (const std::runtime_error& failure) {
        EngineLog::Warning(fmt::format("Ignoring a saved record: {}", failure.what()));
        return std::nullopt;
    }
}

}  // namespace Qwyn
