#include "platform/services/journal.h"

#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/troubles.h"
#include "platform/storage/files.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using Line = nlohmann::ordered_json;

/// The journals share their folder and their disk, so they share one trouble: a full disk warns once, not once a
/// journal. It is over once the journal that told of it works again.
constexpr std::string_view kFolderName = "analytics";
fs::path Folder() { return Application::Info.dataFolder / kFolderName; }
fs::path troubled;

void Warn(const fs::path& file, std::string_view reason) {
    if (!Troubles::Begin(Folder().string())) return;
    troubled = file;
    EngineLog::Warning(fmt::format("The analytics journal {} cannot be written: {}", file.string(), reason));
}

void Recover(const fs::path& file) {
    if (file == troubled) Troubles::End(Folder().string());
}

/// How often a copy that waits for a journal tries again.
constexpr auto kLockPoll = std::chrono::microseconds(100);
/// A journal that another copy moves aside while this one waits for it is opened again, as often as this for a line.
constexpr int kOpenings = 4;

/// Until the file is closed. False when another process held it all the while.
bool Lock(const Descriptor& file, std::chrono::milliseconds wait) {
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) throw std::system_error(errno, std::generic_category());
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(kLockPoll);
    }
    return true;
}

/// Whether the journal's name still leads to the open file, which another copy may have moved aside, or a program
/// removed.
bool IsNamed(const OwnFolder& folder, const std::string& name, const struct stat& status) {
    const std::optional<FileStamp> named = StampOf(folder.Path() / name);
    return named && named->identity == FileIdentity{.device = status.st_dev, .node = status.st_ino};
}

Line ToJson(const SdkValue& value) {
    const auto convert = []<class Stored>(const Stored& stored) -> Line {
        if constexpr (std::same_as<Stored, std::monostate>) {
            return nullptr;
        } else if constexpr (std::same_as<Stored, float>) {
            // Through its shortest text, or 0.1 would be written as 0.10000000149011612.
            const std::string text = fmt::to_string(stored);
            double number = 0;
            std::from_chars(text.data(), text.data() + text.size(), number);
            return number;
        } else {
            return stored;
        }
    };
    return std::visit(convert, value);
}

Line ToJson(const std::optional<SdkFields>& fields) {
    if (!fields) return nullptr;
    Line record = Line::object();
    for (const auto& [name, value] : *fields) record[name] = ToJson(value);
    return record;
}

}  // namespace

bool Journal::Record(std::string_view call, const Arguments& arguments) const {
    if (!_isStarted) return false;
    Line line{{"call", call}};
    for (const auto& [name, value] : arguments) {
        line[std::string(name)] = std::visit([](const auto& held) { return ToJson(held); }, value);
    }

    try {
        Append(line.dump(-1, ' ', false, Line::error_handler_t::replace) + '\n');
        Recover(File(".jsonl"));
        return true;
    } catch (const std::system_error& error) {
        Warn(File(".jsonl"), error.code().message());
    } catch (const std::runtime_error& refusal) {
        Warn(File(".jsonl"), refusal.what());
    }
    return false;
}

// The file is opened for each line: events are rare, and a second copy of the game may have moved it aside meanwhile.
// Copies of the game write a journal, and move a full one aside, only while they hold its lock and its name still leads
// to the file that they hold. So a line that fails is cut back without another copy's, and no copy moves the journal
// that another has just begun over the older one.
void Journal::Append(const std::string& line) const {
    const OwnFolder folder(Application::Info.dataFolder, kFolderName);
    const std::string name = _name + ".jsonl";
    for (int opening = 0; opening < kOpenings; ++opening) {
        const Descriptor file = folder.OpenToAppend(name);
        // After a wait in vain, the next lines do not wait until the journal is let go.
        _isLockedOut = !Lock(file, _isLockedOut ? std::chrono::milliseconds(0) : kLockWait);
        if (_isLockedOut) throw std::runtime_error("another process holds it locked");
        struct stat status {};
        if (fstat(file.Get(), &status) != 0) throw std::system_error(errno, std::generic_category());
        if (!IsNamed(folder, name, status)) continue;
        const auto size = static_cast<std::uintmax_t>(status.st_size);
        if (size > 0 && size + line.size() > kMaxBytes) {
            folder.Replace(name, _name + ".1.jsonl");
            continue;
        }

        if (WriteAll(file, line)) return;
        const std::error_code cause(errno, std::generic_category());
        // Half a line would spoil the next one. No other copy has written since the size was read.
        [[maybe_unused]] const int isCut = ftruncate(file.Get(), status.st_size);
        throw std::system_error(cause);
    }
    throw std::runtime_error("other programs keep moving it away");
}

fs::path Journal::File(std::string_view extension) const { return Folder() / fmt::format("{}{}", _name, extension); }

}  // namespace Qwyn
