/*
 * Turns the command line into an Options record or into a status to exit with. Describe binds
 * every option to a field, or to a function that writes one, so that parsing fills the record in
 * place. Checks run during the parse, and a value they refuse ends it with an exception that
 * ReadOptions turns into the status.
 */
#include "app/options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "platform/runtime/text.h"

using namespace Qwyn;

namespace {

constexpr int kBadOptions = 2;
// Both limits are themselves allowed: 64 and 4096 pass, 63 and 4097 do not.
constexpr std::int32_t kSmallestSide = 64;
constexpr std::int32_t kLargestSide = 4096;

// Shown below the list of options in the help. Nothing ties this text to the code, so a change to
// the script commands, the object names or the exit statuses has to be made here as well.
const char* const kScriptHelp = R"(A script has one command a line, and # starts a comment. NAME is an active object's.
  wait N                      Let N frames pass
  until NAME                  Wait for the object, at most 120 s of game time
  tap NAME                    Press and release at the centre of a UI object
  down X Y, move X Y, up      The pointer, in fractions of the screen from its bottom-left corner
  key K                       Press and release a key, such as A or Escape
  pause, resume               Pause the application
  clock HOURS                 Move the wall clock
  text NAME                   Print NAME= and the object's text
  tree                        Print every object's name
  shot FILE                   Save the frame as PNG

Objects of the game that keep their names: Lobby, PlayButton, LobbyDiamonds, SettingsButton, TopBar, LevelLabel,
Dollars, RestartButton, LobbyButton, WinWindow, WinDollars, WinDiamonds, NextLevelButton, and SaveNotice, which shows
only while progress cannot be saved.

The exit status is 0; 1 when the game cannot start (its assets are missing, or no window can be opened), or when
content, a script command or anything else went wrong in a run with --script or --headless; 2 for bad options.)";

void ReadSize(std::string_view text, Options& options) {
    // Captures the whole text so that the message quotes what the user typed: for 32x960 it shows
    // "32x960", not just "32".
    const auto readSide = [text](std::string_view digits) {
        const auto side = ParseNumber<std::int32_t>(digits);
        if (side && *side >= kSmallestSide && *side <= kLargestSide) return *side;
        throw CLI::ValidationError("--size", fmt::format("expected WxH with sides from {} to {}, found \"{}\"",
                                                         kSmallestSide, kLargestSide, text));
    };
    const std::size_t cross = text.find('x');
    // The text is split at its first x, so 540x960 gives 540 and 960. The width is stored before
    // the height is checked, which does no harm, as ReadOptions gives up the record after an
    // error.
    options.width = readSide(text.substr(0, cross));
    options.height = readSide(cross == std::string_view::npos ? "" : text.substr(cross + 1));
}

void Describe(CLI::App& command, Options& options) {
    // Static, because setPlatform reads the map during the parse, when Describe has long returned.
    static const std::map<std::string, PlatformKind> platforms = {{"android", PlatformKind::Android},
                                                                  {"ios", PlatformKind::Ios},
                                                                  {"desktop", PlatformKind::Desktop},
                                                                  {"editor", PlatformKind::Editor}};
    // The dash means standard input, so it skips the test for an existing file.
    const auto checkScript = [](const std::string& file) { return file == "-" ? "" : CLI::ExistingFile(file); };
    // Only a missing name is refused. The folder itself need not exist yet, unlike the one for
    // --assets.
    const auto checkFolder = [](const std::string& folder) {
        return folder.empty() ? R"(expected the name of a folder, found "")" : "";
    };
    // Holds a reference to the options, which must therefore outlive the parse. In ReadOptions
    // both live side by side.
    const auto setSize = [&options](const std::string& text) { ReadSize(text, options); };
    // The lookup cannot miss, because the IsMember check below refuses unknown names before this
    // is called.
    const auto setPlatform = [&options](const std::string& name) { options.platform = platforms.at(name); };

    // Defaults apply only to options added afterwards, so this comes first. With it a repeated
    // option takes its last value: --seed 1 --seed 2 gives 2.
    command.option_defaults()->take_last();
    command.add_option("--scene", options.scene, "Boot, then enter this scene, such as TestUi")->option_text("NAME");
    command.add_option("--script", options.script, "Play this script and quit at its end; - is standard input")
        ->check(checkScript)
        ->option_text("FILE");
    command.add_flag("--headless", options.isHeadless, "No window or sound; frames of 1/60 s, as fast as they go");
    // Without this option the initial width and height in Options stand. The help text repeats
    // them, so change both together.
    command.add_option_function<std::string>("--size", setSize, "Default 540x960, fitted to the display")
        ->option_text("WxH");
    command.add_option("--data-dir", options.dataFolder, "Keep progress here, not in the user's data folder")
        ->check(checkFolder)
        ->option_text("DIR");
    command.add_option("--assets", options.assetsFolder, "Use these assets, not the shipped ones")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    command.add_option("--seed", options.seed, "The same seed and script give the same headless run")->option_text("N");
    command.add_option_function<std::string>("--platform", setPlatform, "Behave as on android, ios, desktop or editor")
        ->check(CLI::IsMember(platforms))
        ->option_text("KIND");
    command.add_flag("--debug", options.isDebugBuild, "Behave as a debug build, with its consoles");
    command.add_flag("--stats", options.printsStats, "Print frame times at exit; turns vertical sync off");
    command.footer(kScriptHelp);
}

}  // namespace

std::variant<Options, int> ReadOptions(int argc, const char* const* argv) {
    Options options;
    CLI::App command("Tornado Runner: drag to steer, gather the money, and keep clear of the traps.", "tornado-runner");
    Describe(command, options);
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives as an exception too, with a status of success. The library's
        // various error codes, such as 105 for a failed check, all become 2, as the help text
        // promises.
        return command.exit(error) == EXIT_SUCCESS ? EXIT_SUCCESS : kBadOptions;
    }
    return options;
}
