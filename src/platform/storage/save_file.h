#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/database.h"
#include "platform/storage/files.h"
#include "platform/storage/save_watch.h"

namespace Qwyn {

/// The keys of the player's progress begin so; the rest of a save are preferences.
inline constexpr std::string_view kProgressKeys = "progress/";

/// The values of one save: all in memory, and each change written through to the file. A change that cannot be written
/// is tried again with the next one, and at each flush; so is a file that could not be opened for want of room, which
/// then gets every value in memory, and a file that another copy of the game or another program held, which gets them
/// only if it still holds what it held at the start. Only one process at a time writes the save of a folder, and while
/// it has the file open no other program reads or writes it. The file and its log are looked at once a frame and before
/// values written together, such as a win's: a file that another program removed, replaced, cut or wrote over is made
/// again. It never fails and never destroys a file that holds what the new save lacks; trouble is one warning in the
/// log, and one note when writing works again.
class SaveFile {
public:
    /// How the changes of this session reach the file.
    enum class Mode : std::int32_t {
        Writing,         ///< The file is open and ours: each change is written through.
        AwaitingFile,    ///< The folder is ours, but the file could not be opened or made, for want of room, say.
        AwaitingAccess,  ///< Another copy of the game or another program held the file, or it could not be opened.
        InMemory,        ///< The file cannot be used this session, or has moved on since it was read.
    };

    explicit SaveFile(std::filesystem::path file);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    /// A trouble ends with its session: the next one tells of its own.
    ~SaveFile();

    /// The save in the data folder, opened on first use.
    static SaveFile& Current();
    /// Flushes the current save, if it has been used.
    static void FlushCurrent();
    static void CloseCurrent();

    /// Called at each step of a rescue with its number, from 1: a test may end the process there, as a kill would.
    static inline void (*onRescueStep)(int step) = nullptr;

    /// None when the key is missing or holds another type. A key of another type than `T` warns once, naming the key
    /// and the file.
    template <class T>
    const T* Find(std::string_view key) const {
        const auto entry = _values.find(key);
        const T* value = entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
        if (!value) WarnOfUnfit(key, StoredValue(std::in_place_type<T>).index());
        return value;
    }
    /// Warns once that the key holds a value that its reader cannot use, which `held` describes.
    void Refuse(std::string_view key, std::string_view held, std::string_view wanted) const;

    void Set(std::string_view key, StoredValue value);
    /// Sets them together: a kill never leaves some of them written and others not.
    void Set(const StoredValues& values);
    /// Makes all changes safe from a loss of power too. This waits for the disk.
    void Flush();

    /// True while every change so far has been written to the file at the save's path. Looks at the file and its log
    /// once a frame, and makes the save again when another program has changed either.
    bool IsSaving();

private:
    /// Takes the file, or else sets the mode that says what stands in the way, with one warning.
    void Open(std::chrono::milliseconds wait);
    /// Takes the folder's lock and opens the file. After a failure the caller decides whether to keep the lock.
    void Take(std::chrono::milliseconds wait);
    /// Opens the file and reads it, or rescues it. Values already in memory are newer than the file's, and are all
    /// written next.
    void Own(std::chrono::milliseconds wait);
    void TryAgain();
    /// How the files are looked at before a write.
    enum class Look : std::int8_t {
        Once,        ///< Thoroughly, once a frame.
        Quickly,     ///< Also before this write, without reading any of their bytes.
        Thoroughly,  ///< Also before this write.
    };

    /// Looks at the file and its log, and makes the save again when another program has changed either.
    void LookAtTheFiles(bool isThorough);
    /// What another program did to the file at the save's path or to its log since this session left them, in words;
    /// none when nothing, or when they cannot be looked at.
    std::optional<std::string_view> WhatChanged(bool isThorough);
    /// What keeps the file at the save's path or beside it from being opened as it stands, in words, with the word
    /// that a file kept aside is named with; none when nothing.
    std::optional<std::pair<std::string, std::string_view>> WhatStandsInTheWay() const;
    /// The one way out of every trouble with the files: a whole new save is written from the values in memory, and
    /// from what the old files hold besides, beside them; then it takes their place. Only then do they leave their
    /// names: kept aside as `NAME.WORD-N` where they may hold what the player would miss (when `word` is given, or
    /// for what is no file of its own), and left to their other names where they have any. `what` says what happened,
    /// or is empty for a new save. A kill at any step leaves every value in the old files or the new one, which the
    /// next start reads.
    void Rescue(std::string what, std::string_view word);
    /// Reads the old files, and a new save that a kill left, into the values that this session lacks. Mid-run, the
    /// log of the file at the save's path is not read: what the session wrote is in memory, and another's does not fit.
    /// Gives the entries that the file holds and the game cannot read.
    UnfitEntries Gather(bool isMidRun, bool& isSaveRead, bool& isLogRead);
    /// Takes note of the file and its log as this session leaves them.
    void NoteWritten();
    /// What tells the trouble of a replaced file apart from that of one that refuses a write.
    std::string ReplacedSubject() const;
    void WriteChanges(Look look);
    void WriteUnwritten();
    void WarnOfUnfit(std::string_view key, std::size_t wanted) const;
    void Fail(std::string_view reason);
    void Recover();

    std::filesystem::path _chosen;  ///< The save's path as given, which may lead through the player's links.
    std::filesystem::path _file;    ///< The same, through no link, as of the last open.
    std::string _log;               ///< The path of the file's write-ahead log.
    std::string _name;              ///< Of the file, in its folder.
    std::string _logName;           ///< Of the log, in the same folder.
    Mode _mode = Mode::InMemory;
    std::optional<FolderLock> _lock;    ///< Held while writing and while awaiting room, so that no other copy opens it.
    std::optional<Database> _database;  ///< Open while writing.
    SaveWatch _watch;                   ///< Of the file and its log as this session last left them.
    std::int64_t _lookedAtFrame = -1;   ///< When the files were last looked at thoroughly.
    /// What another program did to the files while the game ran, in words, until the rescue that it calls for.
    std::string _trouble;
    /// While awaiting the holder: what the file held at the start, which it must still hold to be written.
    std::optional<StoredValues> _startedFrom;
    StoredValues _values;
    std::set<std::string> _unwritten;  ///< Keys that are tried again with the next change, in case the disk was full.
    bool _isFailing = false;           ///< The last change did not reach the file.
    bool _isBlind = false;             ///< The files could not be looked at: a change of theirs may go unseen.
};

}  // namespace Qwyn
