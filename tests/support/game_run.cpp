/*
 * Builds the command line and environment for the real executable, runs it on a scratch folder and
 * picks lines out of what it printed. Play and PlayInWindow write the script to the working
 * folder, go through Start and wait for the end. GameResult then reads texts from the output and
 * errors from the log, both by the prefix of a line.
 */
#include "support/game_run.h"

#include <sstream>
#include <stdexcept>

#include "support/paths.h"

namespace Qwyn {
namespace {

/// What follows the prefix, in each line that starts with it.
std::vector<std::string> LinesAfter(const std::string& prefix, const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // With the prefix "Level=", the line "Level=lvl 12" yields "lvl 12".
        if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
    }
    return found;
}

GameRun::Options Joined(GameRun::Options first, const GameRun::Options& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

std::vector<std::string> GameResult::Texts(std::string_view name) const {
    // The equals sign keeps a name from matching a longer one: "Level" does not find
    // "LevelLabel=".
    return LinesAfter(std::string(name) + "=", output);
}

std::string GameResult::Text(std::string_view name) const {
    const std::vector<std::string> texts = Texts(name);
    if (texts.empty()) throw std::runtime_error("No text of " + std::string(name) + " was printed. The log:\n" + log);
    return texts.back();
}

std::vector<std::string> GameResult::Errors() const { return LinesAfter("error: ", log); }

GameResult GameRun::Play(std::string_view script, const Options& options) const {
    // The process runs in this folder, so the relative name in the options finds the script. A
    // later call overwrites it.
    WriteFile(WorkingFolder() / "script.txt", script);
    return {Start(Joined({"--headless", "--script", "script.txt"}, options)).Finish()};
}

GameResult GameRun::PlayInWindow(const VirtualDisplay& display, std::string_view script, const Options& options) const {
    WriteFile(WorkingFolder() / "script.txt", script);
    return {Start(Joined({"--script", "script.txt"}, options), &display).Finish()};
}

Process GameRun::Start(const Options& options, const VirtualDisplay* display) const {
    // The caller's options are appended to these, so its own "--seed" comes after the default one.
    const Options defaults = {
        GameExecutable(), "--data-dir", DataFolder(), "--seed", "1", "--assets", _ownAssets.value_or(ShippedAssets())};
    // The same language everywhere, and no noise from the speakers of whoever runs the tests.
    const Process::Setup setup{
        .environment = Joined({display ? "DISPLAY=" + display->Name() : "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                               "SDL_VIDEODRIVER", "LANG=C", "LANGUAGE", "ALSOFT_DRIVERS=null"},
                              _variables),
        .workingFolder = WorkingFolder()};
    // A name without "=" in the environment is removed for the child, so a headless run loses
    // DISPLAY even when the tests have one. The variables of SetVariable come last and so override
    // the fixed ones.
    return Process(Joined(defaults, options), setup);
}

std::filesystem::path GameRun::OwnAssets() {
    // Copied once only, so a test's changes survive further calls and apply to each later start.
    if (!_ownAssets) {
        _ownAssets = _scratch.Path() / "assets";
        std::filesystem::copy(ShippedAssets(), *_ownAssets, std::filesystem::copy_options::recursive);
    }
    return *_ownAssets;
}

}  // namespace Qwyn
