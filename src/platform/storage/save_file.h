#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/database.h"
#include "platform/storage/files.h"

namespace Qwyn {

/// The keys of the player's progress begin so; the rest of a save are preferences.
inline constexpr std::string_view kProgressKeys = "progress/";

/// The values of one save: all in memory, and each change written through to the file. A change that cannot be written
/// is tried again with the next one, and at each flush; so is a file that could not be opened for want of room, which
/// then gets every value in memory, and a file that another copy of the game or another program held, which gets them
/// only if it still holds what it held at the start. Only one process at a time writes the save of a folder, and while
/// it has the file open no other program reads or writes it. The file and its log are looked at once a frame and before
/// values written together, such as a win's: a file that another program removed, replaced, cut or wrote over is made
/// again. It never fails and never destroys a file; trouble is one warning in the log, and one note when writing works
/// again.
class SaveFile {
public:
    /// How the changes of this session reach the file.
    enum class Mode : std::int32_t {
        Writing,         ///< The file is open and ours: each change is written through.
        AwaitingRoom,    ///< The folder is ours, but the disk had no room to open the file.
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

    /// None when the key is missing or holds another type. A key that holds what no type of the save can be, or
    /// another type than `T`, warns once, naming the key and the file.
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
    /// Opens the file and reads it. Values already in memory are newer than the file's, and are all written next.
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
    /// The file at the save's path is no longer as this session left it, as `change` says: it is made again from what
    /// this session holds, and from what the file holds besides.
    void MakeAgain(std::string_view change);
    /// What another program did to the file at the save's path or to its log since this session left them, in words;
    /// none when nothing.
    std::optional<std::string_view> WhatChanged(bool isThorough);
    /// Takes note of the file and its log as this session leaves them.
    void NoteWritten();
    /// What tells the trouble of a replaced file apart from that of one that refuses a write.
    std::string ReplacedSubject() const;
    /// Makes an empty save in one step, so that a kill meanwhile leaves none.
    void MakeNew() const;
    void SetAside() const;
    /// What stands at the save's path or at its log's and is not a regular file of its own, such as a link, a pipe or
    /// a device, is set aside with one warning. The progress of a save that has other names is read first, and kept.
    void SetForeignAside();
    /// A log that another file left, laid over this one, damages it: it is set aside when the file alone is sound.
    /// False when there is no such log.
    bool SetLogAside() const;
    /// False when nothing could be read.
    bool Peek();
    void WriteChanges(Look look);
    void WriteUnwritten();
    void WarnOfUnfit(std::string_view key, std::size_t wanted) const;
    void Fail(std::string_view reason);
    void Recover();

    std::filesystem::path _file;
    std::string _log;      ///< The path of the file's write-ahead log.
    std::string _name;     ///< Of the file, in its folder.
    std::string _logName;  ///< Of the log, in the same folder.
    Mode _mode = Mode::InMemory;
    std::optional<FolderLock> _lock;    ///< Held while writing and while awaiting room, so that no other copy opens it.
    std::optional<Database> _database;  ///< Open while writing.
    /// The file as this session last left it, to tell when another program writes to it or puts another in its place.
    std::optional<FileStamp> _written;
    std::optional<std::size_t> _writtenFingerprint;  ///< Of what the file held then.
    std::int64_t _writtenCheckpoints = 0;            ///< The database's count of checkpoints then.
    std::optional<FileStamp> _writtenLog;            ///< The file's write-ahead log, which only this session writes.
    std::optional<std::size_t> _writtenLogHead;      ///< Of what the head of the log held then.
    std::int64_t _writtenLogStarts = 0;              ///< The database's count of starts of its log then.
    std::int64_t _lookedAtFrame = -1;                ///< When the files were last looked at thoroughly.
    /// While awaiting the holder: what the file held at the start, which it must still hold to be written.
    std::optional<StoredValues> _startedFrom;
    StoredValues _values;
    UnfitEntries _unfit;               ///< As the file held them; each warns once when it is read or written over.
    std::set<std::string> _unwritten;  ///< Keys that are tried again with the next change, in case the disk was full.
    bool _isFailing = false;           ///< The last change did not reach the file.
};

}  // namespace Qwyn
