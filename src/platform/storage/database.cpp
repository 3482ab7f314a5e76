#include "platform/storage/database.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <utility>

#include "platform/storage/files.h"

namespace Qwyn {
namespace {

/// By the index of the alternative in `StoredValue`.
constexpr std::string_view kTypeNames[] = {"integer", "flag", "text", "date-time"};

/// The whole schema of a save, as SQLite keeps its text.
constexpr std::string_view kEntriesTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY, type TEXT NOT NULL, value) WITHOUT ROWID";

/// The files that SQLite opens for a database.
constexpr std::string_view kCompanionSuffixes[] = {"", "-wal", "-journal"};

/// Each write adds a page to the log. Moving the log into the file every so many pages keeps it under a megabyte on a
/// long session, and the waits for the disk that this costs rare.
constexpr int kPagesBetweenCheckpoints = 200;

std::string UriOf(const std::filesystem::path& file, Database::Access access) {
    std::string uri = "file://";
    for (const char c : std::filesystem::absolute(file).string()) {
        uri += c == '%' || c == '?' || c == '#' ? fmt::format("%{:02X}", static_cast<int>(c)) : std::string(1, c);
    }
    switch (access) {
        case Database::Access::Own: return uri + "?mode=rwc";
        case Database::Access::Peek: return uri + "?mode=ro&vfs=unix-none";
        case Database::Access::PeekSettled: return uri + "?mode=ro&immutable=1";
    }
    return uri;
}

/// `systemError` is the number of the last system call that failed: it tells a full disk from other trouble.
DatabaseError::Cause CauseOf(int result, int systemError) {
    const int primary = result & 0xff;
    const bool isFromTheSystem = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
    if (isFromTheSystem && (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT)) {
        return DatabaseError::Cause::NoRoom;
    }
    switch (primary) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return DatabaseError::Cause::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return DatabaseError::Cause::InUse;
        case SQLITE_FULL: return DatabaseError::Cause::NoRoom;
        default: return DatabaseError::Cause::Other;
    }
}

/// SQLite's own words say "disk I/O error" for a file that may grow no further, and nothing of another program.
std::string Explain(int result, DatabaseError::Cause cause, int systemError) {
    if (cause == DatabaseError::Cause::NoRoom) {
        if (systemError == EFBIG) return "the file may grow no larger, by a limit on the size of files";
        if (systemError == EDQUOT) return "the disk quota is used up";
        return "the disk is full";
    }
    if (cause == DatabaseError::Cause::InUse) return "another program is using the file";
    return sqlite3_errstr(result);
}

/// What a value holds, in words.
std::string DescribeHeld(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return fmt::format("the number {}", sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT: return fmt::format("the number {}", sqlite3_column_double(statement, column));
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "raw bytes";
        default: return "nothing";
    }
}

}  // namespace

std::string_view StoredTypeName(std::size_t index) { return kTypeNames[index]; }

