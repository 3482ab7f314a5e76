#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/process.h"
#include "support/scratch_folder.h"

namespace Qwyn {

/// What one start of the real executable left behind.
struct GameResult : ProcessResult {
    /// What each `text NAME` of the script printed, in order.
    std::vector<std::string> Texts(std::string_view name) const;
    /// The last of them; throws, with the log, when there is none.
    std::string Text(std::string_view name) const;
    /// The lines of the log that are errors or exceptions.
    std::vector<std::string> Errors() const;
};

/// Starts the real executable, as often as a test likes, on one scratch data folder. Seed 1 unless the options say
/// otherwise.
///
///     GameRun game;
///     const GameResult run = game.Play("until Lobby\ntext LevelLabel", {"--platform", "android"});
///     EXPECT_EQ(run.status, 0) << run.log;
class GameRun {
public:
    using Options = std::vector<std::string>;

    /// Runs the script headless, to its end.
    GameResult Play(std::string_view script, const Options& options = {}) const;
    /// Runs the script in a real window on `display`, to its end.
    GameResult PlayInWindow(const VirtualDisplay& display, std::string_view script, const Options& options = {}) const;

    /// Starts the game and leaves it running, in a window when there is a display. With `--script -` it takes commands
    /// from `Process::Send` as they come; in a window it plays on while it waits for them.
    Process Start(const Options& options, const VirtualDisplay* display = nullptr) const;

    std::filesystem::path DataFolder() const { return _scratch.Path() / "data"; }
    /// The game's working folder, where `shot FILE` lands.
    const std::filesystem::path& WorkingFolder() const { return _scratch.Path(); }
    /// The assets that later starts use: a copy of the shipped ones, made by the first call, for the test to change.
    std::filesystem::path OwnAssets();
    /// Sets a variable, as "NAME=value", in the environment of later starts.
    void SetVariable(std::string variable) { _variables.push_back(std::move(variable)); }

private:
    ScratchFolder _scratch;
    std::optional<std::filesystem::path> _ownAssets;
    std::vector<std::string> _variables;
};

}  // namespace Qwyn
