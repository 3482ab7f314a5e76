/*
 * Checks where the game keeps its files and what it does when something else stands in their
 * place. An OrdinaryUser owns a scratch folder and starts the game in it. Tests lay out that
 * folder, hand it over, start the process, send kScript and judge the exit status, the warnings
 * and the files left behind. For planted links, pipes and second names, two tables of places are
 * crossed with two tables of plants, and PlayPlanted runs one pair. Handing over has to come after
 * the files are made, since those made by root belong to root.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "support/paths.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Permissions do not bind root, so root runs the game as this user, on folders of theirs.
constexpr uid_t kNobody = 65534;
/// Saves a record and writes every journal.
constexpr std::string_view kScript = "until Media\nwait 30\ntap Media\nwait 60\ntap EffectsOff\nwait 2\n";
constexpr std::string_view kElsewhere = "somebody's own\n";

// Each search goes on one character after the last find, so overlapping finds count: "aa" stands
// twice in "aaa".
std::size_t CountOf(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// The game started as an ordinary user, who owns everything in the scratch folder once it is handed over.
class OrdinaryUser {
public:
    // When the caller names nobody, root plays as kNobody and anyone else as themselves. The mode
    // lets that user enter the folder even while root still owns it.
    explicit OrdinaryUser(uid_t user = geteuid() == 0 ? kNobody : geteuid()) : _user(user) {
        fs::permissions(Folder(), fs::perms(0755));
    }

    const fs::path& Folder() const { return _scratch.Path(); }

    /// Gives the user everything in the scratch folder, links as they stand.
    void HandOver() const {
        if (geteuid() != 0) return;
        lchown(Folder().c_str(), _user, _user);
        // The iterator does not go into linked folders, and lchown changes a link and not its
        // target, so no link leads the change of owner out of the scratch folder.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder())) {
            lchown(entry.path().c_str(), _user, _user);
        }
    }

    /// Waits for commands on standard input.
    /// In the scene of the sound switches, or else in the game.
    Process Start(std::vector<std::string> options, std::vector<std::string> environment = {},
                  bool inTheGame = false) const {
        std::vector<std::string> command;
        if (geteuid() != _user) {
            // setpriv must come first, as it takes the rest of the line for its command. It
            // replaces itself with that command, so the process number stays the same and Id()
            // gives the one that the game puts into the name of its draft.
            command = {"setpriv", fmt::format("--reuid={}", _user), fmt::format("--regid={}", _user), "--clear-groups"};
        }
        command.insert(command.end(),
                       {GameExecutable(), "--headless", "--seed", "1", "--assets", ShippedAssets(), "--script", "-"});
        if (!inTheGame) command.insert(command.end(), {"--scene", "TestUi"});
        command.insert(command.end(), options.begin(), options.end());
        environment.insert(environment.end(), {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
                                               "LANG=C", "LANGUAGE", "ALSOFT_DRIVERS=null"});
        return Process(command, {.environment = environment, .workingFolder = Folder()});
    }

private:
    ScratchFolder _scratch;
    uid_t _user;
};

// One thing that may stand where the game wants a file or folder. The kind goes into the messages
// of failed checks. The type is that of the entry itself, unfollowed, so a link counts as a link
// and a second name as a regular file.
struct Planted {
    const char* kind;
    fs::file_type type;  ///< Of what is set aside.
    std::function<void(const fs::path& place, const fs::path& elsewhere)> plant;
};

const Planted kPlantedFiles[] = {
    {"a link to a file elsewhere", fs::file_type::symlink,
     [](const auto& place, const auto& elsewhere) { fs::create_symlink(elsewhere / "file", place); }},
    {"a second name of a file elsewhere", fs::file_type::regular,
     [](const auto& place, const auto& elsewhere) { fs::create_hard_link(elsewhere / "file", place); }},
    {"a link to itself", fs::file_type::symlink,
     [](const auto& place, const auto&) { fs::create_symlink(place.filename(), place); }},
    {"a pipe", fs::file_type::fifo, [](const auto& place, const auto&) { ASSERT_EQ(mkfifo(place.c_str(), 0644), 0); }},
    {"a link to a file elsewhere that may only be read", fs::file_type::symlink,
     [](const auto& place, const auto& elsewhere) {
         // permissions follows a link, so the target is changed by its own path here. PlayPlanted
         // reads the mode after planting, and so expects 0444 in this case.
         fs::permissions(elsewhere / "file", fs::perms(0444));
         fs::create_symlink(elsewhere / "file", place);
     }},
};

const Planted kPlantedFolders[] = {
    {"a link to a folder elsewhere", fs::file_type::symlink,
     [](const auto& place, const auto& elsewhere) { fs::create_directory_symlink(elsewhere, place); }},
    {"a link to itself", fs::file_type::symlink,
     [](const auto& place, const auto&) { fs::create_symlink(place.filename(), place); }},
    {"a pipe", fs::file_type::fifo, [](const auto& place, const auto&) { ASSERT_EQ(mkfifo(place.c_str(), 0644), 0); }},
};

constexpr std::string_view kSettings = "Velmora/Quillbrook/sound.settings";
constexpr std::string_view kDraft = "Velmora/Quillbrook/sound.settings.{}.tmp";

/// Each place is planted before the start, but a draft, whose name holds the number of the process, just after it.
/// `isOurs` tells whether what the game left there afterwards is its own.
struct Place {
    std::string_view path;
    std::function<bool(const fs::path& data, const fs::path& place)> isOurs;
};

/// Only a regular file is read: a pipe would hold the test up for good.
std::string ReadOwnFile(const fs::path& file) {
    // The status is that of the entry itself, so a link left in place reads as empty text, even
    // one to a good file. The error code keeps a missing file from throwing, and it too reads as
    // empty.
    std::error_code unknown;
    return fs::is_regular_file(fs::symlink_status(file, unknown)) ? ReadFile(file) : "";
}

bool HoldsLines(const fs::path& file) { return ReadOwnFile(file).starts_with(R"({"call":)"); }
bool HoldsTheSettings(const fs::path& data) {
    return ReadOwnFile(data / kSettings).find(R"("SfxOn":false)") != std::string::npos;
}

// An older journal passes with the lines that PlayPlanted put into the full one, once that has
// been moved over. The draft passes when nothing is left under its name and the settings hold the
// switched value.
const Place kFilePlaces[] = {
    {"analytics/adjust.jsonl", [](const auto&, const auto& place) { return HoldsLines(place); }},
    {"analytics/adjust.1.jsonl", [](const auto&, const auto& place) { return HoldsLines(place); }},
    {kSettings, [](const auto& data, const auto&) { return HoldsTheSettings(data); }},
    {kDraft, [](const auto& data, const auto& place) { return HoldsTheSettings(data) && !fs::exists(place); }},
};

const Place kFolderPlaces[] = {
    {"analytics", [](const auto& data, const auto&) { return HoldsLines(data / "analytics/adjust.jsonl"); }},
    {"Velmora", [](const auto& data, const auto&) { return HoldsTheSettings(data); }},
};

/// Plants the case, plays, and checks that nothing outside changed, that what was planted has been set aside with one
/// warning, and that the game wrote its own file in its place.
void PlayPlanted(const Place& where, const Planted& planted) {
    const std::string name = fmt::format("{} as {}", where.path, planted.kind);
    const OrdinaryUser user;
    const fs::path data = user.Folder() / "data";
    const fs::path elsewhere = user.Folder() / "elsewhere";
    WriteFile(elsewhere / "file", kElsewhere);
    fs::create_directories(data / "analytics");
    fs::create_directories(data / "Velmora/Quillbrook");
    if (where.path == "analytics/adjust.1.jsonl") {
        // Full, so that the first line moves it over the older journal.
        std::string full;
        while (full.size() < (1 << 20) - 10) full += "{\"call\":\"Earlier\"}\n";
        // A line is 19 bytes long, and the loop stops at 55188 of them: 1048572 bytes, four short
        // of 1 << 20. Whatever line the game adds next goes past that size.
        WriteFile(data / "analytics/adjust.jsonl", full);
    }

    const bool isDraft = where.path == kDraft;
    // The folder places are the ones without a slash, "analytics" and "Velmora".
    const bool isFolder = where.path.find('/') == std::string_view::npos;
    // The folder was made just above and must go again, as a link or pipe cannot be created under
    // a name that is taken.
    if (isFolder) fs::remove_all(data / where.path);
    // Hands over again after planting, for what root has just made is root's. The mode is read
    // last, because a plant may change it.
    const auto plant = [&](const fs::path& place) {
        planted.plant(place, elsewhere);
        user.HandOver();
        return fs::status(elsewhere / "file").permissions();
    };
    fs::perms mode{};
    if (!isDraft) mode = plant(data / where.path);
    user.HandOver();

    Process process = user.Start({"--data-dir", data});
    // With the process number 4321, the draft becomes sound.settings.4321.tmp. The other paths
    // hold no braces and come out as they are.
    const fs::path place = data / fmt::format(fmt::runtime(where.path), process.Id());
    // The game is waiting for commands, so the draft is in place before the script makes it save.
    // Sending the script first would leave it to chance which of the two came first.
    if (isDraft) mode = plant(place);
    process.Send(kScript);
    const ProcessResult run = process.Finish(120);

    EXPECT_EQ(run.status, 0) << name << '\n' << run.log;
    EXPECT_EQ(ReadFile(elsewhere / "file"), kElsewhere) << name;
    EXPECT_EQ(fs::status(elsewhere / "file").permissions(), mode) << name;
    // Just the one file written above: a new file in the folder elsewhere would mean that the game
    // wrote through a link.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 1) << name;
    EXPECT_EQ(CountOf(run.log, "warning: "), 1) << name << '\n' << run.log;
    EXPECT_THAT(run.log, HasSubstr(fmt::format("warning: {} ", place.string()))) << name;
    // What was planted moves to the same name with .foreign-1 after it. Its status is read
    // unfollowed, since a link to itself cannot be followed.
    EXPECT_EQ(fs::symlink_status(place.string() + ".foreign-1").type(), planted.type) << name;
    EXPECT_TRUE(where.isOurs(data, place)) << name;
    // The draft's place is empty by now, so it has no type or link count to check.
    if (isDraft) return;
    const fs::file_type type = fs::symlink_status(place).type();
    EXPECT_EQ(type, isFolder ? fs::file_type::directory : fs::file_type::regular) << name;
    if (type == fs::file_type::regular) {
        // A count of two would mean that the game wrote into the file that shares its content with
        // the one elsewhere.
        EXPECT_EQ(fs::hard_link_count(place), 1) << name;
    }
}

TEST(DataFolder, WhatWasPlantedInPlaceOfAFileOfOursIsSetAsideAndNothingElsewhereIsWritten) {
    for (const Place& where : kFilePlaces) {
        for (const Planted& planted : kPlantedFiles) PlayPlanted(where, planted);
    }
}

TEST(DataFolder, WhatWasPlantedInPlaceOfAFolderOfOursIsSetAsideAndNothingElsewhereIsWritten) {
    for (const Place& where : kFolderPlaces) {
        for (const Planted& planted : kPlantedFolders) PlayPlanted(where, planted);
    }
}

TEST(DataFolder, AFolderThatThePlayerLinkedIsTheirsAndFollowed) {
    const OrdinaryUser user;
    const fs::path kept = user.Folder() / "kept";
    fs::create_directories(kept);
    // Here the data folder itself is the link. The cases above plant links at places inside it,
    // which are set aside instead.
    fs::create_directory_symlink(kept, user.Folder() / "data");
    user.HandOver();

    Process process = user.Start({"--data-dir", user.Folder() / "data"});
    process.Send(kScript);
    const ProcessResult run = process.Finish(120);
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.log, testing::Not(HasSubstr("warning: "))) << run.log;
    EXPECT_TRUE(fs::is_symlink(user.Folder() / "data"));
    EXPECT_TRUE(HoldsTheSettings(kept));
    EXPECT_TRUE(HoldsLines(kept / "analytics/adjust.jsonl"));
}

TEST(DataFolder, FoldersThatMayBeWrittenButNotListedAreWrittenThoughTheSaveCannotLockTheirs) {
    const OrdinaryUser user;
    const fs::path data = user.Folder() / "data";
    const fs::path folders[] = {data, data / "analytics", data / "Velmora", data / "Velmora/Quillbrook"};
    for (const fs::path& folder : folders) fs::create_directories(folder);
    user.HandOver();
    // Mode 0333 allows writing and entering but no listing. It is set after the folders are made
    // and handed over, and it binds the game because that does not run as root.
    for (const fs::path& folder : folders) fs::permissions(folder, fs::perms(0333));

    Process process = user.Start({"--data-dir", data});
    process.Send(kScript);
    const ProcessResult run = process.Finish(120);
    // Makes the folders listable again before any check can end the test.
    for (const fs::path& folder : folders) fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(run.status, 0) << run.log;
    // A folder that cannot be opened cannot be locked against a second copy, so the save waits: one warning, its own.
    EXPECT_THAT(run.log, testing::ContainsRegex("^warning: Progress cannot be saved to [^\n]*: its folder cannot be "
                                                "locked against other copies of the game \\(Permission denied\\)"))
        << run.log;
    EXPECT_EQ(CountOf(run.log, "warning: "), 1) << run.log;
    EXPECT_TRUE(HoldsTheSettings(data));
    EXPECT_TRUE(HoldsLines(data / "analytics/adjust.jsonl"));
}

TEST(DataFolder, TheDefaultOneIsNamedWhenItIsNotTheUsualOne) {
    const OrdinaryUser user;
    const fs::path home = user.Folder() / "home";
    fs::create_directory(home);
    user.HandOver();
    // Without XDG_DATA_HOME the folder lies under the home. The second case names that same place
    // with a slash at its end, which must not make it count as unusual. The third leads out of the
    // home.
    const std::pair<std::vector<std::string>, fs::path> cases[] = {
        {{"HOME=" + home.string(), "XDG_DATA_HOME"}, home / ".local/share/tornado-runner"},
        {{"HOME=" + home.string(), "XDG_DATA_HOME=" + home.string() + "/.local/share/"},
         home / ".local/share/tornado-runner"},
        {{"HOME=" + home.string(), "XDG_DATA_HOME=" + (user.Folder() / "data").string()},
         user.Folder() / "data/tornado-runner"},
    };
    for (const auto& [environment, folder] : cases) {
        Process process = user.Start({}, environment);
        process.Send(kScript);
        const ProcessResult run = process.Finish(120);
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_TRUE(HoldsTheSettings(folder)) << folder;
        const bool isUsual = folder.string().starts_with(home.string());
        // The line end in the sought text makes the path end there too. The message is due once
        // for data/tornado-runner and not at all for the two cases under the home.
        EXPECT_EQ(CountOf(run.log, "Progress is kept in " + folder.string() + "\n"), isUsual ? 0 : 1) << run.log;
    }
}

TEST(DataFolder, WithoutAnyHomeTheGamePlaysOnAndWritesNeitherInTheRootNorWhereItStarted) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root may run the game as a user whom the user database does not know.";
    // No entry in the user database belongs to this number, so no home can be looked up there in
    // place of the one in the environment.
    constexpr uid_t kUnknown = 4'242'424;
    const OrdinaryUser user(kUnknown);
    user.HandOver();
    // A home that names no folder is not made.
    const std::string homes[] = {"HOME",   "HOME=",          "HOME=home",
                                 "HOME=/", "HOME=/dev/null", "HOME=" + (user.Folder() / "gone").string()};
    for (const std::string& home : homes) {
        // Temporary files would go to the scratch folder too, so the check that it is empty covers
        // them as well.
        Process process = user.Start({}, {home, "XDG_DATA_HOME=", "TMPDIR=" + user.Folder().string()});
        process.Send(kScript);
        const ProcessResult run = process.Finish(120);
        EXPECT_EQ(run.status, 0) << home << '\n' << run.log;
        EXPECT_THAT(run.log, HasSubstr("warning: There is no folder to keep progress in")) << home;
        EXPECT_EQ(CountOf(run.log, "warning: "), 1) << home << '\n' << run.log;
        // The game starts in this folder, so a relative home such as HOME=home would show up here,
        // and so would the folder "gone" if it were made.
        EXPECT_EQ(std::distance(fs::directory_iterator(user.Folder()), {}), 0) << home;
        EXPECT_FALSE(fs::exists("/tornado-runner") || fs::exists("/.local/share/tornado-runner")) << home;
    }
    // Nothing is kept, and the lobby says so.
    Process process = user.Start({}, {"HOME", "XDG_DATA_HOME=", "TMPDIR=" + user.Folder().string()}, true);
    // If the notice does not appear, until fails and the status below is not 0.
    process.Send("until SaveNotice\n");
    const ProcessResult run = process.Finish(120);
    EXPECT_EQ(run.status, 0) << run.log;
}

}  // namespace
}  // namespace Qwyn
