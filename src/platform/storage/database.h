#pragma once

#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/date_time.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Qwyn {

/// A `TimeSpan` is a moment, counted from the epoch.
using StoredValue = std::variant<std::int32_t, bool, std::string, TimeSpan>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;
/// Entries that a save holds in a shape that none of its types has, by key: what each holds, in words.
using UnfitEntries = std::map<std::string, std::string, std::less<>>;

/// "integer", "flag", "text" or "date-time", by the index of the alternative in `StoredValue`.
std::string_view StoredTypeName(std::size_t index);

class DatabaseError : public std::runtime_error {
public:
    enum class Cause : std::int32_t {
        Damaged,
        InUse,
        NoRoom,    ///< The disk is full, or the file may grow no further: the same call may work later.
        Reshaped,  ///< The entries can be read, but not written in the shape that a tool gave them.
        Other,
    };

    DatabaseError(Cause cause, const std::string& message) : std::runtime_error(message), cause(cause) {}

    Cause cause;
};

/// An SQLite file of values by key. Every failure is a `DatabaseError`.
class Database {
public:
    struct Contents {
        StoredValues values;
        UnfitEntries unfit;
        bool isLogRead = false;  ///< Else the file was read without its log.
    };
    /// What the file holds, read whoever owns it; none when nothing could be read. Its log is read along if asked,
    /// unless the file reads only without it. Both are read from copies in a private folder: SQLite may remove or
    /// write the log of a file that it opens, even to read, and the log may have other names.
    static std::optional<Contents> ReadCopy(const std::filesystem::path& file, bool withLog);

    enum class Access : std::int32_t {
        Own,          ///< Makes the file if need be, and keeps every other program out until it is closed.
        Peek,         ///< Only reads, whoever owns the file.
        PeekSettled,  ///< As `Peek`, but without the write-ahead log, which a read-only folder may lack.
    };

    /// Only regular files are opened, and no link is followed; a file without the entries of a save counts as damaged.
    /// A table that a tool gave more columns, or a view in its place, is read; an owner refuses it with `Reshaped`
    /// when the game cannot write into it. What a tool added is left alone, but for a trigger on the table, which could
    /// refuse or change the writes: an owner drops it. While another program holds the file, this waits
    /// for it up to `wait`, and then gives up with `InUse`. An owner holds its lock from here on.
    Database(const std::filesystem::path& file, Access access, std::chrono::milliseconds wait = {});

    /// The names of the triggers that opening the file as its owner dropped.
    const std::vector<std::string>& DroppedTriggers() const { return _droppedTriggers; }

    /// Checks the whole file. An entry whose value does not fit its type is left out, and told in `unfit`. One that
    /// fits in another form than the game writes, such as a type word in capitals or a number as text, is read, and
    /// its key given in `otherForm`.
    StoredValues ReadAll(UnfitEntries* unfit = nullptr, std::vector<std::string>* otherForm = nullptr);
    void Write(const std::string& key, const StoredValue& value);
    /// Writes them all in one transaction: after a kill the file holds either all of them or none.
    void Write(const StoredValues& entries);
    /// Moves the write-ahead log into the file and onto the disk, so that it also survives a loss of power.
    void Checkpoint();
    /// Counts each time the log was moved into the file, by `Checkpoint` or along with a write: only then does the
    /// file itself change.
    std::int64_t Checkpoints() const { return _log->checkpoints; }
    /// Counts each time the log started again from its head, which then changes.
    std::int64_t LogStarts() const { return _log->starts; }
    /// Where the last write of this connection ended in the log: it is at least that long.
    std::uintmax_t LogEnd() const;

    /// What the file holds, in short, and what the head of its log holds; none for one that cannot be read. Both are
    /// read through the connection's own handles: opening the file once more and closing it would let go of the lock.
    std::optional<std::size_t> FileFingerprint() const;
    std::optional<std::size_t> LogFingerprint() const;

private:
    class Statement;

    enum class Shape : std::int8_t {
        Blank,     ///< A new file.
        Own,       ///< The game can write into its entries.
        Reshaped,  ///< Its entries can only be read.
    };
    /// Without the entries of a save, the file is damaged.
    Shape ShapeOfEntries();
    void Execute(const char* sql);
    void Check(int result) const;
    void DropTriggers();
    static int AfterCommit(void* log, sqlite3* connection, const char* name, int pages);
    sqlite3_stmt* Prepared(sqlite3_stmt*& statement, const char* sql);
    void Run(sqlite3_stmt* statement);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    std::vector<std::string> _droppedTriggers;
    /// What the writes of this connection did to the log.
    struct Log {
        std::int64_t checkpoints = 0;
        std::int64_t starts = 0;
        int frames = std::numeric_limits<int>::max();  ///< Unknown until the first write, which may start it again.
        int pageSize = 0;
    };
    /// Apart, so that it stays where SQLite was told it is when the database is moved.
    std::unique_ptr<Log> _log = std::make_unique<Log>();
    /// The statements of each write, made once. Finalised before the connection closes.
    struct Statements {
        sqlite3_stmt* replace = nullptr;
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
        ~Statements();
    };
    std::unique_ptr<Statements> _statements = std::make_unique<Statements>();
};

}  // namespace Qwyn
