#include "platform/storage/save_file.h"

#include <fmt/format.h>

#include <utility>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLogSuffix = "-wal";
constexpr std::string_view kInUse = "another copy of the game holds its folder";

std::optional<SaveFile> current;

/// SQLite takes a file of less than two bytes for a new database. A new save is made whole before it gets its name, so
/// such a save is one that has lost what it held.
bool HoldsNothing(const fs::path& file) {
    std::error_code unknown;
    const std::uintmax_t size = fs::file_size(file, unknown);
    return !unknown && size < 2;
}

bool IsAbsent(const fs::path& file) {
    std::error_code unknown;
    return fs::status(file, unknown).type() == fs::file_type::not_found;
}

}  // namespace

SaveFile::SaveFile(fs::path file) : _file(std::move(file)) {
    try {
        fs::create_directories(_file.parent_path());
        if (_lock.emplace(_file.parent_path()).IsOurs()) {
            Own();
            return;
        }
        _lock.reset();
        Fail(kInUse);
    } catch (const DatabaseError& error) {
        Fail(error.cause == DatabaseError::Cause::InUse ? kInUse : error.what());
        _isAwaitingRoom = _lock && error.cause == DatabaseError::Cause::NoRoom;
    } catch (const fs::filesystem_error& error) {
        Fail(error.code().message());
    }
    // Written later, the values of this session would replace those of a save that they did not start from.
    if (!Peek() && !IsAbsent(_file)) _isAwaitingRoom = false;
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
    if (!_database) return;
    try {
        _database->Checkpoint();
    } catch (const DatabaseError& error) {
        Fail(error.what());
    }
}

void SaveFile::Own() {
    const auto open = [this] {
        if (!fs::exists(_file)) MakeNew();
        Database database(_file, Database::Access::Own);
        StoredValues saved = database.ReadAll();
        for (const auto& [key, value] : _values) _unwritten.insert(key);
        _values.merge(saved);
        _database = std::move(database);
    };

    if (HoldsNothing(_file)) SetAside();
    try {
        open();
    } catch (const DatabaseError& error) {
        if (error.cause != DatabaseError::Cause::Damaged) throw;
        SetAside();
        open();
    }
}

void SaveFile::OwnOnceThereIsRoom() {
    if (!std::exchange(_isAwaitingRoom, false)) return;
    try {
        Own();
    } catch (const DatabaseError& error) {
        _isAwaitingRoom = error.cause == DatabaseError::Cause::NoRoom;
    } catch (const fs::filesystem_error&) {
        return;  // As at the start, trouble other than room keeps the file closed for the session.
    }
}

void SaveFile::MakeNew() const {
    const std::string draft = _file.string().append(".new");
    const std::string draftLog = std::string(draft).append(kLogSuffix);
    fs::remove(draft);
    fs::remove(draftLog);
    Database(draft, Database::Access::Own).Checkpoint();
    fs::remove(draftLog);
    fs::rename(draft, _file);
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

bool SaveFile::Peek() {
    for (const auto access : {Database::Access::Peek, Database::Access::PeekSettled}) {
        try {
            _values = Database(_file, access).ReadAll();
            return true;
        } catch (const std::runtime_error&) {
            continue;  // The warning has been given; without earlier values the game starts fresh.
        }
    }
    return false;
}

void SaveFile::WriteChanges() {
    if (!_database) OwnOnceThereIsRoom();
    if (!_database || _unwritten.empty()) return;
    try {
        try {
            WriteUnwritten();
        } catch (const DatabaseError&) {
            // The log may be what fills the disk: moved into the file, it leaves room for the rest.
            _database->Checkpoint();
            WriteUnwritten();
        }
        Recover();
    } catch (const DatabaseError& error) {
        Fail(error.what());
    }
}

void SaveFile::WriteUnwritten() {
    // All in one transaction, so that values written together, such as a level's pay and its move on, stay together.
    StoredValues changes;
    for (const std::string& key : _unwritten) changes.emplace(key, _values.at(key));
    _database->Write(changes);
    _unwritten.clear();
}

void SaveFile::Fail(std::string_view reason) {
    if (std::exchange(_isFailing, true)) return;
    EngineLog::Warning(
        fmt::format("Progress cannot be saved to {}: {}. The game plays on, and earlier progress is kept.",
                    _file.string(), reason));
}

void SaveFile::Recover() {
    if (std::exchange(_isFailing, false)) {
        EngineLog::Warning(fmt::format("Progress is saved again to {}.", _file.string()));
    }
}

}  // namespace Qwyn
