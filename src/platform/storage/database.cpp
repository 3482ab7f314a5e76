#include "platform/storage/database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <utility>

namespace Qwyn {
namespace {

/// By the index of the alternative in `StoredValue`.
constexpr std::string_view kTypeNames[] = {"integer", "flag", "text", "date-time"};

/// The table of a save, as SQLite keeps its text.
constexpr std::string_view kEntriesTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY, type TEXT NOT NULL, value) WITHOUT ROWID";

/// The files that SQLite opens for a database.
constexpr std::string_view kCompanionSuffixes[] = {"", "-wal", "-journal"};
constexpr std::string_view kLogSuffix = "-wal";
/// The longest suffix that SQLite adds to the name of a database for a file of its own.
constexpr std::size_t kLongestSuffix = std::string_view("-journal").size();
/// The bytes of the head of a write-ahead log. It changes only when the log starts again from its beginning: within
/// one head, the log only grows.
constexpr int kLogHeadSize = 32;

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
    // SQLite's own words name no cause that the system gave, such as a permission.
    const std::string system = systemError != 0 ? std::generic_category().message(systemError) : "";
    switch (result & 0xff) {
        case SQLITE_CANTOPEN:
            return system.empty() ? "the file cannot be opened" : fmt::format("the file cannot be opened: {}", system);
        case SQLITE_IOERR:
            return system.empty() ? "the disk refused to read or write the file"
                                  : fmt::format("the disk refused to read or write the file: {}", system);
        case SQLITE_READONLY:
        case SQLITE_PERM: return "the file may only be read";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return "the file is damaged";
        default: return fmt::format("the database library reports \"{}\"", sqlite3_errstr(result));
    }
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

/// Why the database cannot be opened when something other than a regular file of no other name stands at the path,
/// looked at without following a link; none when there is such a file, or nothing. A program that reads the file only
/// may read one that has other names too.
std::optional<std::string> WhyNotPlain(const std::string& file, bool mayHaveOtherNames) {
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0) return std::nullopt;  // Whatever keeps us from looking says why at the open.
    if (!S_ISREG(status.st_mode)) return fmt::format("{} is not a regular file", file);
    if (status.st_nlink > 1 && !mayHaveOtherNames) return fmt::format("{} has other names as well", file);
    return std::nullopt;
}

/// What the first `size` bytes of a file that SQLite has open hold, in short; none when they cannot be read.
std::optional<std::size_t> HashOf(sqlite3_file* file, sqlite3_int64 size) {
    if (!file || !file->pMethods) return std::nullopt;
    sqlite3_int64 fileSize = 0;
    if (file->pMethods->xFileSize(file, &fileSize) != SQLITE_OK) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(std::min(fileSize, size)), '\0');
    constexpr int kChunk = 1 << 16;
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
        const int length = static_cast<int>(std::min<std::size_t>(kChunk, bytes.size() - at));
        if (file->pMethods->xRead(file, bytes.data() + at, length, static_cast<sqlite3_int64>(at)) != SQLITE_OK) {
            return std::nullopt;
        }
    }
    return std::hash<std::string>{}(bytes);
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

    /// False after the last row.
    bool Step() {
        const int result = sqlite3_step(_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) _database.Check(result);
        return result == SQLITE_ROW;
    }

    int Number(int column) const { return sqlite3_column_int(_statement, column); }

    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, sqlite3_column_bytes(_statement, column)) : std::string();
    }

    /// `type` in the game's own words, in lower case. `isOwnForm` tells whether the game wrote it so.
    std::optional<StoredValue> Value(int column, std::string_view type, bool& isOwnForm) const {
        const int held = sqlite3_column_type(_statement, column);
        isOwnForm = held == (type == "text" ? SQLITE_TEXT : SQLITE_INTEGER);
        if (type == "text") return held == SQLITE_TEXT ? std::optional<StoredValue>(Text(column)) : std::nullopt;
        const std::optional<std::int64_t> number = Whole(column);
        if (!number) return std::nullopt;
        if (type == "integer" && std::in_range<std::int32_t>(*number)) return static_cast<std::int32_t>(*number);
        if (type == "flag" && (*number == 0 || *number == 1 || isOwnForm)) return *number != 0;
        if (type == "date-time") return TimeSpan(*number);
        return std::nullopt;
    }

    /// What an entry that fits no type holds, in words.
    std::string Describe(int column, std::string_view type) const {
        const bool isKnown = std::ranges::find(kTypeNames, type) != std::end(kTypeNames);  // In lower case.
        return isKnown ? DescribeHeld(_statement, column) : fmt::format("an entry of the type \"{}\"", type);
    }

