#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "endurance/long_run.h"
#include "platform/storage/database.h"
#include "support/game_run.h"
#include "support/journals.h"

namespace Qwyn {
namespace {

constexpr std::string_view kShowProgress =
    "until Lobby\ntext LobbyDiamonds\ntap PlayButton\nuntil TopBar\ntext "
    "LevelLabel\n";
constexpr std::string_view kFinishLevel = "until NextLevelButton\nwait 60\ntap NextLevelButton\nwait 5\n";

constexpr std::string_view kNotice = "Progress is not being saved";
constexpr std::string_view kNoNotice = "no active object is named \"SaveNotice\"";

std::string PlayLevels(int count) {
    std::string script;
    for (int level = 0; level < count; ++level) script.append(kShowProgress).append(kFinishLevel);
    return script;
}

/// The number in a label such as "LEVEL 12" or "1.25K".
double NumberIn(const std::string& label) {
    return std::stod(label.substr(label.find_first_of("0123456789"))) * (label.ends_with('K') ? 1000 : 1);
}

/// The diamonds that each level number paid when it was first won, by the
/// scores in the analytics journal.
std::map<std::int32_t, std::int32_t> FirstPays(const GameRun& game) {
    std::map<std::int32_t, std::int32_t> pays;
    for (const std::string& line : ReadJournal(game.DataFolder(), "gameanalytics")) {
        const nlohmann::json call = nlohmann::json::parse(line, nullptr, false);  // A kill may have cut the last line.
        if (call.is_discarded() || call.value("status", "") != "Complete") continue;
        pays.emplace(std::stoi(call.at("progression01").get<std::string>()), call.at("score").get<std::int32_t>() / 5);
    }
    return pays;
}

/// The saved level index and diamonds, as the game takes them at its next start: a new save that a kill left beside the
/// old one, while the game made the save again, holds the newest.
std::pair<std::int32_t, std::int32_t> Saved(const GameRun& game) {
    StoredValues values;
    if (auto draft = Database::ReadCopy(game.DataFolder() / "save.db.new", true)) values = std::move(draft->values);
    values.merge(Database(game.DataFolder() / "save.db", Database::Access::Peek).ReadAll());
    const auto read = [&values](const std::string& key) {
        const auto entry = values.find("progress/" + key);
        return entry == values.end() ? 0 : std::get<std::int32_t>(entry->second);
    };
    return {read("Pj_level"), read("Dx_Diamond")};
}

bool HasReportedAWin(const GameRun& game) {
    const std::vector<std::string> lines = ReadJournal(game.DataFolder(), "gameanalytics");
    return std::ranges::any_of(
        lines, [](const std::string& line) { return line.find(R"("status":"Complete")") != std::string::npos; });
}

constexpr std::string_view kRoot = "[Qwyn] GameCore";

/// Waits until the output holds the text that many times.
bool AwaitTimes(const Process& process, std::string_view text, std::size_t times) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string output = process.Output();
        std::size_t count = 0;
        for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++count;
        if (count >= times) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

/// Another SQLite program, in a process of its own, as a backup tool or a person with a shell opens the save.
class OtherProgram {
public:
    explicit OtherProgram(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &_connection, SQLITE_OPEN_READWRITE, nullptr);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    ~OtherProgram() { sqlite3_close(_connection); }

