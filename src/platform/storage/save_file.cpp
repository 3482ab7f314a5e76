#include "platform/storage/save_file.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <ranges>
#include <utility>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/runtime/troubles.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr std::string_view kLogSuffix = "-wal";
constexpr std::string_view kJournalSuffix = "-journal";
/// The files that SQLite may leave of a draft.
constexpr std::string_view kDraftSuffixes[] = {"", "-wal", "-journal"};

/// A program that reads the save as the game starts, such as a backup or a file sync, mostly lets go within this.
constexpr milliseconds kWaitAtStart(3'000);
/// Later tries come with a change, while the game plays: they hold up a frame, so they wait less.
constexpr milliseconds kWaitLater(100);

/// By the index of the alternative in `StoredValue`, as a reader asks for it.
constexpr std::string_view kWanted[] = {"an integer", "a flag", "a text", "a date-time"};

std::optional<SaveFile> current;

/// The file holds other values than this session started from: somebody else has saved since.
struct MovedOn {};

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

/// A file that a kill left of a draft is removed. Anything else in its place, such as a folder, is somebody else's: it
/// is moved aside, out of the way.
void ClearDraft(const fs::path& draft) {
    const fs::file_type type = fs::symlink_status(draft).type();
    if (type == fs::file_type::not_found) return;
    if (type == fs::file_type::regular || type == fs::file_type::symlink) {
        fs::remove(draft);
        return;
    }
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(fs::symlink_status(aside)); ++number) {
        aside = fmt::format("{}.leftover-{}", draft.string(), number);
    }
    fs::rename(draft, aside);
}

/// A name beside the file that nothing has taken, ending in the word and a number.
std::string FreeName(const std::string& file, std::string_view word) {
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(fs::symlink_status(aside)); ++number) {
        aside = fmt::format("{}.{}-{}", file, word, number);
    }
    return aside;
}

/// What the file holds, read whoever owns it; none when nothing could be read.
std::optional<std::pair<StoredValues, UnfitEntries>> PeekAt(const fs::path& file) {
    for (const auto access : {Database::Access::Peek, Database::Access::PeekSettled}) {
        try {
            UnfitEntries unfit;
            StoredValues values = Database(file, access).ReadAll(&unfit);
            return std::pair(std::move(values), std::move(unfit));
        } catch (const std::runtime_error&) {
            continue;  // The warning has been given; without earlier values the game starts fresh.
        }
    }
    return std::nullopt;
}

/// Whether a save holds the progress that another did. Preferences do not count: a copy that quits writes its time in
/// the app, and that must not keep a copy that waited beside it from saving the wins that the first never had.
bool HoldsTheSameProgress(const StoredValues& save, const StoredValues& other) {
    const auto progress = [](const StoredValues& values) {
        return values | std::views::filter([](const auto& entry) { return entry.first.starts_with(kProgressKeys); });
    };
    return std::ranges::equal(progress(save), progress(other));
}

}  // namespace

SaveFile::SaveFile(fs::path file)
    : _file(std::move(file)),
      _log(_file.string().append(kLogSuffix)),
      _name(_file.filename().string()),
      _logName(std::string(_name).append(kLogSuffix)) {
    Open(kWaitAtStart);
    if (_mode == Mode::Writing) return;
    // Written later, the values of this session would replace those of a save that they did not start from.
    if (!Peek() && !IsAbsent(_file)) _mode = Mode::InMemory;
    if (_mode == Mode::AwaitingAccess) _startedFrom = _values;
    if (_mode != Mode::AwaitingRoom) _lock.reset();
}

SaveFile::~SaveFile() {
    if (_isFailing) Troubles::End(_file.string());
    Troubles::End(ReplacedSubject());
}

SaveFile& SaveFile::Current() {
    if (current) return *current;
    // A link that the player made to the data folder, or above it, is theirs: it is followed here, once, and the save
    // and its companions are then opened without following any.
    std::error_code unresolved;
    fs::path folder = fs::weakly_canonical(Application::Info.dataFolder, unresolved);
    if (unresolved) folder = Application::Info.dataFolder;
    return current.emplace(folder / "save.db");
}

