#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/host/date_time.h"

struct sqlite3;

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
        NoRoom,  ///< The disk is full, or the file may grow no further: the same call may work later.
        Other,
    };

    DatabaseError(Cause cause, const std::string& message) : std::runtime_error(message), cause(cause) {}

    Cause cause;
};

/// An SQLite file of values by key. Every failure is a `DatabaseError`.
class Database {
public:
    enum class Access : std::int32_t {
        Own,          ///< Makes the file if need be, and keeps every other owner out until it is closed.
        Peek,         ///< Only reads, whoever owns the file.
        PeekSettled,  ///< As `Peek`, but without the write-ahead log, which a read-only folder may lack.
    };

    /// Only regular files are opened; a file whose tables are not those of a save counts as damaged. While another
    /// program holds the file, this waits for it up to `wait`, and then gives up with `InUse`.
    Database(const std::filesystem::path& file, Access access, std::chrono::milliseconds wait = {});

    /// Checks the whole file. An entry whose value does not fit its type is left out, and told in `unfit`.
    StoredValues ReadAll(UnfitEntries* unfit = nullptr);
    void Write(const std::string& key, const StoredValue& value);
    /// Writes them all in one transaction: after a kill the file holds either all of them or none.
    void Write(const StoredValues& entries);
    /// Moves the write-ahead log into the file and onto the disk, so that it also survives a loss of power.
    void Checkpoint();

private:
    class Statement;

    /// True for a new file, false for one with the table of a save; any other tables are a damaged save.
    bool HasNoTables();
    void Execute(const char* sql);
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

}  // namespace Qwyn
