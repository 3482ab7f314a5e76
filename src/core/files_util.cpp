/*
 * Carries out file and folder operations on paths that are first made absolute by `QwynPathUtil`.
 * Text is written through one atomic write and read through `Read`, on which the line functions
 * build; single-file and tree copies share `CopyOver`.
 */
#include "core/files_util.h"

#include <algorithm>
#include <filesystem>

#include "platform/storage/files.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

fs::path Absolute(std::string_view path) { return QwynPathUtil::ConvertRelativeToAbsolutePath(path); }

void CopyOver(const fs::path& from, const fs::path& to) {
    // Copying a file onto itself would be an error in `copy_file`. Existence is tested first
    // because `equivalent` needs files that are there.
    if (fs::exists(to) && fs::equivalent(from, to)) return;
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

void QwynFilesUtil::DeleteFile(std::string_view path) {
    if (IsFileExists(path)) fs::remove(Absolute(path));
}

void QwynFilesUtil::Write(std::string_view path, std::string_view contents) {
    WriteFileAtomically(Absolute(path), contents);
}

void QwynFilesUtil::WriteAllLines(std::string_view path, const std::vector<std::string>& contents) {
    std::string text;
    // The last line gets its "\n" too, and `ReadAllLines` adds no empty line for it: "a" and "b"
    // are written as "a\nb\n" and read back as two lines.
    for (const std::string& line : contents) text.append(line).push_back('\n');
    Write(path, text);
}

std::string QwynFilesUtil::Read(std::string_view path) {
    std::string text = ReadWholeFile(Absolute(path)).value_or("");
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

std::vector<std::string> QwynFilesUtil::ReadAllLines(std::string_view path) {
    const std::string text = Read(path);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further line end this is the end of the text, so an unfinished last line is
        // kept as well.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        // Steps over "\r\n" as one line end: in "a\r\nb" the first line ends at 1 and the next
        // starts at 3. An empty line between two line ends is kept.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

void QwynFilesUtil::CopyFile(std::string_view srcPath, std::string_view destPath) {
    if (IsFileExists(srcPath)) CopyOver(Absolute(srcPath), Absolute(destPath));
}

void QwynFilesUtil::CreateDirectory(std::string_view path) { fs::create_directories(Absolute(path)); }

void QwynFilesUtil::CopyDirectory(std::string_view srcPath, std::string_view destPath) {
    const fs::path from = Absolute(srcPath);
    const fs::path to = Absolute(destPath);
    fs::create_directories(from.parent_path());
    fs::create_directories(to);

    // Listed first, because the destination may lie inside the source.
    const std::vector<fs::directory_entry> entries(fs::recursive_directory_iterator(from), {});
    for (const fs::directory_entry& entry : entries) {
        // The path below the source is repeated below the destination: with "/a" copied to "/d",
        // "/a/b/c.txt" goes to "/d/b/c.txt".
        const fs::path copy = to / entry.path().lexically_relative(from);
        if (entry.is_directory()) {
            // Folders are made in their own right, so that empty ones are copied too.
            fs::create_directories(copy);
        } else {
            CopyOver(entry.path(), copy);
        }
    }
}

void QwynFilesUtil::DeleteDirectory(std::string_view folderPath) {
    // `remove_all` treats a missing path as success, so that failure has to be raised here.
    if (!IsDirectoryExists(folderPath)) {
        throw fs::filesystem_error("cannot delete the folder", Absolute(folderPath),
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    }
    fs::remove_all(Absolute(folderPath));
}

std::vector<std::string> QwynFilesUtil::GetDirectories(std::string_view folderPath) {
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(Absolute(folderPath))) {
        if (entry.is_directory()) folders.push_back(entry.path().string());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::ranges::sort(folders);
    return folders;
}

}  // namespace Qwyn
