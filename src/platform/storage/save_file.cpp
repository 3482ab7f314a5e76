#include "platform/storage/save_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/runtime/troubles.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr std::string_view kLogSuffix = "-wal";
/// The log of a save that is not in WAL mode, which an open may roll back into the save.
constexpr std::string_view kJournalSuffix = "-journal";
constexpr std::string_view kCompanionSuffixes[] = {kLogSuffix, kJournalSuffix};
/// The new save of a rescue, beside the old one until it takes its place.
constexpr std::string_view kNewSuffix = ".new";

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

/// Whether nothing stands at the path. One that may not be looked at is there, for all that the game knows.
bool IsAbsent(const fs::path& file) {
    struct stat status {};
    return lstat(file.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

/// Whether a folder may not be looked into, so that what stands in it is not known: neither there nor gone.
bool IsHidden(int error) { return error != 0 && error != ENOENT && error != ENOTDIR; }

/// What a kill left of a new save is cleared away, but for the new save itself while it can be used. Anything else in
/// its place, such as a folder, is somebody else's: it is moved aside, out of the way.
void ClearDraft(int folder, const std::string& draft, bool mayKeep) {
    const std::optional<FileStamp> stamp = StampOf(folder, draft.c_str());
    if (!stamp || (mayKeep && stamp->isRegular && stamp->names == 1)) return;
    struct stat status {};
    const bool isFile = fstatat(folder, draft.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                        (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode));
    isFile ? RemoveIn(folder, draft) : RenameIn(folder, draft, FreeName(folder, draft, "leftover"));
}

/// Writes every value into a new save beside the old one, and onto the disk.
void WriteNew(int folder, const fs::path& path, const StoredValues& values) {
    const std::string draft = path.filename().string();
    for (const std::string_view suffix : {std::string_view(), kLogSuffix, kJournalSuffix}) {
        ClearDraft(folder, std::string(draft).append(suffix), suffix.empty());
    }
    const auto write = [&path, &values] {
        Database made(path, Database::Access::Own);
        made.Write(values);
        made.Checkpoint();
    };
    try {
        write();
    } catch (const DatabaseError& error) {
        // What a kill left half made, and could not be read, is made anew.
        if (error.cause != DatabaseError::Cause::Damaged && error.cause != DatabaseError::Cause::Reshaped) throw;
        RemoveIn(folder, draft);
        write();
    }
    RemoveIn(folder, std::string(draft).append(kLogSuffix));
    SyncFolder(folder);
}

/// The entries that no type of the save can hold, and what each holds.
std::string InWords(const UnfitEntries& unfit) {
    std::vector<std::string> entries;
    for (const auto& [key, held] : unfit) entries.push_back(fmt::format("{} as {}", key, held));
    return fmt::format("{}", fmt::join(entries, ", "));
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
    : _chosen(std::move(file)),
      _file(_chosen),
      _log(_file.string().append(kLogSuffix)),
      _name(_file.filename().string()),
      _logName(std::string(_name).append(kLogSuffix)) {
    Open(kWaitAtStart);
    if (_mode == Mode::Writing) return;
    if (auto found = Database::ReadCopy(_file, true)) {
        _values = std::move(found->values);
        if (!found->unfit.empty()) {
            EngineLog::Warning(fmt::format("The save {} holds what the game cannot read: {}. They count as missing.",
                                           _chosen.string(), InWords(found->unfit)));
        }
    }
    // Written later, the values of this session would replace those of a save that they did not start from.
    if (_mode == Mode::AwaitingAccess) _startedFrom = _values;
    if (_mode != Mode::AwaitingFile) _lock.reset();
}

SaveFile::~SaveFile() {
    if (_isFailing) Troubles::End(_chosen.string());
    Troubles::End(ReplacedSubject());
    Troubles::End(_chosen.string().append(" (hidden)"));
}

SaveFile& SaveFile::Current() {
    if (!current) current.emplace(Application::Info.dataFolder / "save.db");
    return *current;
}

void SaveFile::FlushCurrent() {
    if (current) current->Flush();
}

void SaveFile::CloseCurrent() {
    FlushCurrent();
    current.reset();
}

void SaveFile::Refuse(std::string_view key, std::string_view held, std::string_view wanted) const {
    Troubles::Warn(fmt::format("{}: {}", _chosen.string(), key),
                   fmt::format("The save {} holds {} as {}, which the game cannot read as {}: it counts as missing "
                               "until the game writes it anew.",
                               _chosen.string(), key, held, wanted));
}

void SaveFile::Set(std::string_view key, StoredValue value) {
    WarnOfUnfit(key, value.index());
    _values.insert_or_assign(std::string(key), std::move(value));
    _unwritten.emplace(key);
    WriteChanges(Look::Once);
}

void SaveFile::Set(const StoredValues& values) {
    for (const auto& [key, value] : values) {
        WarnOfUnfit(key, value.index());
        _values.insert_or_assign(key, value);
        _unwritten.insert(key);
    }
    // Values written together are those of a win, which must be on the disk when its screen shows.
    WriteChanges(Look::Quickly);
}

bool SaveFile::IsSaving() {
    if (_mode == Mode::Writing && Time::FrameCount() != _lookedAtFrame) LookAtTheFiles(true);
    // What goes into a folder that is removed at the end of the run is not saved, and the player is told so.
    return _mode == Mode::Writing && !_isFailing && !_isBlind && Application::Info.keepsData;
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
        // A link that the player made to the data folder, or above it, is theirs: it is followed here, and the save
        // and its companions are then opened without following any.
        std::error_code unresolved;
        const fs::path folder = fs::weakly_canonical(_chosen.parent_path(), unresolved);
        _file = (unresolved ? _chosen.parent_path() : folder) / _name;
        _log = _file.string().append(kLogSuffix);
        fs::create_directories(_file.parent_path());
        Take(wait);
        _mode = Mode::Writing;
    } catch (const DatabaseError& error) {
        Fail(error.what());
        // A file that may not be written, say, may be let be written later.
        if (error.cause != DatabaseError::Cause::Damaged) _mode = Mode::AwaitingAccess;
        if (error.cause == DatabaseError::Cause::NoRoom && _lock) _mode = Mode::AwaitingFile;
    } catch (const fs::filesystem_error& error) {
        Fail(fmt::format("the files in its folder cannot be changed ({})", error.code().message()));
        _mode = Mode::AwaitingAccess;
    }
}

void SaveFile::Take(milliseconds wait) {
    // The lock of a folder that another took the place of is no lock of this one.
    struct stat locked {};
    const std::optional<FileIdentity> folder = IdentityOf(_file.parent_path());
    if (_lock && (fstat(_lock->Descriptor(), &locked) != 0 || !folder ||
                  *folder != FileIdentity{.device = locked.st_dev, .node = locked.st_ino})) {
        _lock.reset();
    }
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
    if (const auto trouble = WhatStandsInTheWay()) return Rescue(trouble->first, trouble->second);
    try {
        Database database(_file, Database::Access::Own, wait);
        UnfitEntries unfit;
        std::vector<std::string> otherForm;
        StoredValues saved = database.ReadAll(&unfit, &otherForm);
        if (_startedFrom && !HoldsTheSameProgress(saved, *_startedFrom)) throw MovedOn();
        // What cannot be read is kept whole before anything is written over it.
        if (!unfit.empty()) {
            _database = std::move(database);
            return Rescue({}, "foreign");
        }

        // Values that a tool wrote in a form of its own are written back in the game's.
        for (const auto& [key, value] : _values) _unwritten.insert(key);
        _unwritten.insert(otherForm.begin(), otherForm.end());
        _values.merge(saved);
        if (const std::vector<std::string>& triggers = database.DroppedTriggers(); !triggers.empty()) {
            EngineLog::Warning(
                fmt::format("The save {} held {} that another program added, which could refuse or "
                            "change what the game writes: {}. {} been dropped.",
                            _chosen.string(), triggers.size() == 1 ? "a trigger" : "triggers",
                            fmt::join(triggers, ", "), triggers.size() == 1 ? "It has" : "They have"));
        }
        _database = std::move(database);
        NoteWritten();
    } catch (const DatabaseError& error) {
        if (error.cause == DatabaseError::Cause::Damaged) return Rescue({}, "damaged");
        if (error.cause != DatabaseError::Cause::Reshaped) throw;
        Rescue(fmt::format("The save {} holds its entries in a shape that a tool gave them, which the game can read "
                           "but not write into",
                           _chosen.string()),
               "foreign");
    }
}

void SaveFile::TryAgain() {
    const bool wasOurs = _mode == Mode::AwaitingFile;
    try {
        Take(kWaitLater);
        _mode = Mode::Writing;
        _startedFrom.reset();
        return;
    } catch (const DatabaseError&) {
    } catch (const fs::filesystem_error&) {
    } catch (const MovedOn&) {
        // This session goes on without saving, and leaves the later save alone.
        _mode = Mode::InMemory;
        _lock.reset();
        return;
    }
    // A folder that is still ours is kept so; another may meanwhile be taken by another copy.
    if (wasOurs && _lock) return;
    _mode = Mode::AwaitingAccess;
    _lock.reset();
}

std::optional<std::pair<std::string, std::string_view>> SaveFile::WhatStandsInTheWay() const {
    if (!_trouble.empty()) return std::pair(_trouble, std::string_view());
    for (const std::string_view suffix : {std::string_view(), kLogSuffix, kJournalSuffix}) {
        const std::string path = _file.string().append(suffix);
        const std::optional<FileStamp> stamp = StampOf(path);
        if (!stamp || (stamp->isRegular && stamp->names == 1)) continue;
        std::string_view why = "is not a regular file";
        if (fs::is_symlink(fs::symlink_status(path))) why = "is a link, not a regular file of its own";
        if (stamp->isRegular) why = "has other names as well, through which other programs write";
        const std::string_view whose = suffix.empty() ? "save" : suffix == kLogSuffix ? "save's log" : "save's journal";
        return std::pair(fmt::format("The {} {} {}", whose, path, why), std::string_view());
    }
    if (HoldsNothing(_file)) return std::pair(std::string(), "damaged");
    // A new save, or one that a rescue cut short by a kill left beside the old one, which it holds the newest of.
    if (IsAbsent(_file) || !IsAbsent(_file.string().append(kNewSuffix))) return std::pair(std::string(), "");
    return std::nullopt;
}

void SaveFile::Rescue(std::string what, std::string_view word) {
    _database.reset();  // Its files are about to leave their names.
    const bool isMidRun = !_trouble.empty();
    const auto step = [](int number) {
        if (onRescueStep) onRescueStep(number);
    };
    const int folder = _lock->Descriptor();
    bool isSaveRead = false;
    bool isLogRead = false;
    const UnfitEntries unfit = Gather(isMidRun, isSaveRead, isLogRead);
    step(1);
    const std::string draft = std::string(_name).append(kNewSuffix);
    WriteNew(folder, _file.parent_path() / draft, _values);
    step(2);

    // The old files leave their names only now: each step leaves every value in them, or in the new save.
    std::vector<std::string> told;
    if (!what.empty()) told.push_back(std::move(what));
    const auto inFolder = [this](const std::string& name) { return (_file.parent_path() / name).string(); };
    const std::optional<FileStamp> save = StampOf(folder, _name.c_str());
    // A save that reads only without its log is sound: what does not fit is the log.
    const bool isLogAtFault = isSaveRead && !isLogRead && StampOf(folder, _logName.c_str());
    if (word == "damaged" && isLogAtFault) word = {};
    if (save && save->isRegular && !isSaveRead && word.empty()) word = "damaged";
    if (!unfit.empty()) word = "foreign";
    std::string aside;
    if (save && (!save->isRegular || (save->names == 1 && !word.empty()))) {
        aside = FreeName(folder, _name, save->isRegular ? word : "foreign");
        // A second name first, so that the save's path never lacks a file.
        if (!save->isRegular || linkat(folder, _name.c_str(), folder, aside.c_str(), 0) != 0) {
            RenameIn(folder, _name, aside);
        }
        if (word == "damaged") told.push_back(fmt::format("The save {} is damaged", _chosen.string()));
        if (!unfit.empty()) {
            told.push_back(
                fmt::format("The save {} holds what the game cannot read: {}", _chosen.string(), InWords(unfit)));
        }
        told.push_back(fmt::format("It has been set aside as {}", inFolder(aside)));
    } else if (save && save->names > 1) {
        told.push_back("The save is left to its other names");
    }
    step(3);
    for (const std::string_view suffix : kCompanionSuffixes) {
        const std::string name = std::string(_name).append(suffix);
        const std::optional<FileStamp> companion = StampOf(folder, name.c_str());
        if (!companion) continue;
        const std::string_view whose = suffix == kLogSuffix ? "log" : "journal";
        // A log that was read, or that only this session wrote, holds nothing that the new save lacks. One that
        // another program put in place, or that fits no save, is kept.
        const bool isOthers = isMidRun && _watch.Log() && companion->identity != _watch.Log()->identity;
        const bool isUnread = !isMidRun && suffix == kLogSuffix && !isLogRead;
        if (companion->isRegular && companion->size == 0) {
            RemoveIn(folder, name);
        } else if (companion->isRegular && companion->names > 1) {
            told.push_back(fmt::format("Its {} is left to its other names", whose));
            RemoveIn(folder, name);
        } else if (companion->isRegular && !isMidRun && !aside.empty()) {
            RenameIn(folder, name, std::string(aside).append(suffix));  // With the save that it belongs to.
        } else if (!companion->isRegular || isOthers || isUnread) {
            const bool isDamaged = companion->isRegular && isUnread;
            const std::string kept = FreeName(folder, name, isDamaged ? "damaged" : "foreign");
            RenameIn(folder, name, kept);
            told.push_back(fmt::format("{} has been set aside as {}",
                                       isDamaged ? fmt::format("The save's log {}, which does not fit the save, which "
                                                               "may have been put back from a copy,",
                                                               inFolder(name))
                                                 : fmt::format("What stood in the place of its {}", whose),
                                       inFolder(kept)));
        } else {
            RemoveIn(folder, name);
        }
    }
    step(4);
    RenameIn(folder, draft, _name);
    SyncFolder(folder);
    step(5);

    if (!told.empty()) {
        told.emplace_back(_values.empty() ? "The game starts fresh"
                          : isMidRun      ? "It is made again from the progress of this session"
                                          : "Its progress goes on in a new save of the game's own");
        const std::string message = fmt::format("{}.", fmt::join(told, ". "));
        isMidRun ? Troubles::Warn(ReplacedSubject(), message) : EngineLog::Warning(message);
    }
    _trouble.clear();
    _database.emplace(_file, Database::Access::Own);
    _unwritten.clear();
    NoteWritten();
    Recover();
}

UnfitEntries SaveFile::Gather(bool isMidRun, bool& isSaveRead, bool& isLogRead) {
    // A new save that a kill left is newer than the old file, and read first.
    if (auto found = Database::ReadCopy(_file.string().append(kNewSuffix), true)) _values.merge(found->values);
    // What a link to a regular file leads to is the player's own: it is read, and never written.
    std::error_code unknown;
    const bool isLink = fs::is_symlink(fs::symlink_status(_file, unknown));
    const fs::path save = isLink ? fs::canonical(_file, unknown) : _file;
    if (unknown || !fs::is_regular_file(fs::status(save, unknown))) return {};
    auto found = Database::ReadCopy(save, !isMidRun);
    if (!found) return {};
    isSaveRead = !isLink;
    isLogRead = found->isLogRead;
    if (_startedFrom && !HoldsTheSameProgress(found->values, *_startedFrom)) throw MovedOn();
    _values.merge(found->values);
    return std::move(found->unfit);
}

std::string SaveFile::ReplacedSubject() const { return _chosen.string().append(" (replaced)"); }

void SaveFile::LookAtTheFiles(bool isThorough) {
    if (isThorough) _lookedAtFrame = Time::FrameCount();
    const std::optional<std::string_view> change = WhatChanged(isThorough);
    if (!change) return;
    _database.reset();
    _trouble = fmt::format("The save {} {} while the game ran", _chosen.string(), *change);
    Open(kWaitLater);
    // While the folder is still ours, the next change tries again. Without it, what stands there then is what a later
    // try must find to write over it.
    if (_mode == Mode::AwaitingAccess && _lock) _mode = Mode::AwaitingFile;
    if (_mode != Mode::AwaitingAccess) return;
    if (auto found = Database::ReadCopy(_file, false)) {
        _startedFrom = std::move(found->values);
    } else if (IsAbsent(_file)) {
        _startedFrom.emplace();
    }
}

std::optional<std::string_view> SaveFile::WhatChanged(bool isThorough) {
    // A path of many folders takes longer to look at than a name in the open folder; it also finds a folder put in its
    // place, and follows the player's links to see where they lead now.
    const int folder = _lock->Descriptor();
    errno = 0;
    const std::optional<FileStamp> stamp = isThorough ? StampOf(_chosen) : StampOf(folder, _name.c_str());
    int hidden = stamp ? 0 : errno;
    const std::optional<FileStamp> log =
        isThorough ? StampOf(_chosen.string().append(kLogSuffix)) : StampOf(folder, _logName.c_str());
    if (!log && !IsHidden(hidden)) hidden = errno;
    // A folder that may not be looked into hides what happens in it, and no longer tells that the file is ours. Writes
    // go on into the file open, and the notice shows until the files can be looked at again.
    const auto hiddenSubject = [this] { return _chosen.string().append(" (hidden)"); };
    if (IsHidden(hidden)) {
        _isBlind = true;
        Troubles::Warn(hiddenSubject(), fmt::format("Progress may not be saved to {}: the game may not look at it in "
                                                    "its folder ({}). The game plays on, and saves again once it may.",
                                                    _chosen.string(), std::generic_category().message(hidden)));
        return std::nullopt;
    }
    if (isThorough && std::exchange(_isBlind, false) && Troubles::End(hiddenSubject())) {
        EngineLog::Info(fmt::format("Progress is saved again to {}.", _chosen.string()));
    }
    return _watch.WhatChanged(*_database, stamp, log, isThorough);
}

void SaveFile::NoteWritten() { _watch.Note(*_database, _file, _log); }

void SaveFile::WriteChanges(Look look) {
    const bool wasWaiting = _mode == Mode::AwaitingFile || _mode == Mode::AwaitingAccess;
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
    if (_mode == Mode::Writing) _watch.NoteWrite(*_database);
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
    const auto entry = _values.find(key);
    if (entry == _values.end() || entry->second.index() == wanted) return;
    Refuse(key, kWanted[entry->second.index()], kWanted[wanted]);
}

void SaveFile::Fail(std::string_view reason) {
    if (std::exchange(_isFailing, true)) return;
    Troubles::Warn(_chosen.string(),
                   fmt::format("Progress cannot be saved to {}: {}. The game plays on, and earlier progress is kept.",
                               _chosen.string(), reason));
}

void SaveFile::Recover() {
    if (std::exchange(_isFailing, false) && Troubles::End(_chosen.string())) {
        EngineLog::Info(fmt::format("Progress is saved again to {}.", _chosen.string()));
    }
}

}  // namespace Qwyn
