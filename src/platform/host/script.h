#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/input/reports.h"

namespace Qwyn {

/// A script cannot be read, or one of its lines is wrong or has failed. The message names the file and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One line of a script. Only the members that its word takes are set.
struct ScriptCommand {
    /// Spelt as in a script.
    enum class Word : std::int32_t { wait, until, tap, down, move, up, key, pause, resume, clock, text, tree, shot };

    Word word = Word::wait;
    std::string place;  ///< "file:line"
    std::string name;   ///< Of an object, or of a picture's file.
    std::int32_t frames = 0;
    double hours = 0;
    Vec2 point;  ///< In fractions of the screen.
    Key key = Key::A;
};

/// The commands of a file, or of standard input as they arrive. Every line is checked as soon as it has been read, so
/// a mistake near the end of a file shows before the first command runs.
class Script {
public:
    /// "-" is standard input.
    explicit Script(const std::string& file);
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    ~Script();

    /// None when no whole line has arrived within that time, or when the script has ended.
    std::optional<ScriptCommand> Next(int patienceMs);
    bool HasEnded() const { return _isAllRead && _commands.empty(); }

private:
    void ReadSome(int patienceMs);
    void EndLine();
    std::string Place() const;

    std::string _name;
    int _descriptor;
    bool _isAllRead = false;
    std::string _line;
    std::int64_t _lineNumber = 1;
    bool _isAfterReturn = false;  ///< A line feed that follows a carriage return ends no further line.
    std::deque<ScriptCommand> _commands;
};

}  // namespace Qwyn