private:
    /// A whole number, also as a tool may store one: as text of decimal digits, or as a real that holds it exactly.
    std::optional<std::int64_t> Whole(int column) const {
        switch (sqlite3_column_type(_statement, column)) {
            case SQLITE_INTEGER: return sqlite3_column_int64(_statement, column);
            case SQLITE_FLOAT: {
                const double real = sqlite3_column_double(_statement, column);
                constexpr double kBeyond = 9223372036854775808.0;  // 2 to the 63rd.
                if (!(real >= -kBeyond && real < kBeyond) || real != std::trunc(real)) return std::nullopt;
                return static_cast<std::int64_t>(real);
            }
            case SQLITE_TEXT: {
                const std::string text = Text(column);
                std::int64_t number = 0;
                const char* end = text.data() + text.size();
                const auto [stop, error] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, number);
                if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
                return number;
            }
            default: return std::nullopt;
        }
    }

    const Database& _database;
    sqlite3_stmt* _statement = nullptr;
};

namespace {

/// A read of a file that may not be written makes the log with the file's mode. Once the file may be written, so may a
/// log of ours beside it, or the file would stay closed for good. Only a log of its own is changed, never through a
/// link.
void LetTheLogBeWritten(const std::filesystem::path& file) {
    const std::string log = std::string(file).append(kLogSuffix);
    struct stat status {};
    struct stat logStatus {};
    if (access(file.c_str(), W_OK) != 0 || lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        lstat(log.c_str(), &logStatus) != 0 || !S_ISREG(logStatus.st_mode) || logStatus.st_nlink != 1 ||
        access(log.c_str(), W_OK) == 0) {
        return;
    }
    fchmodat(AT_FDCWD, log.c_str(), status.st_mode & 07777, AT_SYMLINK_NOFOLLOW);
}

/// The library's own limit on the length of a path.
bool IsTooLong(const std::filesystem::path& file) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    std::error_code unknown;
    const std::filesystem::path absolute = std::filesystem::absolute(file, unknown);
    return vfs && absolute.string().size() + kLongestSuffix >= static_cast<std::size_t>(vfs->mxPathname);
}

}  // namespace

