/*
 * Reads a script from a file or standard input and turns each line into a command. `Next` hands
 * out queued commands and reads more only when the queue is empty; `ReadSome` cuts the bytes into
 * lines, and `EndLine` parses each one. The helpers report bad input as `std::invalid_argument`,
 * to which `EndLine` adds the place and which it rethrows as a `ScriptError`.
 */
#include "platform/host/script.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ranges>
#include <utility>

#include "platform/runtime/enum_names.h"
#include "platform/runtime/text.h"

namespace Qwyn {
namespace {

using Word = ScriptCommand::Word;

constexpr std::size_t kLongestLine = 4096;
constexpr std::size_t kReadAhead = 65'536;
constexpr std::int32_t kLongestWait = 1'000'000;
constexpr double kMostHours = 1'000'000;
/// A drag may leave the window, but not by more screens than this.
constexpr float kFarthestPoint = 100;

[[noreturn]] void Expected(std::string_view what, std::string_view found) {
    throw std::invalid_argument(fmt::format("expected {}, found \"{}\"", what, found));
}

/// The first word, and what follows it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    // Without a blank the search gives `npos`, which the minimum turns into the whole text. "wait
    // 30" splits into "wait" and "30", and "up" into "up" and nothing.
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    return {text.substr(0, end), Trimmed(text.substr(end))};
}

template <class Number>
Number ReadNumber(std::string_view text, std::string_view what, Number min, Number max) {
    const auto number = ParseNumber<Number>(text);
    // Written as a negated "inside the range" because NaN fails every comparison: it is refused
    // here, but would slip through a test for "outside".
    if (!number || !(*number >= min && *number <= max)) Expected(fmt::format("{} from {} to {}", what, min, max), text);
    return *number;
}

template <class Enum>
Enum ReadMember(std::string_view text, std::string_view what) {
    if (const auto member = EnumFromName<Enum>(text)) return *member;
    const auto names = kEnumMembers<Enum> | std::views::transform(&EnumMember::name);
    Expected(fmt::format("{} ({})", what, fmt::join(names, ", ")), text);
}

Vec2 ReadPoint(std::string_view text) {
    // All that follows X is read as Y.
    const auto [x, y] = SplitWord(text);
    return {ReadNumber(x, "X as a fraction of the screen", -kFarthestPoint, kFarthestPoint),
            ReadNumber(y, "Y as a fraction of the screen", -kFarthestPoint, kFarthestPoint)};
}

ScriptCommand ReadCommand(std::string_view line, std::string place) {
    const auto [word, rest] = SplitWord(line);
    ScriptCommand command{.word = ReadMember<Word>(word, "a command"), .place = std::move(place)};
    switch (command.word) {
        case Word::wait: command.frames = ReadNumber(rest, "a number of frames", 0, kLongestWait); break;
        case Word::clock: command.hours = ReadNumber(rest, "hours", -kMostHours, kMostHours); break;
        case Word::key: command.key = ReadMember<Key>(rest, "a key"); break;
        case Word::down:
        case Word::move: command.point = ReadPoint(rest); break;
        case Word::until:
        case Word::tap:
        case Word::text:
        case Word::shot:
            if (rest.empty()) Expected(fmt::format("a name after \"{}\"", word), rest);
            // The whole rest of the line is the name, so it may contain spaces: "tap New Game"
            // names "New Game".
            command.name = rest;
            break;
        case Word::up:
        case Word::pause:
        case Word::resume:
        case Word::tree:
            if (!rest.empty()) Expected(fmt::format("nothing after \"{}\"", word), rest);
            break;
    }
    return command;
}

}  // namespace

// Standard input is duplicated, so the destructor closes this script's own descriptor and leaves
// the process's open.
Script::Script(const std::string& file)
    : _name(file == "-" ? "standard input" : file),
      _descriptor(file == "-" ? dup(STDIN_FILENO) : open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (_descriptor < 0) throw ScriptError(fmt::format("{}: {}", _name, std::strerror(errno)));
}

Script::~Script() { close(_descriptor); }

std::optional<ScriptCommand> Script::Next(int patienceMs) {
    if (_commands.empty() && !_isAllRead) ReadSome(patienceMs);
    // None does not mean the end: input may not have come within the patience, or what came
    // completed no command.
    if (_commands.empty()) return std::nullopt;
    ScriptCommand command = std::move(_commands.front());
    _commands.pop_front();
    return command;
}

void Script::ReadSome(int patienceMs) {
    pollfd input{_descriptor, POLLIN, 0};
    // A timeout and a failed or interrupted wait are treated alike: nothing is read this time, and
    // the next call tries again.
    if (poll(&input, 1, patienceMs) <= 0) return;

    char bytes[kReadAhead];
    const ssize_t count = read(_descriptor, bytes, sizeof(bytes));
    if (count < 0) throw ScriptError(fmt::format("{}: {}", _name, std::strerror(errno)));
    _isAllRead = count == 0;
    // The last line may lack a line break, so the end of the input ends it as well.
    if (_isAllRead) return EndLine();

    for (const char byte : std::string_view(bytes, count)) {
        // A line ends with "\n", "\r" or "\r\n". In the pair, the return ends the line and the
        // newline after it is skipped, so the line number rises once. The flag is a member because
        // the two bytes can arrive in separate reads.
        if (byte == '\r' || (byte == '\n' && !_isAfterReturn)) {
            EndLine();
        } else if (byte != '\n') {
            _line.push_back(byte);
        }
        _isAfterReturn = byte == '\r';
        // Checked byte by byte, so input without line breaks cannot make the buffer grow without
        // limit.
        if (_line.size() > kLongestLine) throw ScriptError(Place() + ": the line is too long");
    }
}

void Script::EndLine() {
    // Everything from the first "#" on is a comment, so a name cannot contain that character.
    const std::string_view line = Trimmed(std::string_view(_line).substr(0, _line.find('#')));
    try {
        if (!line.empty()) _commands.push_back(ReadCommand(line, Place()));
    } catch (const std::invalid_argument& error) {
        throw ScriptError(fmt::format("{}: {}", Place(), error.what()));
    }
    // Only now may the buffer be emptied, since `line` is a view into it. The number goes up for
    // blank and comment lines too, which keeps the reported places true to the file.
    _line.clear();
    ++_lineNumber;
}

std::string Script::Place() const { return fmt::format("{}:{}", _name, _lineNumber); }

}  // namespace Qwyn