void SaveFile::FlushCurrent() {
    if (current) current->Flush();
}

void SaveFile::CloseCurrent() {
    FlushCurrent();
    current.reset();
}

void SaveFile::Refuse(std::string_view key, std::string_view held, std::string_view wanted) const {
    Troubles::Warn(fmt::format("{}: {}", _file.string(), key),
                   fmt::format("The save {} holds {} as {}, which the game cannot read as {}: it counts as missing "
                               "until the game writes it anew.",
                               _file.string(), key, held, wanted));
}

void SaveFile::Set(std::string_view key, StoredValue value) {
    WarnOfUnfit(key, value.index());
    _unfit.erase(std::string(key));
    _values.insert_or_assign(std::string(key), std::move(value));
    _unwritten.emplace(key);
    WriteChanges(Look::Once);
}

void SaveFile::Set(const StoredValues& values) {
    for (const auto& [key, value] : values) {
        WarnOfUnfit(key, value.index());
        _unfit.erase(key);
        _values.insert_or_assign(key, value);
        _unwritten.insert(key);
    }
    // Values written together are those of a win, which must be on the disk when its screen shows.
    WriteChanges(Look::Quickly);
}

bool SaveFile::IsSaving() {
    if (_mode == Mode::Writing && Time::FrameCount() != _lookedAtFrame) LookAtTheFiles(true);
    // What goes into a folder that is removed at the end of the run is not saved, and the player is told so.
    return _mode == Mode::Writing && !_isFailing && Application::Info.keepsData;
}

void SaveFile::Flush() {
    WriteChanges(Look::Thoroughly);
    if (_mode != Mode::Writing) return;
    try {
        _database->Checkpoint();
    } catch (const DatabaseError& error) {
        Fail(error.what());
    }
    NoteWritten();
}

void SaveFile::Open(milliseconds wait) {
    _mode = Mode::InMemory;
    try {
        fs::create_directories(_file.parent_path());
        Take(wait);
        _mode = Mode::Writing;
    } catch (const DatabaseError& error) {
        Fail(error.what());
        // A file that may not be written, say, may be let be written later.
        if (error.cause != DatabaseError::Cause::Damaged) _mode = Mode::AwaitingAccess;
        if (error.cause == DatabaseError::Cause::NoRoom && _lock) _mode = Mode::AwaitingRoom;
    } catch (const fs::filesystem_error& error) {
        Fail(error.code().message());
        _mode = Mode::AwaitingAccess;
    }
}

void SaveFile::Take(milliseconds wait) {
    if (!_lock) {
        if (!_lock.emplace(_file.parent_path()).IsOurs()) {
            const std::string why = _lock->WhyNotOurs();
            _lock.reset();
            throw DatabaseError(DatabaseError::Cause::InUse, why);
        }
    }
    Own(wait);
}

void SaveFile::Own(milliseconds wait) {
    // A save that has moved on while somebody else held it is neither ours to write over nor to set aside.
    const bool mayStartFresh = !_startedFrom;
    const auto open = [this, wait] {
        if (!fs::exists(_file)) MakeNew();
        Database database(_file, Database::Access::Own, wait);
        UnfitEntries unfit;
        StoredValues saved = database.ReadAll(&unfit);
        if (_startedFrom && !HoldsTheSameProgress(saved, *_startedFrom)) throw MovedOn();

        for (const auto& [key, value] : _values) _unwritten.insert(key);
        for (auto& [key, held] : unfit) {
            if (!_values.contains(key)) _unfit.insert_or_assign(key, std::move(held));
        }
        _values.merge(saved);
        if (const std::vector<std::string>& triggers = database.DroppedTriggers(); !triggers.empty()) {
            EngineLog::Warning(
                fmt::format("The save {} held {} that another program added, which could refuse or "
                            "change what the game writes: {}. {} been dropped.",
                            _file.string(), triggers.size() == 1 ? "a trigger" : "triggers", fmt::join(triggers, ", "),
                            triggers.size() == 1 ? "It has" : "They have"));
        }
        _database = std::move(database);
        NoteWritten();
    };

    SetForeignAside();
    if (mayStartFresh && HoldsNothing(_file)) SetAside();
    try {
        open();
    } catch (const DatabaseError& error) {
        if (error.cause != DatabaseError::Cause::Damaged || !mayStartFresh) throw;
        if (!SetLogAside()) SetAside();
        open();
    }
}