class Database::Statement {
public:
    Statement(const Database& database, const char* sql) : _database(database) {
        database.Check(sqlite3_prepare_v2(database._connection.get(), sql, -1, &_statement, nullptr));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    /// The text must outlive the statement.
    void Bind(int index, std::string_view text) {
        _database.Check(sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    void Bind(int index, std::int64_t number) { _database.Check(sqlite3_bind_int64(_statement, index, number)); }
    void Bind(int index, TimeSpan moment) { Bind(index, moment.count()); }

    /// False after the last row.
    bool Step() {
        const int result = sqlite3_step(_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) _database.Check(result);
        return result == SQLITE_ROW;
    }

    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, sqlite3_column_bytes(_statement, column)) : std::string();
    }

    std::optional<StoredValue> Value(int column, std::string_view type) const {
        const int held = sqlite3_column_type(_statement, column);
        if (type == "text" && held == SQLITE_TEXT) return Text(column);
        if (held != SQLITE_INTEGER) return std::nullopt;

        const std::int64_t number = sqlite3_column_int64(_statement, column);
        if (type == "integer" && std::in_range<std::int32_t>(number)) return static_cast<std::int32_t>(number);
        if (type == "flag") return number != 0;
        if (type == "date-time") return TimeSpan(number);
        return std::nullopt;
    }

    /// What an entry that fits no type holds, in words.
    std::string Describe(int column, std::string_view type) const {
        const bool isKnown = std::ranges::find(kTypeNames, type) != std::end(kTypeNames);
        return isKnown ? DescribeHeld(_statement, column) : fmt::format("an entry of the type \"{}\"", type);
    }

private:
    const Database& _database;
    sqlite3_stmt* _statement = nullptr;
};

namespace {

/// A read of a file that may not be written makes the log with the file's mode. Once the file may be written, so may a
/// log of ours beside it, or the file would stay closed for good.
void LetTheLogBeWritten(const std::filesystem::path& file) {
    const std::string log = std::string(file).append("-wal");
    if (access(file.c_str(), W_OK) != 0 || access(log.c_str(), F_OK) != 0 || access(log.c_str(), W_OK) == 0) return;
    std::error_code unknown;
    const std::filesystem::perms mode = std::filesystem::status(file, unknown).permissions();
    if (!unknown) std::filesystem::permissions(log, mode, unknown);
}

}  // namespace

Database::Database(const std::filesystem::path& file, Access access, std::chrono::milliseconds wait)
    : _connection(nullptr, sqlite3_close) {
    if (access == Access::Own) LetTheLogBeWritten(file);
    // Without its log and journal, the file alone is read.
    const std::size_t companions = access == Access::PeekSettled ? 1 : std::size(kCompanionSuffixes);
    for (const std::string_view suffix : std::span(kCompanionSuffixes).first(companions)) {
        const std::string companion = std::string(file).append(suffix);
        if (!IsRegularOrAbsent(companion)) {
            throw DatabaseError(DatabaseError::Cause::Other, fmt::format("{} is not a regular file", companion));
        }
    }
    sqlite3* connection = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
    const int result = sqlite3_open_v2(UriOf(file, access).c_str(), &connection, flags, nullptr);
    _connection.reset(connection);
    Check(result);
    Check(sqlite3_busy_timeout(connection, static_cast<int>(wait.count())));

    // Closing must leave the files alone: they may be damaged, or somebody else's.
    Check(sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
    // This also keeps the log's index in memory, so that reading needs no room on the disk.
    Execute("PRAGMA locking_mode = EXCLUSIVE");
    if (access == Access::Own) {
        if (sqlite3_db_readonly(connection, "main") != 0) Check(SQLITE_READONLY);
        // A damaged header can forbid writing too, and then nothing would ever be saved again.
        Execute("PRAGMA schema_version");
        if (sqlite3_db_readonly(connection, "main") != 0) Check(SQLITE_CORRUPT);
    }
    const bool isBlank = HasNoTables();
    if (access != Access::Own) return;

    Execute(fmt::format("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = {}",
                        kPagesBetweenCheckpoints)
                .c_str());
    if (isBlank) Execute(std::string(kEntriesTable).c_str());
}

StoredValues Database::ReadAll(UnfitEntries* unfit) {
    Statement check(*this, "PRAGMA integrity_check(1)");
    if (!check.Step() || check.Text(0) != "ok") Check(SQLITE_CORRUPT);

    StoredValues values;
    for (Statement entries(*this, "SELECT key, type, value FROM entries"); entries.Step();) {
        const std::string type = entries.Text(1);
        if (auto value = entries.Value(2, type)) {
            values.emplace(entries.Text(0), std::move(*value));
        } else if (unfit) {
            unfit->emplace(entries.Text(0), entries.Describe(2, type));
        }
    }
    return values;
}

void Database::Write(const std::string& key, const StoredValue& value) {
    Statement write(*this, "REPLACE INTO entries (key, type, value) VALUES (?, ?, ?)");
    write.Bind(1, key);
    write.Bind(2, kTypeNames[value.index()]);
    std::visit([&write](const auto& held) { write.Bind(3, held); }, value);
    write.Step();
}

void Database::Write(const StoredValues& entries) {
    if (entries.size() == 1) return Write(entries.begin()->first, entries.begin()->second);  // Atomic by itself.
    Execute("BEGIN IMMEDIATE");
    try {
        for (const auto& [key, value] : entries) Write(key, value);
        Execute("COMMIT");
    } catch (const DatabaseError&) {
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool Database::HasNoTables() {
    // Somebody else's tables would be read wrongly, and our writes would go beside them.
    Statement schema(*this, "SELECT sql FROM sqlite_schema");
    if (!schema.Step()) return true;
    if (schema.Text(0) != kEntriesTable || schema.Step()) {
        throw DatabaseError(DatabaseError::Cause::Damaged, "its tables are not those of a save");
    }
    return false;
}

void Database::Checkpoint() { Execute("PRAGMA wal_checkpoint(TRUNCATE)"); }

void Database::Execute(const char* sql) { Check(sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr)); }

void Database::Check(int result) const {
    if (result == SQLITE_OK) return;
    const int systemError = sqlite3_system_errno(_connection.get());
    const DatabaseError::Cause cause = CauseOf(result, systemError);
    throw DatabaseError(cause, Explain(result, cause, systemError));
}

}  // namespace Qwyn
