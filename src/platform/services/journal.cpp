#include "platform/services/journal.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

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

// The file is opened for each line: events are rare, and a second copy of the game may have set it aside meanwhile.
void Journal::Append(const std::string& line) const {
    const OwnFolder folder(Application::Info.dataFolder, kFolderName);
    const std::string name = _name + ".jsonl";
    Descriptor file = folder.OpenToAppend(name);
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) throw std::system_error(errno, std::generic_category());
    auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > 0 && size + line.size() > kMaxBytes) {
        folder.Replace(name, _name + ".1.jsonl");
        file = folder.OpenToAppend(name);
        size = 0;
    }

    if (WriteAll(file, line)) return;
    const std::error_code cause(errno, std::generic_category());
    // Half a line would spoil the next one.
    [[maybe_unused]] const int isCut = ftruncate(file.Get(), static_cast<off_t>(size));
    throw std::system_error(cause);
}

fs::path Journal::File(std::string_view extension) const { return Folder() / fmt::format("{}{}", _name, extension); }

}  // namespace Qwyn