void SaveFile::TryAgain() {
    try {
        Take(kWaitLater);
        _mode = Mode::Writing;
        _startedFrom.reset();
        return;
    } catch (const DatabaseError& error) {
        if (error.cause == DatabaseError::Cause::NoRoom && _lock) {
            _mode = Mode::AwaitingRoom;
            return;
        }
        // As at the start, a file that was damaged meanwhile is left alone for the session.
        if (error.cause != DatabaseError::Cause::Damaged && _mode == Mode::AwaitingAccess) {
            _lock.reset();
            return;
        }
        if (error.cause == DatabaseError::Cause::InUse) return;
    } catch (const MovedOn&) {
        // The warning has been given: this session goes on without saving, and leaves the later save alone.
    } catch (const fs::filesystem_error&) {
        if (_mode == Mode::AwaitingAccess) {
            _lock.reset();
            return;
        }
    }
    _mode = Mode::InMemory;
    _lock.reset();
}

void SaveFile::MakeAgain(std::string_view change) {
    _database.reset();
    // The log holds pages of the file that was open: laid over what stands there now, they would damage it. One that
    // another program put in its place beside the file that was open belongs to neither.
    std::string told;
    const std::optional<FileStamp> log = StampOf(_log);
    const std::optional<FileStamp> save = StampOf(_file);
    std::error_code unknown;
    if (log && _writtenLog && log->identity == _writtenLog->identity && log->names == 1) {
        fs::remove(_log, unknown);
    } else if (log && save && _written && save->identity == _written->identity) {
        const std::string aside = FreeName(_log, "foreign");
        fs::rename(_log, aside, unknown);
        if (!unknown) told = fmt::format(" What took the place of its log has been set aside as {}.", aside);
    }
    _written.reset();
    _writtenFingerprint.reset();
    _writtenLog.reset();
    _lock.reset();
    Troubles::Warn(ReplacedSubject(), fmt::format("The save {} {} while the game ran. It is made again from the "
                                                  "progress of this session.{}",
                                                  _file.string(), change, told));
    Open(kWaitLater);
    if (_mode == Mode::AwaitingAccess) {
        // What took the file's place is what a later try must find there to write over it.
        if (auto found = PeekAt(_file)) {
            _startedFrom = std::move(found->first);
        } else if (IsAbsent(_file)) {
            _startedFrom.emplace();
        } else {
            _mode = Mode::InMemory;
        }
    }
    if (_mode != Mode::AwaitingRoom && _mode != Mode::Writing) _lock.reset();
    // At once, also when no change is on its way: the progress of this session may be nowhere else on the disk.
    if (_mode == Mode::Writing) WriteChanges(Look::Once);
}

std::string SaveFile::ReplacedSubject() const { return _file.string().append(" (replaced)"); }

void SaveFile::LookAtTheFiles(bool isThorough) {
    if (isThorough) _lookedAtFrame = Time::FrameCount();
    if (const std::optional<std::string_view> change = WhatChanged(isThorough)) MakeAgain(*change);
}

