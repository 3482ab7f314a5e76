#include "platform/storage/save_file.h"

#include <fmt/format.h>

#include <utility>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLogSuffix = "-wal";

std::optional<SaveFile> current;

}  // namespace

SaveFile::SaveFile(fs::path file) : _file(std::move(file)) {
    try {
        Own();
        return;
    } catch (const DatabaseError& error) {
        WarnOnce(error.cause == DatabaseError::Cause::InUse ? "another copy of the game is using it" : error.what());
    } catch (const fs::filesystem_error& error) {
        WarnOnce(error.code().message());
    }
    Peek();
}

SaveFile& SaveFile::Current() { return current ? *current : current.emplace(Application::Info.dataFolder / "save.db"); }

void SaveFile::FlushCurrent() {
    if (current) current->Flush();
}

void SaveFile::CloseCurrent() {
    FlushCurrent();
    current.reset();
}

void SaveFile::Set(std::string_view key, StoredValue value) {
    _values.insert_or_assign(std::string(key), std::move(value));
    _unwritten.emplace(key);
    WriteChanges();
}

void SaveFile::Set(const StoredValues& values) {
    for (const auto& [key, value] : values) {
        _values.insert_or_assign(key, value);
        _unwritten.insert(key);
    }
    WriteChanges();
}

void SaveFile::Flush() {
    WriteChanges();
    try {
        if (_database) _database->Checkpoint();
    } catch (const DatabaseError& error) {
        WarnOnce(error.what());
    }
}

void SaveFile::Own() {
    const auto open = [this] {
        Database database(_file, Database::Access::Own);
        _values = database.ReadAll();
        _database = std::move(database);
    };

    fs::create_directories(_file.parent_path());
    try {
        open();
    } catch (const DatabaseError& error) {
        if (error.cause != DatabaseError::Cause::Damaged) throw;
        SetAside();
        open();
    }
}

void SaveFile::SetAside() const {
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", _file.string(), number);
    }
    const std::string log = _file.string().append(kLogSuffix);
    if (fs::exists(log)) fs::rename(log, std::string(aside).append(kLogSuffix));
    fs::rename(_file, aside);
    EngineLog::Warning(
        fmt::format("The save is damaged. It has been set aside as {}, and the game starts fresh.", aside));
}

void SaveFile::Peek() {
    for (const auto access : {Database::Access::Peek, Database::Access::PeekSettled}) {
        try {
            _values = Database(_file, access).ReadAll();
            return;
        } catch (const std::runtime_error&) {
            continue;  // The warning has been given; without earlier values the game starts fresh.
        }
    }
}

void SaveFile::WriteChanges() {
    try {
        if (!_database || _unwritten.empty()) return;
        StoredValues changes;
        for (const std::string& key : _unwritten) changes.emplace(key, _values.at(key));
        _database->Write(changes);
        _unwritten.clear();
    } catch (const DatabaseError& error) {
        WarnOnce(error.what());
    }
}

void SaveFile::WarnOnce(std::string_view reason) {
    if (std::exchange(_hasWarned, true)) return;
    EngineLog::Warning(
        fmt::format("Progress cannot be saved to {}: {}. The game plays on, and earlier progress is kept.",
                    _file.string(), reason));
}

}  // namespace Qwyn