Database::Database(const std::filesystem::path& file, Access access, std::chrono::milliseconds wait)
    : _connection(nullptr, sqlite3_close_v2) {
    // Without its log and journal, the file alone is read.
    const std::size_t companions = access == Access::PeekSettled ? 1 : std::size(kCompanionSuffixes);
    for (const std::string_view suffix : std::span(kCompanionSuffixes).first(companions)) {
        if (auto why = WhyNotPlain(std::string(file).append(suffix), access != Access::Own)) {
            throw DatabaseError(DatabaseError::Cause::Other, *why);
        }
    }
    if (access == Access::Own) LetTheLogBeWritten(file);
    sqlite3* connection = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
    const int result = sqlite3_open_v2(UriOf(file, access).c_str(), &connection, flags, nullptr);
    _connection.reset(connection);
    if ((result & 0xff) == SQLITE_CANTOPEN && IsTooLong(file)) {
        throw DatabaseError(DatabaseError::Cause::Other,
                            fmt::format("the path of the data folder is too long for the save to be opened: at most "
                                        "{} characters may name it",
                                        sqlite3_vfs_find(nullptr)->mxPathname - static_cast<int>(kLongestSuffix) -
                                            static_cast<int>(file.filename().string().size()) - 2));
    }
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
    Shape shape = Shape::Blank;
    try {
        shape = ShapeOfEntries();
    } catch (const DatabaseError& error) {
        // A schema that cannot even be read as SQL is a damaged one.
        if (error.cause != DatabaseError::Cause::Other) throw;
        throw DatabaseError(DatabaseError::Cause::Damaged, "its tables are not those of a save");
    }
    const bool isBlank = shape == Shape::Blank;
    if (access != Access::Own) return;
    if (shape == Shape::Reshaped) {
        throw DatabaseError(DatabaseError::Cause::Reshaped, "a tool gave its table a shape that the game cannot write");
    }

    Execute("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
    sqlite3_wal_hook(connection, AfterCommit, _log.get());
    {
        Statement pageSize(*this, "PRAGMA page_size");
        if (pageSize.Step()) _log->pageSize = pageSize.Number(0);
    }
    // The lock is taken here, and kept: other programs neither read nor write the file while it is open.
    Execute(isBlank ? fmt::format("BEGIN EXCLUSIVE; {}; COMMIT", kEntriesTable).c_str() : "BEGIN EXCLUSIVE; COMMIT");
    if (!isBlank) DropTriggers();
}

StoredValues Database::ReadAll(UnfitEntries* unfit, std::vector<std::string>* otherForm) {
    Statement check(*this, "PRAGMA integrity_check(1)");
    if (!check.Step() || check.Text(0) != "ok") Check(SQLITE_CORRUPT);

    StoredValues values;
    for (Statement entries(*this, "SELECT key, type, value FROM entries"); entries.Step();) {
        std::string type = entries.Text(1);
        const bool isOwnWord = std::ranges::find(kTypeNames, type) != std::end(kTypeNames);
        std::ranges::transform(type, type.begin(), [](unsigned char c) { return std::tolower(c); });
        bool isOwnForm = false;
        if (auto value = entries.Value(2, type, isOwnForm)) {
            if (otherForm && !(isOwnWord && isOwnForm)) otherForm->push_back(entries.Text(0));
            values.insert_or_assign(entries.Text(0), std::move(*value));
        } else if (unfit) {
            unfit->insert_or_assign(entries.Text(0), entries.Describe(2, type));
        }
    }
    return values;
}

void Database::Write(const std::string& key, const StoredValue& value) {
    sqlite3_stmt* write = Prepared(_statements->replace,
                                   "INSERT INTO entries (key, type, value) VALUES (?, ?, ?) ON CONFLICT (key) DO "
                                   "UPDATE SET type = excluded.type, value = excluded.value");
    const std::string_view type = kTypeNames[value.index()];
    Check(sqlite3_bind_text64(write, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
    Check(sqlite3_bind_text64(write, 2, type.data(), type.size(), SQLITE_STATIC, SQLITE_UTF8));
    std::visit(
        [this, write](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                Check(sqlite3_bind_text64(write, 3, held.data(), held.size(), SQLITE_STATIC, SQLITE_UTF8));
            } else if constexpr (std::is_same_v<Held, TimeSpan>) {
                Check(sqlite3_bind_int64(write, 3, held.count()));
            } else {
                Check(sqlite3_bind_int64(write, 3, held));
            }
        },
        value);
    Run(write);
}

void Database::Write(const StoredValues& entries) {
    if (entries.size() == 1) return Write(entries.begin()->first, entries.begin()->second);  // Atomic by itself.
    Run(Prepared(_statements->begin, "BEGIN IMMEDIATE"));
    try {
        for (const auto& [key, value] : entries) Write(key, value);
        Run(Prepared(_statements->commit, "COMMIT"));
    } catch (const DatabaseError&) {
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<Database::Contents> Database::ReadCopy(const std::filesystem::path& file, bool withLog) {
    namespace fs = std::filesystem;
    std::error_code unknown;
    fs::path scratch = fs::temp_directory_path(unknown) / "tornado-save-XXXXXX";
    std::string folder = scratch.string();
    if (unknown || !mkdtemp(folder.data())) return std::nullopt;
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removed(&folder,
                                                                                   [](const std::string* made) {
                                                                                       std::error_code ignored;
                                                                                       fs::remove_all(*made, ignored);
                                                                                   });
    const fs::path copy = fs::path(folder) / "save.db";
    const auto copyOf = [&unknown](const std::string& from, const fs::path& to) {
        return fs::is_regular_file(fs::symlink_status(from, unknown)) &&
               fs::copy_file(from, to, fs::copy_options::overwrite_existing, unknown) && !unknown;
    };
    if (!copyOf(file.string(), copy)) return std::nullopt;
    const bool hasLog = withLog && copyOf(file.string().append(kLogSuffix), copy.string().append(kLogSuffix));
    for (const auto access : {Access::Peek, Access::PeekSettled}) {
        if (!hasLog && access == Access::Peek) continue;
        try {
            Contents contents{.isLogRead = access == Access::Peek};
            contents.values = Database(copy, access).ReadAll(&contents.unfit);
            return contents;
        } catch (const DatabaseError&) {
            continue;
        }
    }
    return std::nullopt;
}

Database::Shape Database::ShapeOfEntries() {
    // Somebody else's table would be read wrongly: only one that gives each entry's key, type and value is read.
    bool isEmpty = true;
    std::optional<std::string> entries;  ///< What kind of object stands for them.
    for (Statement schema(*this, "SELECT type, name FROM sqlite_schema"); schema.Step();) {
        isEmpty = false;
        if (schema.Text(1) == "entries") entries = schema.Text(0);
    }
    if (isEmpty) return Shape::Blank;
    const auto notASave = [] {
        return DatabaseError(DatabaseError::Cause::Damaged, "its tables are not those of a save");
    };
    if (!entries) throw notASave();
    bool hasKey = false;
    bool isWritable = *entries == "table";
    int columns = 0;
    for (Statement column(*this,
                          "SELECT name, \"notnull\", dflt_value IS NOT NULL, pk FROM pragma_table_info('entries')");
         column.Step();) {
        const std::string name = column.Text(0);
        const bool isOurs = name == "key" || name == "type" || name == "value";
        columns += isOurs ? 1 : 0;
        hasKey = hasKey || (name == "key" && column.Number(3) == 1);
        // The game's writes fill in only its own columns, and find an entry by its key alone.
        if ((!isOurs && column.Number(1) != 0 && column.Number(2) == 0) || (name != "key" && column.Number(3) != 0)) {
            isWritable = false;
        }
    }
    if (columns != 3) throw notASave();
    return isWritable && hasKey ? Shape::Own : Shape::Reshaped;
}

void Database::DropTriggers() {
    std::vector<std::string> triggers;
    for (Statement found(*this, "SELECT name FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'entries'");
         found.Step();) {
        triggers.push_back(found.Text(0));
    }
    for (const std::string& trigger : triggers) {
        std::string quoted;
        for (const char c : trigger) quoted.append(c == '"' ? "\"\"" : std::string(1, c));
        Execute(fmt::format("DROP TRIGGER \"{}\"", quoted).c_str());
        _droppedTriggers.push_back(trigger);
    }
}

int Database::AfterCommit(void* log, sqlite3* connection, const char* name, int pages) {
    Log& written = *static_cast<Log*>(log);
    if (pages <= written.frames) ++written.starts;
    written.frames = pages;
    if (pages >= kPagesBetweenCheckpoints) {
        sqlite3_wal_checkpoint_v2(connection, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        ++written.checkpoints;
    }
    return SQLITE_OK;  // As for the checkpoints that SQLite makes by itself: a failed one is tried again later.
}

void Database::Checkpoint() {
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    ++_log->checkpoints;
    _log->frames = std::numeric_limits<int>::max();  // The next write starts it again from its head.
}

std::uintmax_t Database::LogEnd() const {
    constexpr int kFrameHeadSize = 24;
    if (_log->frames == 0 || _log->frames == std::numeric_limits<int>::max()) return 0;
    return kLogHeadSize + static_cast<std::uintmax_t>(_log->frames) * (_log->pageSize + kFrameHeadSize);
}

Database::Statements::~Statements() {
    for (sqlite3_stmt* statement : {replace, begin, commit}) sqlite3_finalize(statement);
}

sqlite3_stmt* Database::Prepared(sqlite3_stmt*& statement, const char* sql) {
    if (!statement)
        Check(sqlite3_prepare_v3(_connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    return statement;
}

void Database::Run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE && result != SQLITE_ROW) Check(result);
}

std::optional<std::size_t> Database::FileFingerprint() const {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(_connection.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK) return {};
    return HashOf(file, std::numeric_limits<sqlite3_int64>::max());
}

std::optional<std::size_t> Database::LogFingerprint() const {
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(_connection.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK) return {};
    return HashOf(log, kLogHeadSize);
}

void Database::Execute(const char* sql) { Check(sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr)); }

void Database::Check(int result) const {
    if (result == SQLITE_OK) return;
    const int systemError = sqlite3_system_errno(_connection.get());
    const DatabaseError::Cause cause = CauseOf(result, systemError);
    throw DatabaseError(cause, Explain(result, cause, systemError));
}

}  // namespace Qwyn