std::optional<std::string_view> SaveFile::WhatChanged(bool isThorough) {
    // A path of many folders takes longer to look at than a name in the open folder; it also finds a folder put in its
    // place.
    const int folder = _lock->Descriptor();
    const std::optional<FileStamp> stamp = isThorough ? StampOf(_file) : StampOf(folder, _name.c_str());
    const std::optional<FileStamp> log = isThorough ? StampOf(_log) : StampOf(folder, _logName.c_str());
    // Only a checkpoint of this session changes the file itself.
    const bool isCheckpointed = _database->Checkpoints() != _writtenCheckpoints;
    if (stamp != _written) {
        if (!stamp) return "was removed";
        if (!_written || stamp->identity != _written->identity || !stamp->isRegular) return "was replaced";
        if (stamp->names > 1) return "was given another name, which other programs write through,";
        if (!isCheckpointed && stamp->size != _written->size) return "was written over";
    }
    if (log != _writtenLog) {
        if (!log) return "lost its log, which another program removed,";
        if (!_writtenLog || log->identity != _writtenLog->identity || !log->isRegular) return "had its log replaced";
        if (log->names > 1) return "had its log given another name, which other programs write through,";
        // Each write makes the log longer, or writes it again from its head after a checkpoint; only a checkpoint of
        // this session cuts it.
        const std::uintmax_t end = _database->LogEnd();
        if (log->size < end || (log->size < _writtenLog->size && !isCheckpointed)) return "had its log cut";
        if (log->size > std::max(end, _writtenLog->size)) return "had its log written to by another program";
    }
    if (isThorough) {
        // A new mode, owner or time leaves what the file holds as it was. One that keeps it from being read gives no
        // sign of another program's writing, and the file open is still ours to write.
        const bool isFileRead = stamp != _written;
        const std::optional<std::size_t> fingerprint = isFileRead ? _database->FileFingerprint() : _writtenFingerprint;
        if (isFileRead && !isCheckpointed && fingerprint && fingerprint != _writtenFingerprint) {
            return "was written over";
        }
        _writtenFingerprint = fingerprint;
        // Within one start the log only grows from its head: a log of the right size and head holds what it held.
        const std::optional<std::size_t> head = _database->LogFingerprint();
        if (log && head && head != _writtenLogHead) return "had its log written over";
    }
    _writtenLog = log;
    // What the file holds is left to the next thorough look.
    if (!isThorough) return std::nullopt;
    _written = stamp;
    _writtenCheckpoints = _database->Checkpoints();
    return std::nullopt;
}

void SaveFile::NoteWritten() {
    _written = StampOf(_file);
    _writtenFingerprint = _database->FileFingerprint();
    _writtenCheckpoints = _database->Checkpoints();
    _writtenLog = StampOf(_log);
    _writtenLogHead = _database->LogFingerprint();
    _writtenLogStarts = _database->LogStarts();
}

void SaveFile::MakeNew() const {
    const std::string draft = _file.string().append(".new");
    for (const std::string_view suffix : kDraftSuffixes) ClearDraft(std::string(draft).append(suffix));
    Database(draft, Database::Access::Own).Checkpoint();
    fs::remove(std::string(draft).append(kLogSuffix));
    fs::rename(draft, _file);
}

void SaveFile::SetAside() const {
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", _file.string(), number);
    }
    if (fs::exists(fs::symlink_status(_log))) fs::rename(_log, std::string(aside).append(kLogSuffix));
    fs::rename(_file, aside);
    EngineLog::Warning(
        fmt::format("The save is damaged. It has been set aside as {}, and {}.", aside,
                    _values.empty() ? "the game starts fresh" : "the progress of this session is saved in a new one"));
}

void SaveFile::SetForeignAside() {
    // The journal is the log of a save that is not in WAL mode, which the open may roll back into the save.
    for (const std::string& path : {_file.string(), _log, _file.string().append(kJournalSuffix)}) {
        const std::optional<FileStamp> stamp = StampOf(path);
        if (!stamp || (stamp->isRegular && stamp->names == 1)) continue;
        const fs::file_type type = fs::symlink_status(path).type();
        const bool isSave = path == _file.string();
        std::string_view why = "is not a regular file";
        if (type == fs::file_type::symlink) why = "is a link, not a regular file of its own";
        if (stamp->isRegular) why = "has other names as well, through which other programs write";
        // What a save that is a file holds is read, and kept; nothing is written through it.
        std::error_code unknown;
        const bool leadsToAFile = fs::is_regular_file(path, unknown);
        bool isKept = false;
        if (isSave && leadsToAFile) {
            if (auto found = PeekAt(fs::canonical(path, unknown))) {
                _values.merge(found->first);
                for (auto& [key, held] : found->second) _unfit.emplace(key, std::move(held));
                isKept = true;
            }
        }
        const std::string aside = FreeName(path, "foreign");
        fs::rename(path, aside);
        EngineLog::Warning(fmt::format("The {} {} {}. It has been set aside as {}, and {}.",
                                       isSave         ? "save"
                                       : path == _log ? "save's log"
                                                      : "save's journal",
                                       path, why, aside,
                                       !isSave           ? "the save is read without it"
                                       : isKept          ? "its progress is saved in a new save of the game's own"
                                       : _values.empty() ? "the game starts fresh"
                                                         : "the progress of this session is saved in a new one"));
    }
}

