#include "platform/storage/save_watch.h"

#include <algorithm>

namespace Qwyn {

void SaveWatch::Note(const Database& database, const std::filesystem::path& file, const std::filesystem::path& log) {
    _file = StampOf(file);
    _fingerprint = database.FileFingerprint();
    _checkpoints = database.Checkpoints();
    _log = StampOf(log);
    _logHead = database.LogFingerprint();
    _logStarts = database.LogStarts();
}

void SaveWatch::NoteWrite(const Database& database) {
    if (database.LogStarts() == _logStarts) return;
    _logHead = database.LogFingerprint();
    _logStarts = database.LogStarts();
}

std::optional<std::string_view> SaveWatch::WhatChanged(const Database& database, const std::optional<FileStamp>& file,
                                                       const std::optional<FileStamp>& log, bool isThorough) {
    const bool isCheckpointed = database.Checkpoints() != _checkpoints;
    if (file != _file) {
        if (!file) return "was removed";
        if (!_file || file->identity != _file->identity || !file->isRegular) return "was replaced";
        if (file->names > 1) return "was given another name, which other programs write through,";
        if (!isCheckpointed && file->size != _file->size) return "was written over";
    }
    if (log != _log) {
        if (!log) return "lost its log, which another program removed,";
        if (!_log || log->identity != _log->identity || !log->isRegular) return "had its log replaced";
        if (log->names > 1) return "had its log given another name, which other programs write through,";
        // Each write makes the log longer, or writes it again from its head after a checkpoint; only a checkpoint of
        // this session cuts it.
        const std::uintmax_t end = database.LogEnd();
        if (log->size < end || (log->size < _log->size && !isCheckpointed)) return "had its log cut";
        if (log->size > std::max(end, _log->size)) return "had its log written to by another program";
    }
    if (isThorough) {
        // A new mode, owner or time leaves what the file holds as it was. One that keeps it from being read gives no
        // sign of another program's writing, and the file open is still ours to write.
        const bool isFileRead = file != _file;
        const std::optional<std::size_t> fingerprint = isFileRead ? database.FileFingerprint() : _fingerprint;
        if (isFileRead && !isCheckpointed && fingerprint && fingerprint != _fingerprint) return "was written over";
        _fingerprint = fingerprint;
        // Within one start the log only grows from its head: a log of the right size and head holds what it held.
        const std::optional<std::size_t> head = database.LogFingerprint();
        if (log && head && head != _logHead) return "had its log written over";
    }
    _log = log;
    // What the file holds is left to the next thorough look.
    if (!isThorough) return std::nullopt;
    _file = file;
    _checkpoints = database.Checkpoints();
    return std::nullopt;
}

}  // namespace Qwyn