    /// SQLITE_OK when it could.
    int Run(const char* sql) { return sqlite3_exec(_connection, sql, nullptr, nullptr, nullptr); }
    int Read() { return Run("SELECT count(*) FROM entries"); }
    int Write() { return Run("UPDATE entries SET value = 99999 WHERE key = 'progress/Dx_Diamond'"); }

private:
    sqlite3* _connection = nullptr;
};

/// Plays a headless game on, ten frames at a time, until it has reported its
/// first win. It then stands still there.
bool PlayToTheWin(const Process& process, const GameRun& game) {
    // The tree always holds the persistent root, whatever window is open.
    constexpr std::string_view kStep = "wait 10\ntree\n";
    const auto steps = [&process] {
        const std::string output = process.Output();
        std::size_t count = 0;
        for (std::size_t at = output.find(kRoot); at != std::string::npos; at = output.find(kRoot, at + 1)) ++count;
        return count;
    };
    for (int step = 0; step < 10'000 && !HasReportedAWin(game); ++step) {
        const std::size_t before = steps();
        process.Send(kStep);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (steps() == before) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return HasReportedAWin(game);
}

TEST(Progress, NeverGoesBackNorPaysALevelTwiceAfterAKill) {
    const GameRun game;
    Dice dice;
    std::map<std::string, double> highest = {{"LevelLabel", 0}, {"LobbyDiamonds", 0}};
    std::map<std::int32_t, std::int32_t> pays;

    // What another program does to the save meanwhile, one a round, in turn.
    enum class Trouble : std::int8_t { None, Read, HeldConnection, HeldLock, RemovedLog, SecondName, Count };
    const std::filesystem::path save = game.DataFolder() / "save.db";
    for (int round = 0; round < Rounds(20, 200); ++round) {
        const auto trouble = static_cast<Trouble>(round % static_cast<int>(Trouble::Count));
        Process process = game.Start({"--headless", "--script", "-"});
        const auto began = std::chrono::steady_clock::now();
        process.Send(PlayLevels(50));
        // Every other round wins a level first, which also tells how long one takes
        // on this machine.
        ASSERT_TRUE(process.AwaitOutput(round % 2 == 0 ? "\nLobbyDiamonds=" : "LevelLabel=")) << process.Log();
        std::optional<OtherProgram> other;
        if (trouble == Trouble::Read) {
            EXPECT_NE(OtherProgram(save).Read(), SQLITE_OK) << "round " << round;
        }
        if (trouble == Trouble::HeldConnection) {
            EXPECT_NE(other.emplace(save).Read(), SQLITE_OK) << "round " << round;
        }
        if (trouble == Trouble::HeldLock) {
            EXPECT_NE(other.emplace(save).Run("BEGIN EXCLUSIVE"), SQLITE_OK) << "round " << round;
        }
        if (trouble == Trouble::RemovedLog) {
            // What was only in the log is lost to a kill until the game has noticed, within a frame, and made the
            // save again.
            std::filesystem::remove(save.string() + "-wal");
            for (int wait = 0; wait < 10'000 && !std::filesystem::exists(save.string() + "-wal"); ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (trouble == Trouble::SecondName) {
            // As a snapshot tool links the save: the kill may come at any step of the save made again.
            std::filesystem::create_hard_link(save, game.DataFolder().parent_path() / "snapshot.db");
        }
        std::this_thread::sleep_for((std::chrono::steady_clock::now() - began) * dice.Below(100) / 100);
        // A connection held across the wins lets go of the save first in one round of two, and after the kill in the
        // other.
        if (round % 2 == 0) other.reset();
        process.Signal(SIGKILL);
        other.reset();

        const GameResult run{process.Finish()};
        EXPECT_THAT(run.log, Not(testing::HasSubstr("error: "))) << "round " << round;
        const std::size_t warning = run.log.find("warning: ");
        const bool isToldOf = trouble == Trouble::RemovedLog || trouble == Trouble::SecondName;
        if (isToldOf && warning != std::string::npos) {
            EXPECT_THAT(run.log.substr(warning),
                        testing::HasSubstr(trouble == Trouble::RemovedLog ? "lost its log" : "another name"))
                << "round " << round;
            EXPECT_EQ(warning, run.log.rfind("warning: ")) << "round " << round;
        } else {
            EXPECT_EQ(warning, std::string::npos) << "round " << round << run.log;
        }
        for (auto& [name, seen] : highest) {
            for (const std::string& label : run.Texts(name)) {
                ASSERT_GE(NumberIn(label), seen) << name << " in round " << round;
                seen = NumberIn(label);
            }
        }

        // The levels won are those numbered up to the saved index, and each is paid
        // once. A kill in the frame after a win can come before the journal has
        // that level's score, but never before the save has its pay and its place.
        const auto [level, diamonds] = Saved(game);
        for (const auto& [number, pay] : FirstPays(game)) pays.emplace(number, pay);
        std::int32_t owed = 0;
        for (std::int32_t number = 1; number < level; ++number) {
            ASSERT_TRUE(pays.contains(number)) << "level " << number << " in round " << round;
            owed += pays[number];
        }
        if (level > 0) {
            const std::int32_t last = pays.emplace(level, diamonds - owed).first->second;
            ASSERT_GE(last, 0) << "level " << level << " in round " << round;
            owed += last;
        }
        ASSERT_EQ(diamonds, owed) << "saved level index " << level << " in round " << round;
        // The snapshot keeps what it held, and no copy of the save is left beside it.
        std::filesystem::remove(game.DataFolder().parent_path() / "snapshot.db");
        for (const auto& file : std::filesystem::directory_iterator(game.DataFolder())) {
            EXPECT_THAT(file.path().filename().string(), Not(testing::HasSubstr(".foreign-"))) << "round " << round;
        }
    }
    EXPECT_GT(highest["LevelLabel"], 10);
    EXPECT_GT(highest["LobbyDiamonds"], 0);
}

TEST(Progress, AnotherProgramNeitherReadsNorWritesTheSaveWhileTheGameRuns) {
    struct Moment {
        std::string_view name;
        std::string script;  ///< Ends on a `tree`.
        int wins;            ///< By then.
    };
    const Moment moments[] = {
        {"at the start", "until Lobby\ntree\n", 0},
        {"between wins", PlayLevels(1) + "until Lobby\ntree\n", 1},
        {"after a pause", "until Lobby\npause\nwait 5\nresume\nwait 5\ntree\n", 0},
        {"during a pause, after the game's checkpoint", "until Lobby\npause\nwait 5\ntree\n", 0},
    };
    for (const auto& [name, script, wins] : moments) {
        const GameRun game;
        const std::filesystem::path save = game.DataFolder() / "save.db";
        Process process = game.Start({"--headless", "--script", "-"});
        process.Send(script);
        ASSERT_TRUE(AwaitTimes(process, kRoot, 1)) << name << process.Log();
        {
            OtherProgram other(save);
            EXPECT_NE(other.Read(), SQLITE_OK) << name;
            EXPECT_NE(other.Write(), SQLITE_OK) << name;
            EXPECT_NE(other.Run("BEGIN EXCLUSIVE"), SQLITE_OK) << name;
            EXPECT_NE(OtherProgram(save).Run("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK) << name;
        }
        // A win after it is on the disk when its screen shows, whatever the other program's end did.
        process.Send(fmt::format("resume\n{}until NextLevelButton\nwait 5\ntree\n", kShowProgress));
        ASSERT_TRUE(AwaitTimes(process, kRoot, 2)) << name << process.Log();
        process.Signal(SIGKILL);
        const GameResult run{process.Finish()};
        EXPECT_EQ(run.log.find("warning: "), std::string::npos) << name << run.log;

        const auto [level, diamonds] = Saved(game);
        EXPECT_EQ(level, wins + 1) << name;
        std::int32_t paid = 0;
        for (const auto& [number, pay] : FirstPays(game)) paid += pay;
        EXPECT_EQ(diamonds, paid) << name;
        EXPECT_NE(diamonds, 99999) << name;
    }
}

TEST(Progress, AWinIsKeptAndPaidOnceHoweverTheGameEndsOnItsScreen) {
    enum class End : std::int8_t { Script, Signal, CloseWindow };
    struct Ending {
        std::string_view name;
        End how;
        int signal;
        std::string_view moment;  ///< What has shown by then; empty while the finish
                                  ///< actors dance, before the count.
    };
    const Ending endings[] = {
        {"the script ends", End::Script, 0, "NextLevelButton"},
        {"an interrupt", End::Signal, SIGINT, "NextLevelButton"},
        {"a termination during the count", End::Signal, SIGTERM, "WinWindow"},
        {"a kill during the dance", End::Signal, SIGKILL, ""},
        {"a kill during the count", End::Signal, SIGKILL, "WinWindow"},
        {"a kill", End::Signal, SIGKILL, "NextLevelButton"},
        {"the window closes during the count", End::CloseWindow, 0, "WinWindow"},
        {"the window closes", End::CloseWindow, 0, "NextLevelButton"},
    };
    const VirtualDisplay display;

    for (const Ending& ending : endings) {
        const std::string_view name = ending.name;
        const GameRun game;
        const bool inWindow = ending.how == End::CloseWindow;
        Process process =
            inWindow ? game.Start({"--script", "-", "--stats"}, &display) : game.Start({"--headless", "--script", "-"});
        if (ending.moment.empty()) {
            process.Send(kShowProgress);
            ASSERT_TRUE(PlayToTheWin(process, game)) << process.Log();
        } else {
            process.Send(fmt::format("{}until {}\ntext WinDiamonds\n", kShowProgress, ending.moment));
            ASSERT_TRUE(process.AwaitOutput("WinDiamonds=")) << process.Log();
        }
        if (ending.how == End::Signal) process.Signal(ending.signal);
        if (inWindow) {
            ASSERT_TRUE(display.CloseWindow("Tornado Runner")) << name;
            EXPECT_TRUE(process.AwaitOutput("frames=")) << name << " and the game plays on";
        }

        const GameResult ended{process.Finish()};
        EXPECT_EQ(ended.status, ending.signal == SIGKILL ? 128 + SIGKILL : 0) << name << ended.log;
        const GameResult next = game.Play(kShowProgress);
        EXPECT_EQ(next.status, 0) << name << next.log;
        EXPECT_EQ(next.Text("LevelLabel"), "Level 2") << name;
        const std::map<std::int32_t, std::int32_t> pays = FirstPays(game);
        ASSERT_EQ(pays.size(), 1) << name;
        EXPECT_GT(pays.at(1), 0) << name;
        EXPECT_EQ(next.Text("LobbyDiamonds"), fmt::format("x{}", pays.at(1))) << name;
    }
}

TEST(Progress, ASecondCopyPlaysOnSaysSoOnceAndSavesNothing) {
    const GameRun game;
    Process first = game.Start({"--headless", "--script", "-"});
    first.Send(PlayLevels(1) + "until Lobby\ntree\n");
    ASSERT_TRUE(first.AwaitOutput("[Qwyn] GameCore")) << first.Log();

    const GameResult second =
        game.Play(fmt::format("until SaveNotice\ntext SaveNotice\n{}until NextLevelButton\ntext "
                              "SaveNotice\n{}{}",
                              kShowProgress, kFinishLevel, PlayLevels(1)));
    EXPECT_EQ(second.status, 0) << second.log;
    EXPECT_THAT(second.Texts("SaveNotice"), testing::ElementsAre(kNotice, kNotice));
    EXPECT_EQ(NumberIn(second.Text("LevelLabel")), 3);
    EXPECT_THAT(second.log, testing::HasSubstr("another copy"));
    EXPECT_EQ(second.log.find("warning: "), second.log.rfind("warning: "));

    EXPECT_EQ(first.Finish().status, 0);
    EXPECT_EQ(NumberIn(game.Play(kShowProgress).Text("LevelLabel")), 2);
}

TEST(Progress, ASecondCopySavesOnceTheFirstHasEndedUnlessTheFirstWonMeanwhile) {
    for (const bool firstWins : {false, true}) {
        const GameRun game;
        Process first = game.Start({"--headless", "--script", "-"});
        first.Send("until Lobby\ntree\n");
        ASSERT_TRUE(first.AwaitOutput(kRoot)) << first.Log();
        Process second = game.Start({"--headless", "--script", "-"});
        second.Send("until SaveNotice\ntext SaveNotice\n");
        ASSERT_TRUE(second.AwaitOutput("SaveNotice=")) << second.Log();

        first.Send(firstWins ? PlayLevels(1) : "");
        EXPECT_EQ(first.Finish().status, 0) << firstWins;
        second.Send(fmt::format("{}until NextLevelButton\nwait 10\ntext SaveNotice\n", kShowProgress));
        const GameResult run{second.Finish()};
        EXPECT_EQ(run.Texts("SaveNotice").size(), firstWins ? 2 : 1) << firstWins << run.log;
        if (!firstWins) {
            EXPECT_THAT(run.Errors(), testing::ElementsAre(testing::HasSubstr(kNoNotice))) << run.log;
        }

        // Either copy won level 1 once: the first's win is kept, or else the second's.
        EXPECT_EQ(Saved(game), std::pair(1, FirstPays(game).at(1))) << firstWins;
    }
}

TEST(Progress, ALoneCopyShowsNoNoticeInTheLobbyNorOnTheWinScreen) {
    // The counter of each screen shows that it is open when the notice is looked for.
    const std::pair<std::string_view, std::string_view> screens[] = {
        {"until Lobby\n", "LobbyDiamonds"}, {"until Lobby\ntap PlayButton\nuntil NextLevelButton\n", "WinDiamonds"}};
    for (const auto& [reach, counter] : screens) {
        const GameResult run = GameRun().Play(fmt::format("{}wait 10\ntext {}\ntext SaveNotice\n", reach, counter));
        EXPECT_EQ(run.Texts(counter).size(), 1) << counter << run.log;
        EXPECT_THAT(run.Errors(), testing::ElementsAre(testing::HasSubstr(kNoNotice))) << counter;
    }
}

TEST(Progress, TheNoticeShowsWhileADiskRefusesTheSaveAndGoesOnceItTakesItAgain) {
    const GameRun game;
    Process process = game.Start({"--headless", "--script", "-"});
    process.Send("until Lobby\ntap SettingsButton\nwait 20\ntext LobbyDiamonds\n");
    ASSERT_TRUE(process.AwaitOutput("LobbyDiamonds=")) << process.Log();

    // No file of the game may grow past a page: the save's next write fails, while the short script output fits.
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    const rlimit full{.rlim_cur = 4096, .rlim_max = usual.rlim_max};
    ASSERT_EQ(prlimit(process.Id(), RLIMIT_FSIZE, &full, nullptr), 0);
    process.Send("tap Sound\nuntil SaveNotice\ntext SaveNotice\n");
    ASSERT_TRUE(process.AwaitOutput("SaveNotice=")) << process.Log();

    ASSERT_EQ(prlimit(process.Id(), RLIMIT_FSIZE, &usual, nullptr), 0);
    process.Send("tap Vibration\nwait 10\ntext SaveNotice\n");
    const GameResult run{process.Finish()};
    EXPECT_THAT(run.Texts("SaveNotice"), testing::ElementsAre(kNotice));
    EXPECT_THAT(run.Errors(), testing::ElementsAre(testing::HasSubstr(kNoNotice))) << run.log;

    // Both switches were saved, the one that the full disk refused with the next.
    const StoredValues values = Database(game.DataFolder() / "save.db", Database::Access::Peek).ReadAll();
    for (const char* key : {"progress/Qwyn_sound", "progress/Qwyn_vibration"}) {
        ASSERT_TRUE(values.contains(key)) << key;
        EXPECT_EQ(values.find(key)->second, StoredValue(false)) << key;
    }
}

TEST(Progress, AWinAfterTheSaveWasRemovedReplacedOrWrittenOverIsKept) {
    namespace fs = std::filesystem;
    // A restore as a person or a sync makes it: the log of the running game is left where it is.
    struct Change {
        std::string_view name;
        std::function<void(const fs::path&)> make;
        std::string_view told;
    };
    const Change changes[] = {
        {"the folder removed", [](const auto& folder) { fs::remove_all(folder); }, "was removed"},
        {"a fresh save put in its place",
         [](const auto& folder) { fs::rename(folder.parent_path() / "fresh.db", folder / "save.db"); }, "was replaced"},
        {"a larger save copied over it",
         [](const auto& folder) {
             fs::copy_file(folder.parent_path() / "fresh.db", folder / "save.db", fs::copy_options::overwrite_existing);
         },
         "was written over"},
    };
    for (const auto& [name, change, told] : changes) {
        const GameRun game;
        game.Play("until Lobby\n");
        const fs::path fresh = game.DataFolder().parent_path() / "fresh.db";
        fs::copy_file(game.DataFolder() / "save.db", fresh);
        {
            // Of another shape than the game's file, so that no page of the one fits the other.
            Database larger(fresh, Database::Access::Own);
            StoredValues fillers;
            for (int number = 0; number < 3000; ++number) fillers.emplace(fmt::format("filler-{}", number), number);
            larger.Write(fillers);
            larger.Checkpoint();
        }
        fs::remove(fresh.string() + "-wal");

        Process process = game.Start({"--headless", "--script", "-"});
        process.Send(kShowProgress);
        ASSERT_TRUE(process.AwaitOutput("LevelLabel=")) << name << process.Log();
        change(game.DataFolder());
        process.Send(kFinishLevel);
        const GameResult run{process.Finish()};
        EXPECT_EQ(run.status, 0) << name << run.log;
        EXPECT_THAT(run.log, testing::HasSubstr(fmt::format("{} while the game ran", told))) << name;
        EXPECT_THAT(run.log, testing::Not(testing::HasSubstr("damaged"))) << name;

        EXPECT_EQ(game.Play(kShowProgress).Text("LevelLabel"), "Level 2") << name;
        EXPECT_EQ(Saved(game).second, FirstPays(game).at(1)) << name;
        const StoredValues saved = Database(game.DataFolder() / "save.db", Database::Access::Peek).ReadAll();
        EXPECT_EQ(saved.contains("filler-2999"), name != "the folder removed") << name;
    }
}

TEST(Progress, FilesThatAreNotFilesAreRefusedAndTheGamePlaysOn) {
    const std::pair<std::string, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"save.db", [](const auto& file) { mkfifo(file.c_str(), 0600); }},
        {"save.db-wal", [](const auto& file) { mkfifo(file.c_str(), 0600); }},
        {"analytics/gameanalytics.jsonl", [](const auto& file) { mkfifo(file.c_str(), 0600); }},
        {"save.db", [](const auto& file) { std::filesystem::create_symlink("/dev/null", file); }},
    };
    for (const auto& [name, make] : cases) {
        const GameRun game;
        const std::filesystem::path file = game.DataFolder() / name;
        std::filesystem::create_directories(file.parent_path());
        make(file);

        Process process = game.Start({"--headless", "--script", "-"});
        process.Send(kShowProgress);
        EXPECT_TRUE(process.AwaitOutput("LevelLabel=", 30)) << name << '\n' << process.Log();
        process.Signal(SIGTERM);
        const GameResult run{process.Finish(10)};
        EXPECT_EQ(run.status, 0) << name << '\n' << run.log;
        EXPECT_THAT(run.Texts("LevelLabel"), testing::ElementsAre("Level 1")) << name;
        EXPECT_THAT(run.log, testing::HasSubstr("not a regular file")) << name;
        EXPECT_EQ(run.log.find("warning: "), run.log.rfind("warning: ")) << name << '\n' << run.log;
    }
}

TEST(Progress, FilesFarLargerThanAnyTheGameWritesAreRefusedUnreadAndTheGamePlaysOn) {
    const GameRun game;
    const std::filesystem::path files[] = {game.DataFolder() / "Velmora/Quillbrook/sound.settings",
                                           game.DataFolder() / "remote-config.json"};
    for (const std::filesystem::path& file : files) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file).put('{');
        std::filesystem::resize_file(file, std::uintmax_t{64} << 30);  // Sparse: it takes no room on the disk.
    }

    Process process = game.Start({"--headless", "--script", "-"});
    // The settings window reads the remote configuration.
    process.Send("until Lobby\ntext LobbyDiamonds\ntap SettingsButton\nwait 30\ntree\n");
    ASSERT_TRUE(process.AwaitOutput("[Qwyn] GameCore", 60)) << process.Log();
    EXPECT_LT(process.PeakMemory(), 500);
    const GameResult run{process.Finish()};
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_THAT(run.Texts("LobbyDiamonds"), testing::ElementsAre("x0"));
    EXPECT_THAT(run.Errors(), testing::IsEmpty());
    std::size_t warnings = 0;
    for (std::size_t at = run.log.find("warning: "); at != std::string::npos; at = run.log.find("warning: ", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, std::size(files)) << run.log;
    for (const std::filesystem::path& file : files) {
        const std::string warning = fmt::format("{} holds 68719476736 bytes", file.string());
        EXPECT_THAT(run.log, testing::HasSubstr(warning));
    }
}

}  // namespace
}  // namespace Qwyn