bool SaveFile::SetLogAside() const {
    const std::string log = _file.string().append(kLogSuffix);
    std::error_code unknown;
    if (fs::file_size(log, unknown) == 0 || unknown) return false;
    try {
        Database(_file, Database::Access::PeekSettled).ReadAll();
    } catch (const DatabaseError&) {
        return false;
    }
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", log, number);
    }
    fs::rename(log, aside);
    try {
        // A file that reads well alone may still refuse to be written, and then the two are set aside together.
        Database(_file, Database::Access::Own).ReadAll();
    } catch (const DatabaseError&) {
        fs::remove(log);
        fs::rename(aside, log);
        return false;
    }
    EngineLog::Warning(
        fmt::format("The save's log {} does not fit the save, which may have been put back from a copy. "
                    "It has been set aside as {}, and the save is read without it.",
                    log, aside));
    return true;
}

bool SaveFile::Peek() {
    auto found = PeekAt(_file);
    if (!found) return false;
    _values = std::move(found->first);
    _unfit = std::move(found->second);
    return true;
}

void SaveFile::WriteChanges(Look look) {
    const bool wasWaiting = _mode == Mode::AwaitingRoom || _mode == Mode::AwaitingAccess;
    if (wasWaiting) TryAgain();
    if (_mode != Mode::Writing) return;
    if (Time::FrameCount() != _lookedAtFrame) {
        LookAtTheFiles(true);
    } else if (look != Look::Once) {
        LookAtTheFiles(look == Look::Thoroughly);
    }
    if (_mode != Mode::Writing || (_unwritten.empty() && !wasWaiting)) return;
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
    // A write that starts the log again gives it a new head, which is noted at once.
    if (_mode == Mode::Writing && _database->LogStarts() != _writtenLogStarts) {
        _writtenLogHead = _database->LogFingerprint();
        _writtenLogStarts = _database->LogStarts();
    }
}

void SaveFile::WriteUnwritten() {
    if (_unwritten.empty()) return;
    // All in one transaction, so that values written together, such as a level's pay and its move on, stay together.
    StoredValues changes;
    for (const std::string& key : _unwritten) changes.emplace(key, _values.at(key));
    _database->Write(changes);
    _unwritten.clear();
}

void SaveFile::WarnOfUnfit(std::string_view key, std::size_t wanted) const {
    if (const auto unfit = _unfit.find(key); unfit != _unfit.end()) {
        return Refuse(key, unfit->second, kWanted[wanted]);
    }
    const auto entry = _values.find(key);
    if (entry == _values.end() || entry->second.index() == wanted) return;
    Refuse(key, kWanted[entry->second.index()], kWanted[wanted]);
}

void SaveFile::Fail(std::string_view reason) {
    if (std::exchange(_isFailing, true)) return;
    Troubles::Warn(_file.string(),
                   fmt::format("Progress cannot be saved to {}: {}. The game plays on, and earlier progress is kept.",
                               _file.string(), reason));
}

void SaveFile::Recover() {
    if (std::exchange(_isFailing, false) && Troubles::End(_file.string())) {
        EngineLog::Info(fmt::format("Progress is saved again to {}.", _file.string()));
    }
}

}  // namespace Qwyn
