#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/storage/database.h"
#include "platform/storage/files.h"

namespace Qwyn {

/// A save and its log as this session last left them, to tell when another program writes to either or puts another in
/// its place. Only this session's checkpoints change the file itself, and only its writes the log.
class SaveWatch {
public:
    /// Takes note of the file and its log as the session leaves them.
    void Note(const Database& database, const std::filesystem::path& file, const std::filesystem::path& log);
    /// A write that starts the log again gives it a new head, which is noted at once.
    void NoteWrite(const Database& database);
    /// What another program did since, in words, given the files as they stand; none when nothing. A thorough look
    /// also reads what they hold.
    std::optional<std::string_view> WhatChanged(const Database& database, const std::optional<FileStamp>& file,
                                                const std::optional<FileStamp>& log, bool isThorough);
    /// The log as the session left it; none before it was first noted.
    const std::optional<FileStamp>& Log() const { return _log; }

private:
    std::optional<FileStamp> _file;
    std::optional<std::size_t> _fingerprint;  ///< Of what the file held then.
    std::int64_t _checkpoints = 0;            ///< The database's count of checkpoints then.
    std::optional<FileStamp> _log;
    std::optional<std::size_t> _logHead;  ///< Of what the head of the log held then.
    std::int64_t _logStarts = 0;          ///< The database's count of starts of its log then.
};

}  // namespace Qwyn
