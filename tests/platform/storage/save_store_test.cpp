/*
 * Drives the save through SaveStore and SaveFile on real files in the data folder and checks,
 * after each kind of trouble, which values are read back, which files lie there and what
 * LogLines() holds. Trouble comes from guards that bend a process limit or SQLite's default VFS
 * while they live, from plain SQLite connections that play another program, and from forked games
 * that end by SIGKILL. Restart() closes the current save, so the next SaveStore call reads the
 * file as a new start would. The current save, the data folder's path, the size limit and the
 * default VFS belong to the whole process, so a test closes or undoes what it changed before the
 * next case relies on it. Log lines add up over a test, hence the many checks on only those after
 * a remembered count.
 */
#include "platform/storage/save_store.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <ranges>
#include <thread>

#include "platform/runtime/application.h"
#include "platform/storage/files.h"
#include "platform/storage/save_file.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// While it lives no file can grow past that many bytes, as on a disk that is full, or nearly.
class FullDisk {
public:
    // With the default room of 0 no byte can be written to a regular file, not even over old ones,
    // as a write that begins at or past the limit fails. Pipes are not bound by it, so forked
    // games can still report.
    explicit FullDisk(rlim_t room = 0) {
        // The kernel sends SIGXFSZ to a process that writes past the limit, and its default action
        // ends the process. Once it is ignored, the write fails with EFBIG instead, which the code
        // under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_before);
        // Only the soft limit goes down. The hard one is kept as it was, because an ordinary
        // process may not raise that again and the destructor could not put the old limit back.
        const rlimit limit{room, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &_before); }

private:
    rlimit _before{};
};

/// While it lives SQLite can make no file that is not there yet, as on a disk with no room left for one.
class NoRoomForNewFiles {
public:
    // Starts from a copy of the usual VFS, so everything but xOpen works as before: locks,
    // deletes, sleeps and the rest are the same functions.
    NoRoomForNewFiles() : _vfs(*Usual()) {
        // SQLite tells VFSes apart by name, so the copy must not keep the name of the one it was
        // taken from.
        _vfs.zName = "no room for new files";
        // SQLite takes a plain function pointer here, so the lambda can capture nothing and
        // reaches the real VFS through the static Usual().
        _vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
            // SQLite passes no name for a temporary file, and those go through. The create flag
            // alone is not enough to refuse, as it is also set for files that may exist: a save.db
            // that is there opens, while a missing save.db-wal fails.
            if (name && (flags & SQLITE_OPEN_CREATE) != 0 && !fs::exists(name)) {
                // Leaves the reason where a failed open(2) on a full disk leaves it, for code that
                // words its warning from errno.
                errno = ENOSPC;
                return SQLITE_CANTOPEN;
            }
            // The real VFS is handed itself and not the copy, so it works on its own structure.
            return Usual()->xOpen(Usual(), name, file, flags, outFlags);
        };
        // The 1 makes it the default, so each later open that names no VFS goes through it.
        // Connections that are open already keep the VFS they were opened with.
        sqlite3_vfs_register(&_vfs, 1);
    }
    // SQLite holds the address of _vfs. A copied guard would have another address, and its
    // destructor would undo a registration that was not its own.
    NoRoomForNewFiles(const NoRoomForNewFiles&) = delete;
    NoRoomForNewFiles& operator=(const NoRoomForNewFiles&) = delete;
    ~NoRoomForNewFiles() {
        // The usual VFS becomes the default before this one is taken out. In the other order
        // SQLite would choose a new default by itself.
        sqlite3_vfs_register(Usual(), 1);
        sqlite3_vfs_unregister(&_vfs);
    }

private:
    static sqlite3_vfs* Usual() {
        // Looked up once, on the first call, which the constructor makes before it registers its
        // own VFS. A fresh lookup later would find this guard's VFS as the default, and xOpen
        // would call itself without end.
        static sqlite3_vfs* const usual = sqlite3_vfs_find(nullptr);
        return usual;
    }

    // Must stay at its address until it is unregistered, since SQLite links the structure itself
    // into its list.
    sqlite3_vfs _vfs;
};

/// While it lives SQLite's every open of a save fails with that result, as when it cannot read the file at all.
class FailingOpens {
public:
    // The result is any SQLite error code. Tests use it to tell a plain error from a file that
    // could not be opened, which the game treats differently.
    explicit FailingOpens(int result) : _vfs(*sqlite3_vfs_find(nullptr)) {
        usual = sqlite3_vfs_find(nullptr);
        failure = result;
        _vfs.zName = "failing opens";
        _vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
            // Only the main database file is refused. Logs, journals and temporary files still
            // open, though without the main file SQLite seldom gets that far.
            if ((flags & SQLITE_OPEN_MAIN_DB) != 0) return failure;
            return usual->xOpen(usual, name, file, flags, outFlags);
        };
        sqlite3_vfs_register(&_vfs, 1);
    }
    FailingOpens(const FailingOpens&) = delete;
    FailingOpens& operator=(const FailingOpens&) = delete;
    ~FailingOpens() {
        // Same order as in the other guard: a known default first, then this one goes.
        sqlite3_vfs_register(usual, 1);
        sqlite3_vfs_unregister(&_vfs);
    }

private:
    // Static because the captureless lambda above has no object to ask. So only one guard may live
    // at a time: a second would find the first as the usual VFS, and the first would then call
    // itself through this pointer.
    static inline sqlite3_vfs* usual = nullptr;
    static inline int failure = SQLITE_OK;
    sqlite3_vfs _vfs;
};

/// The bytes of a database that another program made with these statements.
std::string DatabaseMadeWith(const char* sql) {
    // The file stands in the data folder, which has to exist by then, as SQLite makes a file but
    // no folders. It is gone again on return, so listings of the folder don't show it.
    const fs::path file = Application::Info.dataFolder / "elsewhere.db";
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    // One call runs all the statements in the text, and stops at the first that fails.
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Closed before the bytes are read, so that the one file holds everything and no connection
    // still has it open.
    sqlite3_close(other);
    std::string bytes = ReadFile(file);
    fs::remove(file);
    return bytes;
}

/// The schema and the entries of a database, in words, as another program reads them.
std::string Dump(const fs::path& file) {
    sqlite3* reader = nullptr;
    // Opened to read only, so looking at a save or at a copy set aside changes neither.
    sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
    std::string dump;
    // Called once for each row, of both queries. A cell is followed by a bar, so the row of level
    // 7 adds "progress/level|integer|7|".
    const auto add = [](void* text, int columns, char** values, char**) {
        for (int column = 0; column < columns; ++column) {
            static_cast<std::string*>(text)->append(values[column] ? values[column] : "null").append("|");
        }
        // Anything but 0 would make sqlite3_exec stop after the first row.
        return 0;
    };
    // quote() keeps the type visible: a text 7 comes out as '7' with its quotes and an integer as
    // 7, so two dumps are equal only if the stored types are too.
    sqlite3_exec(reader, "SELECT sql FROM sqlite_schema; SELECT key, type, quote(value) FROM entries", add, &dump,
                 nullptr);
    sqlite3_close(reader);
    return dump;
}

/// The table of a save, holding level 7.
constexpr std::string_view kOwnTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY, type TEXT NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO entries VALUES ('progress/level', 'integer', 7);";

// The fixture of all save tests. A key that goes through SaveStore has a prefix in the file:
// "level" here is the row 'progress/level' there, which is why tests that use SaveFile, Database
// or SQL spell it out.
class SaveStoreTest : public EngineTest {
protected:
    // Runs after an ASSERT that left the test early too, so no save stays open into the next test.
    ~SaveStoreTest() override { Restart(); }

    // Worked out anew at each call, because some tests change the data folder before they start.
    static fs::path File() { return Application::Info.dataFolder / "save.db"; }
    static void Restart() { SaveFile::CloseCurrent(); }

    /// Leaves the level in the write-ahead log only, as a kill does.
    static void SaveLevelWithoutFlush(std::int32_t level) { SaveFile(File()).Set("progress/level", level); }

    /// A change and a win after `what` are both in the save that the next start reads.
    static void ExpectToSaveAfter(std::string_view what) {
        // Two writes by two paths, a single entry and then a joint one. The 9 replaces the 8, so
        // reading 8 afterwards would mean that the joint write was lost.
        SaveStore::SetInt("level", 8);
        SaveStore::SetInts({{"level", 9}, {"diamonds", 5}});
        // Asked before the close, while the session that wrote is still the current one.
        EXPECT_TRUE(SaveStore::IsSaving()) << what;
        Restart();
        EXPECT_EQ(SaveStore::GetInt("level"), 9) << what;
        EXPECT_EQ(SaveStore::GetInt("diamonds"), 5) << what;
        // Leaves the save closed, so a caller may open, replace or remove the file without a
        // connection of the game on it.
        Restart();
    }
};

TEST_F(SaveStoreTest, KeepsEachTypeAndReadsAnyOtherAsTheFallback) {
    // In a SQLite URI "?" and "#" end the path and "%41" stands for "A". The save must land under
    // the literal name, which the check that File() exists confirms.
    Application::Info.dataFolder /= "odd ?#%41 name";
    const DateTime moment = DateTime::FromEpoch(TimeSpan(17'000'000'001'234'567));
    // The quote and semicolon would break SQL that had the text pasted in, 0xff is no valid UTF-8,
    // and the NUL would end a C string. The NUL is added as a char, since "\0more" as a literal
    // would end there.
    const std::string text = std::string("it's день; \xff") + '\0' + "more";
    SaveStore::SetInt("level", INT32_MIN);
    SaveStore::SetBool("sound", false);
    SaveStore::SetText("name", text);
    SaveStore::SetText("empty", {});
    SaveStore::SetText("digits", "12");
    SaveStore::SetInt("none", 0);
    SaveStore::SetDateTime("claimed", moment);
    // The same key as in the store above, with another value: the two must not share an entry, or
    // the INT32_MIN would be gone.
    Preferences::SetInt("level", 7);
    // From here on values come out of the file and not out of the session that set them.
    Restart();

    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(SaveStore::GetInt("level"), INT32_MIN);
    EXPECT_EQ(Preferences::GetInt("level"), 7);
    EXPECT_FALSE(SaveStore::GetBool("sound", true));
    EXPECT_EQ(SaveStore::GetText("name"), text);
    // An empty text is an entry like any other, so the fallback must not take its place.
    EXPECT_EQ(SaveStore::GetText("empty", "fallback"), "");
    EXPECT_EQ(SaveStore::GetDateTime("claimed", {}), moment);
    // The stored moment is one and the same, yet with a local fallback it must come back as a
    // local time.
    EXPECT_EQ(SaveStore::GetDateTime("claimed", moment.ToLocal()).Kind(), DateTimeKind::Local);
    // A stored 0 counts as present. Were it taken for a missing entry, the result would be 5.
    EXPECT_EQ(SaveStore::GetCount("none", 5), 0);

    // Checked before the reads of wrong types below, so that their lines are the first ones.
    EXPECT_THAT(LogLines(), testing::IsEmpty());
    // Each key that holds another type says so once, by name, and the missing one not at all.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass warns and the second must stay silent, since a game may ask for the same
        // key in every frame.
        for (const char* key : {"missing", "sound", "digits", "claimed"})
            EXPECT_EQ(SaveStore::GetInt(key, 5), 5) << key;
        EXPECT_EQ(SaveStore::GetText("level", "fallback"), "fallback");
    }
    const std::string file = File().string();
    // Two passes of five reads give four lines, in the order of the first reads: sound, digits,
    // claimed, level.
    EXPECT_THAT(LogLines(),
                ElementsAre(AllOf(HasSubstr(file), HasSubstr("progress/sound as a flag")),
                            HasSubstr("progress/digits as a text"), HasSubstr("progress/claimed as a date"),
                            HasSubstr("progress/level as an integer, which the game cannot read as a text")));
}

TEST_F(SaveStoreTest, EntriesThatDoNotFitTheirTypeReadAsTheFallbackAndSaySoOnce) {
    // The game makes the file and its table first, so the edits below go into a save of its own
    // form.
    SaveStore::SetInt("level", 3);
    Restart();
    sqlite3* editor = nullptr;
    sqlite3_open(File().c_str(), &editor);
    // The value column declares no type, so SQLite stores each value as it is written, '7' as text
    // and 302.5 as a real. 9223372036854775808 is one more than a 64-bit integer holds, so SQLite
    // reads it as a real, which the warning shows as 9.2...
    const char* edit =
        "INSERT INTO entries VALUES ('progress/huge', 'integer', 5000000000), ('progress/word', 'integer', 'x'),"
        "('progress/digits', 'text', '3'), ('progress/real', 'integer', 302.5), ('progress/bytes', 'integer', x'01'),"
        "('progress/wide', 'integer', 9223372036854775808), ('progress/colour', 'colour', 'red'),"
        "('progress/negative', 'integer', -5), ('progress/far', 'date-time', 9223372036854775807),"
        "('progress/typed', 'integer', '7'), ('progress/spaced', 'integer', ' 7')";
    EXPECT_EQ(sqlite3_exec(editor, edit, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(editor);

    // What no type can hold is named in one warning, as the whole save is kept before the game writes.
    const std::pair<const char*, const char*> unfit[] = {
        {"huge", "the number 5000000000"},
        {"word", "text"},
        {"real", "the number 302.5"},
        {"bytes", "raw bytes"},
        {"wide", "the number 9.2"},
        {"colour", "\"colour\""},
        {"spaced", "text"},
    };
    // The first read opens the save, and with that comes the one warning about all seven unfit
    // entries, before any of them is asked for.
    EXPECT_EQ(SaveStore::GetInt("level"), 3);
    // Has to hold before the checks below may index the first line.
    ASSERT_EQ(LogLines().size(), 1);
    for (const auto& [key, held] : unfit) {
        EXPECT_THAT(LogLines()[0], AllOf(HasSubstr(fmt::format("progress/{} as", key)), HasSubstr(held))) << key;
    }
    // The warning also names the copy that was kept. 'progress/typed' is missing from it because
    // the text '7' still reads as the integer 7, while ' 7' with its space does not.
    EXPECT_THAT(LogLines()[0], AllOf(HasSubstr(File().string() + ".foreign-1"), Not(HasSubstr("progress/typed"))));
    // The rest each warn once, as they are read as what they are not.
    for (int pass = 0; pass < 2; ++pass) {
        // These were named when the save was opened, so reading them gives the fallback and adds
        // no line.
        for (const auto& [key, held] : unfit) EXPECT_EQ(SaveStore::GetInt(key, 1), 1) << key;
        EXPECT_EQ(SaveStore::GetInt("digits", 1), 1);
        EXPECT_EQ(SaveStore::GetInt("typed", 1), 7);
        EXPECT_EQ(SaveStore::GetInt("negative", 1), -5);
        // The entry is a sound integer, so GetInt returns -5, but a count cannot be negative and
        // GetCount falls back to 1 with a warning.
        EXPECT_EQ(SaveStore::GetCount("negative", 1), 1);
        // The largest 64-bit value lies past what a DateTime can hold, so the fallback, here the
        // minimum, is returned.
        EXPECT_TRUE(SaveStore::GetDateTime("far", {}).IsMinimum());
    }
    EXPECT_THAT(std::vector(LogLines().begin() + 1, LogLines().end()),
                ElementsAre(HasSubstr("progress/digits as a text"), HasSubstr("progress/negative as the number -5"),
                            HasSubstr("progress/far as a moment too far")));
    Restart();
    EXPECT_EQ(SaveStore::GetInt("typed"), 7);
    // One line for the unfit entries and three for the mistyped reads make 4. The start after
    // Restart() finds nothing new to tell.
    EXPECT_EQ(LogLines().size(), 4);
}

// A forked writer raises the level without end and reports each number only after SetInt has
// returned, so whatever arrives in the pipe is a promise. The parent kills it at a random moment
// and then reads the file: the level may be higher than the last report, but not lower.
TEST_F(SaveStoreTest, NoWriteThatHasReturnedIsLostToAKill) {
    // A fixed seed gives the same row of pauses on each run, though where in a write the kill
    // lands still depends on the machine.
    std::mt19937 random(1);
    std::int32_t confirmed = 0;
    for (int round = 0; round < 200; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        // No save is open in the parent at this point, as each round ends with Restart(). A SQLite
        // connection must not be carried over a fork.
        const pid_t writer = fork();
        // The child doesn't leave this loop except by the kill or by _exit, so it never runs the
        // parent's code below.
        while (writer == 0) {
            const std::int32_t level = SaveStore::GetInt("level") + 1;
            SaveStore::SetInt("level", level);
            // Four bytes go into a pipe in one piece, so the parent cannot read half a number even
            // if the kill falls here. _exit skips the destructors and exit handlers that the child
            // inherited.
            if (write(channel[1], &level, sizeof(level)) < 0) _exit(1);
            // Closes the save now and then, so that kills also fall into a close and the open
            // after it.
            if (level % 50 == 0) Restart();
        }
        // From the first write on, however slowly the writer starts on a busy machine.
        close(channel[1]);
        std::int32_t first = 0;
        // Waits until one write is confirmed. If the writer ended before that, the pipe would be
        // at its end and the read would give 0 instead of hanging, because the parent closed its
        // own writing end.
        ASSERT_EQ(read(channel[0], &first, sizeof(first)), sizeof(first)) << "round " << round;
        confirmed = std::max(confirmed, first);
        usleep(random() % 10'000);
        kill(writer, SIGKILL);
        // The dead writer has to be gone before its save is opened. Its end of the pipe is closed
        // by then too, so the loop below stops at the last number that it reported.
        waitpid(writer, nullptr, 0);
        while (read(channel[0], &confirmed, sizeof(confirmed)) > 0) continue;
        close(channel[0]);

        // If 41 was the last report, 41 passes, and so does 42, saved but killed before its
        // report. 40 would be a lost write.
        ASSERT_GE(SaveStore::GetInt("level"), confirmed) << "round " << round;
        Restart();
    }
    // Shows that the rounds did confirm something, as 0 >= 0 would pass as well.
    EXPECT_GT(confirmed, 0);
    EXPECT_THAT(LogLines(), testing::IsEmpty());
}

// As above, but for two entries written in one call: diamonds are five times the level after each
// win, so any other pair found after a kill is half a win.
TEST_F(SaveStoreTest, NoKillLeavesAJointWriteHalfDone) {
    std::mt19937 random(2);
    for (int round = 0; round < 100; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            // Reads the level once and then counts on by itself, so the loop spends nearly all of
            // its time in joint writes, where the kill should fall.
            for (std::int32_t level = SaveStore::GetInt("level") + 1;; ++level) {
                SaveStore::SetInts({{"level", level}, {"diamonds", level * 5}});
                // Tells the parent once, after the first joint write. std::exchange leaves -1
                // behind as the end is closed, so later turns skip both the write and the close.
                if (started[1] >= 0 && (write(started[1], "w", 1) < 0 || close(std::exchange(started[1], -1)) < 0)) {
                    _exit(1);
                }
            }
        }
        close(started[1]);
        char written = 0;
        // Until this byte arrives the pause doesn't begin, so a slow start of the child cannot
        // make a round empty.
        ASSERT_EQ(read(started[0], &written, 1), 1) << "round " << round;
        close(started[0]);
        usleep(random() % 5'000);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        // Level 12 with 60 diamonds is whole. Level 12 with 55 would mean that only one of the two
        // entries was written.
        ASSERT_EQ(SaveStore::GetInt("diamonds"), SaveStore::GetInt("level") * 5) << "round " << round;
        Restart();
    }
    // Guards against a run in which nothing was saved, since 0 == 0 * 5 holds too.
    EXPECT_GT(SaveStore::GetInt("level"), 0);
}

/// The step of a rescue at which the game ends as by a kill; none at 0.
int killedAtStep = 0;

// Runs nine troubles with a kill at none or one of five steps, 54 cases of two forked games each.
// The first game wins twice and dies. The second meets the trouble, wins again and dies in the
// rescue or after it. Then the parent checks the level, the diamonds, the other name of the file
// and the list of files left in the folder.
TEST_F(SaveStoreTest, AKillAtAnyStepOfARescueLosesNoWinAndLeavesNoPile) {
    // Outside the data folder, so clearing the folder leaves it alone and the listing at the end
    // doesn't count it, yet beside it, as a hard link needs the same file system.
    const fs::path snapshot = Application::Info.dataFolder.parent_path() / "snapshot.db";
    const std::string log = File().string() + "-wal";
    struct Trouble {
        // Goes into the messages of failed checks, together with the step.
        std::string_view name;
        std::function<void()> atStart;  ///< After a kill that left the last win in the log.
        std::function<void()> midRun;   ///< After a win, in its frame.
        bool isKeptAside = false;       ///< Else nothing is left beside the new save.
        /// Until the new save stands, what another program removed is in memory alone: a kill loses it.
        bool isOnlyInMemory = false;
        bool isLookedAtAlone = false;  ///< The next frame only looks at the files, and no win follows.
    };
    const Trouble troubles[] = {
        {"a second name on the save at the start", [&] { fs::create_hard_link(File(), snapshot); }, {}},
        {"a second name on the log of a kill", [&] { fs::create_hard_link(log, snapshot); }, {}},
        {"a second name on the save mid-run", {}, [&] { fs::create_hard_link(File(), snapshot); }},
        {"a second name on the log mid-run", {}, [&] { fs::create_hard_link(log, snapshot); }},
        {"the log removed mid-run", {}, [&] { fs::remove(log); }, false, true},
        {"the save removed mid-run", {}, [] { fs::remove(File()); }, false, true},
        {"the log removed, and a frame without a change", {}, [&] { fs::remove(log); }, false, true, true},
        {"the save removed, and a frame without a change", {}, [] { fs::remove(File()); }, false, true, true},
        {"a value that cannot be read",
         [] {
             // Runs as the second game starts and before its first read, so this is the only
             // connection to the save in the process.
             sqlite3* editor = nullptr;
             sqlite3_open(File().c_str(), &editor);
             sqlite3_exec(editor, "INSERT INTO entries VALUES ('progress/real', 'integer', 0.5)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(editor);
         },
         {},
         true},
    };
    // The loop below also runs step 0, which matches no step of a rescue and so lets the game live
    // to its end.
    constexpr int kSteps = 5;
    // Each win pays 5 diamonds and moves on a level: a total that does not fit is a win lost or paid twice.
    const auto win = [](int channel) {
        // Takes both numbers from the store, so a win after a rescue builds on what the rescue
        // kept.
        const std::int32_t level = SaveStore::GetInt("level") + 1;
        // Both in one call, so level and diamonds reach the file together or not at all.
        SaveStore::SetInts({{"level", level}, {"diamonds", SaveStore::GetInt("diamonds") + 5}});
        // Reported after the write has returned: a kill in between leaves a saved level one above
        // the last report.
        if (write(channel, &level, sizeof(level)) < 0) _exit(1);
    };
    for (const Trouble& trouble : troubles) {
        for (int step = 0; step <= kSteps; ++step) {
            const std::string name = fmt::format("{}, killed at step {}", trouble.name, step);
            // Each case begins with no save at all. The snapshot has to go as well, or the hard
            // link could not be made under its name.
            fs::remove_all(Application::Info.dataFolder);
            fs::remove(snapshot);
            int channel[2];
            ASSERT_EQ(pipe(channel), 0);
            // The untroubled game runs first and leaves level 2 with 10 diamonds. The loop waits
            // for each game, so the two don't meet.
            for (const bool isTroubled : {false, true}) {
                const pid_t game = fork();
                if (game == 0) {
                    close(channel[0]);
                    if (isTroubled && trouble.atStart) trouble.atStart();
                    killedAtStep = isTroubled ? step : 0;
                    // Hook and step are set in the child alone, so the parent can open and mend
                    // the save afterwards without being killed.
                    SaveFile::onRescueStep = [](int at) {
                        if (at == killedAtStep) raise(SIGKILL);
                    };
                    win(channel[1]);
                    if (isTroubled && trouble.midRun) trouble.midRun();
                    if (isTroubled && trouble.isLookedAtAlone) {
                        // One frame and a question, without any change: the trouble must be
                        // noticed by looking at the files and not only by a write that fails.
                        Step();
                        SaveStore::IsSaving();
                        raise(SIGKILL);
                    }
                    win(channel[1]);
                    // Without a kill in the rescue, the log is moved into the file: nothing goes through another name.
                    if (step == 0) SaveFile::FlushCurrent();
                    // SIGKILL cannot be caught, so the child ends here and doesn't go on with the
                    // loops of the test.
                    raise(SIGKILL);
                }
                int status = 0;
                waitpid(game, &status, 0);
                // A game that ended by _exit(1) or a failed start would not have ended by a
                // signal.
                ASSERT_TRUE(WIFSIGNALED(status)) << name << ": status " << status;
            }
            // Now no writing end is left, so the loop below reads up to the end and keeps the last
            // level. At most four numbers were waiting, far less than a pipe holds, so no game was
            // blocked on its report.
            close(channel[1]);
            std::int32_t confirmed = 0;
            while (read(channel[0], &confirmed, sizeof(confirmed)) > 0) continue;
            close(channel[0]);

            const std::int32_t level = SaveStore::GetInt("level");
            // When the only copy was in memory, a kill at step 1 may lose the last win, so the
            // level isn't compared there. From step 2 on it must be kept. Step 0 is compared
            // exactly further down.
            if (!trouble.isOnlyInMemory || step >= 2) {
                EXPECT_TRUE(level == confirmed || level == confirmed + 1)
                    << name << ": " << level << " after " << confirmed;
            }
            // Holds in every case, even where a win may be lost: 5 for each level, neither half a
            // win nor one paid twice.
            EXPECT_EQ(SaveStore::GetInt("diamonds"), level * 5) << name;
            if (step == 0) {
                // Two wins of the first game and two of the second make 4. A second game that only
                // looks after its first win stops at 3.
                EXPECT_EQ(level, trouble.isLookedAtAlone ? 3 : 4) << name;
            }
            // The other name keeps what it held, and the game no longer writes through it.
            if (fs::exists(snapshot)) {
                // The snapshot must be alone with its file: the save has moved to a file of its
                // own.
                EXPECT_EQ(fs::hard_link_count(snapshot), 1) << name;
                std::int32_t held = 0;
                try {
                    // at() throws if the level is missing, get() if it is no integer, and opening
                    // a bare log as a database can throw as well. All of these count as holding no
                    // level.
                    held = std::get<std::int32_t>(
                        Database(snapshot, Database::Access::PeekSettled).ReadAll().at("progress/level"));
                } catch (const std::exception&) {
                    held = 0;  // A log, or a save that holds no level.
                }
                // The first game got to 2. A 3 or more would have come through the other name from
                // the second game.
                EXPECT_LT(held, 3) << name;
            }
            // The folder is listed with the save closed, and its log is still expected there.
            Restart();
            // What only repeats the save is left to its other names, or removed: no copy is made of it.
            std::vector<std::string> files;
            for (const auto& file : fs::directory_iterator(Application::Info.dataFolder)) {
                files.push_back(file.path().filename().string());
            }
            // A directory is read in no given order. Sorted by bytes "-" comes before ".", which
            // gives the order of the names in the list below.
            std::ranges::sort(files);
            // A kill before the new save stands may leave the log of a removed save, which only that save could read.
            if (trouble.isOnlyInMemory && step > 0 && step < kSteps) std::erase(files, "save.db-wal.damaged-1");
            const std::vector<std::string> kept = {"save.db", "save.db-wal", "save.db.foreign-1"};
            // Unless the trouble is one that keeps the old save, the last of the three names is
            // cut from the expected list, so a copy made without need fails the case.
            EXPECT_EQ(files, std::vector(kept.begin(), kept.end() - (trouble.isKeptAside ? 0 : 1))) << name;
        }
    }
}

// Puts nine broken or foreign files in the place of the save, one after another. Each must be read
// as far as it can be, moved aside whole, and followed by a save that takes changes again.
TEST_F(SaveStoreTest, ADamagedOrForeignSaveIsReadSetAsideAndSavedAnew) {
    SaveLevelWithoutFlush(3);
    // Taken while level 3 is in the log alone. This log is later laid beside files that it doesn't
    // belong to.
    const std::string log = ReadFile(File().string() + "-wal");
    SaveFile(File()).Flush();
    const std::string sound = ReadFile(File());
    // Byte 18 of a SQLite header is the write version of the format. 0x7f lies above the versions
    // that SQLite knows, so it opens the file but refuses to write to it.
    constexpr std::size_t kWriteVersion = 18;
    struct Save {
        std::string bytes;
        std::string log;
        std::int32_t level = 0;  ///< As read from them.
    };
    // The order matters: entry i is expected to end up as ".damaged-" with the number i + 1, as
    // the numbers go up over the whole test.
    const Save damaged[] = {
        {"this is no database"},
        {std::string(sound).replace(kWriteVersion, 1, "\x7f"), "", 3},  // It may be read, not written.
        {sound.substr(0, sound.size() / 2)},
        {sound.substr(0, 4096) + std::string(sound.size() - 4096, '\x7f')},
        {""},
        {"x"},
        {"", log},
        {std::string(sound).replace(kWriteVersion, 1, "\x7f"), log, 3},  // A log that fits no damaged save.
        {DatabaseMadeWith("CREATE TABLE scores (name, points)")},
    };

    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        WriteFile(File(), damaged[i].bytes);
        if (!damaged[i].log.empty()) WriteFile(File().string() + "-wal", damaged[i].log);
        // Asked twice, here from the damaged file itself and after the Restart() below from the
        // save that was made anew.
        EXPECT_EQ(SaveStore::GetInt("level"), damaged[i].level) << i;
        SaveStore::SetInt("diamonds", 1);
        Restart();
        EXPECT_EQ(SaveStore::GetInt("level"), damaged[i].level) << i;
        EXPECT_EQ(SaveStore::GetInt("diamonds"), 1) << i;
        Restart();
        // Two starts, but one warning: the second finds the new save in order. An ASSERT, as
        // back() needs a line.
        ASSERT_EQ(LogLines().size(), i + 1) << i;
        EXPECT_THAT(LogLines().back(), HasSubstr("damaged"));
        EXPECT_THAT(LogLines().back(), HasSubstr(damaged[i].level == 0 ? "starts fresh" : "goes on")) << i;
        // Removed with the save closed, so the next case writes its file into an empty place,
        // while the copies set aside stay and keep their numbers.
        fs::remove(File());
    }
    // Looked at only after all cases, which also shows that no later copy was written over an
    // earlier one.
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        const std::string aside = File().string() + ".damaged-" + std::to_string(i + 1);
        // EXPECT_TRUE on the comparison keeps a failure from printing two whole databases.
        EXPECT_TRUE(ReadFile(aside) == damaged[i].bytes) << i;
        if (!damaged[i].log.empty()) {
            // A log goes along with its save and under the matching name, the copy's own name plus
            // "-wal", where SQLite would look for it.
            EXPECT_EQ(ReadFile(aside + "-wal"), damaged[i].log) << i;
        }
    }
}

TEST_F(SaveStoreTest, WhatAToolWritesIsReadAndWhatCannotBeReadIsKeptWholeBeforeAWrite) {
    // As a save editor stores what a player types, or a tool reshapes the table.
    struct Edit {
        std::string_view name;
        // Runs after the table and both of its entries are there, so it changes or moves those
        // too.
        std::string sql;     ///< Over the table of a save.
        bool isKeptAside;    ///< Else it is written into, and what the tool added left alone.
        std::int32_t level;  ///< As the game reads it.
    };
    // Four edits leave a table that the game can write into and three do not. For those three the
    // whole file is kept as ".foreign-1" before the first write.
    const Edit edits[] = {
        {"type words in capitals", "UPDATE entries SET type = upper(type)", false, 7},
        {"numbers as text", "UPDATE entries SET value = CAST(value AS TEXT)", false, 7},
        {"numbers as reals", "UPDATE entries SET value = CAST(value AS REAL)", false, 7},
        {"an added column", "ALTER TABLE entries ADD COLUMN note TEXT DEFAULT 'mine'", false, 7},
        {"a table without a key",
         "ALTER TABLE entries RENAME TO old; CREATE TABLE entries (key, type, value);"
         "INSERT INTO entries SELECT * FROM old; DROP TABLE old",
         true, 7},
        {"a view in place of the table", "ALTER TABLE entries RENAME TO old; CREATE VIEW entries AS SELECT * FROM old",
         true, 7},
        {"a value that no type can hold",
         "INSERT INTO entries VALUES ('progress/real', 'integer', 302.5), ('progress/colour', 'colour', 'red')", true,
         7},
    };
    for (const auto& [name, sql, isKeptAside, level] : edits) {
        // Log lines go on over all edits, so each case looks only at the lines from here on.
        const std::size_t before = LogLines().size();
        fs::remove_all(Application::Info.dataFolder);
        fs::create_directories(Application::Info.dataFolder);
        // 'progress/stars' is an entry that the test doesn't change afterwards, so it shows what
        // becomes of those that were only read.
        const std::string bytes =
            DatabaseMadeWith(std::string(kOwnTable)
                                 .append("INSERT INTO entries VALUES ('progress/stars', 'integer', 256);")
                                 .append(sql)
                                 .c_str());
        WriteFile(File(), bytes);

        EXPECT_EQ(SaveStore::GetInt("level"), level) << name;
        EXPECT_EQ(SaveStore::GetInt("stars"), 256) << name;
        // Missing in six of the edits and unreadable in the last, so the fallback is right in all
        // of them.
        EXPECT_EQ(SaveStore::GetInt("real", -1), -1) << name;
        ExpectToSaveAfter(name);
        const std::vector lines(LogLines().begin() + before, LogLines().end());
        const std::string aside = File().string() + ".foreign-1";
        if (isKeptAside) {
            // The two dumps need the tool's database and the copy set aside side by side. The
            // game's save steps away as "ours.db", the first bytes take its place for the
            // comparison, and then it comes back for the checks below.
            fs::copy_file(File(), Application::Info.dataFolder / "ours.db");
            WriteFile(File(), bytes);
            EXPECT_EQ(Dump(aside), Dump(File())) << name;
            fs::rename(Application::Info.dataFolder / "ours.db", File());
            EXPECT_THAT(lines, ElementsAre(HasSubstr("set aside as " + aside))) << name;
        } else {
            EXPECT_FALSE(fs::exists(aside)) << name;
            EXPECT_THAT(lines, IsEmpty()) << name;
        }

        // Written back in the game's own form at the first change, and what a tool added left as it was.
        sqlite3* reader = nullptr;
        sqlite3_open(File().c_str(), &reader);
        // Gives the first row as "a b", or "none" if there is no row. Both columns must be
        // non-null, since fmt refuses a null C string.
        const auto row = [reader](const char* sql) {
            sqlite3_stmt* rows = nullptr;
            sqlite3_prepare_v2(reader, sql, -1, &rows, nullptr);
            std::string text = sqlite3_step(rows) == SQLITE_ROW
                                   ? fmt::format("{} {}", reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                                                 reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)))
                                   : "none";
            // A statement left open would make the close of the reader fail as busy.
            sqlite3_finalize(rows);
            return text;
        };
        // Whatever the tool made of the type word or the number, capitals, text or a real, the
        // entry is back as an integer, although only other entries were changed.
        EXPECT_EQ(row("SELECT type, typeof(value) FROM entries WHERE key = 'progress/stars'"), "integer integer")
            << name;
        // Only the edit that adds the column has this word in it. The 9 is the level that
        // ExpectToSaveAfter wrote, and "mine" is the tool's column in the same row.
        if (std::string_view(sql).find("note") != std::string_view::npos) {
            EXPECT_EQ(row("SELECT note, value FROM entries WHERE key = 'progress/level'"), "mine 9") << name;
        }
        sqlite3_close(reader);
    }
    // The one warning names each entry that cannot be read, and what it holds.
    EXPECT_THAT(LogLines().back(), AllOf(HasSubstr("progress/real as the number 302.5"),
                                         HasSubstr("progress/colour as an entry of the type \"colour\"")));
}

TEST_F(SaveStoreTest, WhatAToolAddedToTheSaveIsLeftAloneButATriggerOnItsEntries) {
    struct Addition {
        std::string_view sql;
        bool isTrigger;  ///< Else it is kept, beside the table.
    };
    // RAISE(IGNORE) drops a write without any error, RAISE(ABORT) makes it fail, and the AFTER
    // INSERT trigger would turn the level into 99. The first and last kinds show only when the
    // values are read back, which ExpectToSaveAfter does. The name with a doubled quote checks
    // that the drop quotes names rightly.
    const Addition additions[] = {
        {"CREATE INDEX by_type ON entries (type)", false},
        {"CREATE VIEW levels AS SELECT value FROM entries WHERE key = 'progress/level'", false},
        {"CREATE TABLE scores (name, points); INSERT INTO scores VALUES ('me', 3)", false},
        {"CREATE TRIGGER keep BEFORE INSERT ON entries BEGIN SELECT RAISE(IGNORE); END", true},
        {"CREATE TRIGGER \"odd \"\"name\" BEFORE UPDATE ON entries BEGIN SELECT RAISE(ABORT, 'no'); END", true},
        {"CREATE TRIGGER twice AFTER INSERT ON entries BEGIN UPDATE entries SET value = 99 WHERE "
         "key = 'progress/level'; END; CREATE TRIGGER keep BEFORE UPDATE ON entries BEGIN SELECT RAISE(IGNORE); END",
         true},
    };
    for (const auto& [sql, isTrigger] : additions) {
        const std::size_t before = LogLines().size();
        fs::remove_all(Application::Info.dataFolder);
        fs::create_directories(Application::Info.dataFolder);
        // The folder was made again just above, which DatabaseMadeWith needs for its own file.
        WriteFile(File(), DatabaseMadeWith(std::string(kOwnTable).append(sql).c_str()));

        EXPECT_EQ(SaveStore::GetInt("level"), 7) << sql;
        ExpectToSaveAfter(sql);

        sqlite3* reader = nullptr;
        sqlite3_open(File().c_str(), &reader);
        sqlite3_stmt* objects = nullptr;
        sqlite3_prepare_v2(reader, "SELECT count(*) FROM sqlite_schema", -1, &objects, nullptr);
        ASSERT_EQ(sqlite3_step(objects), SQLITE_ROW) << sql;
        // The schema has one row for each object. A table WITHOUT ROWID keeps its key in itself
        // and needs no index row, so 1 is the table alone and 2 the table with the addition. Of
        // the two triggers in the last case neither may be left.
        EXPECT_EQ(sqlite3_column_int(objects, 0), isTrigger ? 1 : 2) << sql;
        sqlite3_finalize(objects);
        sqlite3_close(reader);
        EXPECT_FALSE(fs::exists(File().string() + ".damaged-1")) << sql;
        const std::vector lines(LogLines().begin() + before, LogLines().end());
        if (isTrigger) {
            // One line for a case, also when two triggers were dropped at once.
            EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr("trigger"), HasSubstr("dropped")))) << sql;
        } else {
            EXPECT_THAT(lines, IsEmpty()) << sql;
        }
    }
}

TEST_F(SaveStoreTest, TheLogOfAKilledGameIsSetAsideWhenTheSaveThatWasPutBackCannotTakeIt) {
    SaveStore::SetInt("diamonds", 15);
    Restart();
    // Of another shape than the killed game's file: the pages in its log fit none of this one.
    const std::string larger = DatabaseMadeWith(
        "CREATE TABLE entries (key TEXT PRIMARY KEY, type TEXT NOT NULL, value) WITHOUT ROWID;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999)"
        "  INSERT INTO entries SELECT 'progress/filler-' || i, 'integer', i FROM n;"
        "INSERT INTO entries VALUES ('progress/level', 'integer', 7);");
    // Writes level 5 to the log beside the small file and leaves it there.
    SaveLevelWithoutFlush(5);
    const std::string log = ReadFile(File().string() + "-wal");
    // Only the database is exchanged. The log of the small one still lies beside it, as when a
    // player puts back a backup after a crash.
    WriteFile(File(), larger);

    // 7 comes from the larger save. A 5 would mean that the log was played into a file that it
    // doesn't belong to.
    EXPECT_EQ(SaveStore::GetInt("level"), 7);
    EXPECT_EQ(SaveStore::GetInt("filler-2999"), 2999);
    EXPECT_TRUE(SaveStore::IsSaving());
    Restart();
    // Here the log goes aside alone, so the number follows "-wal". A log that leaves with its save
    // ends in "-wal" instead.
    const std::string aside = File().string() + "-wal.damaged-1";
    EXPECT_THAT(LogLines(), ElementsAre(AllOf(HasSubstr("does not fit the save"), HasSubstr(aside))));
    EXPECT_TRUE(ReadFile(aside) == log) << "the log is kept as it was";
}

TEST_F(SaveStoreTest, ASecondCopyStartsFromTheSameProgressAndLeavesItAlone) {
    // Stands for the copy that was started first: it has the save open and locked while the store,
    // the second copy, starts.
    std::optional<SaveFile> first(File());
    first->Set("progress/level", 3);

    EXPECT_EQ(SaveStore::GetInt("level"), 3);
    // Written after the second copy has read the save, so the second copy's progress is now out of
    // date.
    first->Set("progress/level", 9);
    first.reset();
    // The first copy is gone, but the save moved on from 3 to 9 meanwhile, so this change must not
    // be written over it.
    SaveStore::SetInt("level", 4);
    // The second copy still plays on with its own numbers in memory.
    EXPECT_EQ(SaveStore::GetInt("level"), 4);
    Restart();

    EXPECT_EQ(SaveStore::GetInt("level"), 9);
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("another copy")));
}

/// Another program that holds the save in a transaction of its own, from another process, until it is let go.
class Holder {
public:
    // Returns once the other process is in its transaction. The caller must have closed the save
    // first, as the child is a fork and must not inherit an open connection.
    Holder(const fs::path& file, const char* sql) {
        int ready[2];
        // Each call gives 0 or -1, so the two joined by | are 0 only if both pipes were made.
        EXPECT_EQ(pipe(ready) | pipe(_release), 0);
        _process = fork();
        if (_process == 0) {
            // The child would otherwise hold the writing end of the pipe that it waits on, and the
            // wait below would not end.
            close(_release[1]);
            sqlite3* other = nullptr;
            const bool isHolding = sqlite3_open(file.c_str(), &other) == SQLITE_OK &&
                                   sqlite3_exec(other, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            // Says "r" only after the statements have run. If they fail, the exit closes the pipe
            // and the parent reads 0 bytes instead of 1.
            if (!isHolding || write(ready[1], "r", 1) != 1) _exit(1);
            char ignored = 0;
            while (read(_release[0], &ignored, 1) > 0) continue;
            // Closing the connection ends the transaction and gives up its locks.
            sqlite3_close(other);
            _exit(0);
        }
        close(ready[1]);
        close(_release[0]);
        char answer = 0;
        EXPECT_EQ(read(ready[0], &answer, 1), 1) << sql;
        close(ready[0]);
    }
    // The holder owns a process and a pipe end. A copy would let go and wait for the same process
    // a second time.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { LetGo(); }

    void LetGo() {
        // Makes a second call do nothing, such as the destructor's after an explicit LetGo(), and
        // covers a fork that failed with -1.
        if (_process <= 0) return;
        // The end of the pipe is the signal to let go. The wait that follows makes sure that the
        // locks are gone when this returns.
        close(_release[1]);
        int status = 0;
        waitpid(std::exchange(_process, 0), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

private:
    pid_t _process = 0;
    int _release[2] = {-1, -1};
};

TEST_F(SaveStoreTest, AProgramThatHoldsTheSaveIsWaitedForAndTheSaveTakenAtTheNextChange) {
    // BEGIN alone locks nothing until the first read, hence the SELECT: the first program only
    // reads, and the second shuts everybody else out.
    const char* holds[] = {"BEGIN; SELECT count(*) FROM entries", "BEGIN EXCLUSIVE"};
    for (const char* sql : holds) {
        const std::size_t before = LogLines().size();
        // Makes the table that the holder's SELECT needs, and the level that is read while it
        // holds.
        SaveStore::SetInt("level", 3);
        Restart();

        // One that lets go within the wait at the start goes unnoticed.
        std::optional<Holder> brief(std::in_place, File(), sql);
        // Lets go from a second thread, because the read below blocks this one while it waits for
        // the lock. The thread uses `brief`, so it is joined before `brief` is looked at again.
        std::thread letGo([&brief] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            brief.reset();
        });
        EXPECT_EQ(SaveStore::GetInt("level"), 3) << sql;
        letGo.join();
        EXPECT_TRUE(SaveStore::IsSaving()) << sql;
        Restart();
        EXPECT_EQ(LogLines().size(), before) << sql;

        Holder holder(File(), sql);
        // Now the hold outlasts the wait. The level is still read, but the session goes on in
        // memory only.
        EXPECT_EQ(SaveStore::GetInt("level"), 3) << sql;
        EXPECT_FALSE(SaveStore::IsSaving()) << sql;
        // The temporary lock can be had, and is let go at the end of the statement: a game that
        // isn't saving must not keep other copies out of the folder.
        EXPECT_TRUE(FolderLock(Application::Info.dataFolder).IsOurs()) << sql << ": the folder is let go";
        SaveStore::SetInt("level", 4);
        EXPECT_FALSE(SaveStore::IsSaving()) << sql;

        holder.LetGo();
        // A change of another entry starts the next try, and that writes the whole session: the
        // level 4 from before is read back below as well.
        SaveStore::SetInt("diamonds", 20);
        EXPECT_TRUE(SaveStore::IsSaving()) << sql;
        // The opposite of the check above: once it saves again, the game holds the folder.
        EXPECT_FALSE(FolderLock(Application::Info.dataFolder).IsOurs()) << sql << ": the folder is held";
        Restart();
        EXPECT_EQ(SaveStore::GetInt("level"), 4) << sql;
        EXPECT_EQ(SaveStore::GetInt("diamonds"), 20) << sql;
        EXPECT_THAT(std::vector(LogLines().begin() + before, LogLines().end()),
                    ElementsAre(HasSubstr("another program is using the file"), HasSubstr("saved again")))
            << sql;
        Restart();
        // After the close, so the second kind of hold starts from an empty folder.
        fs::remove_all(Application::Info.dataFolder);
    }
}

// A copy that found the save taken may write later only if the progress in it is still what the
// copy started from. The three cases are a holder that writes nothing, one that writes a
// preference, and one that writes progress.
TEST_F(SaveStoreTest, ACopyThatWaitedWritesOnlyOverTheSaveThatItStartedFrom) {
    // The holder's preferences, such as the time in the app that it writes as it quits, are no progress.
    const std::pair<const char*, bool> holderWrites[] = {
        {"", false}, {"preferences/timeInApp", false}, {"progress/level", true}};
    for (const auto& [key, holderSaves] : holderWrites) {
        fs::remove_all(Application::Info.dataFolder);
        std::optional<SaveFile> first(File());
        first->Set("progress/level", 3);

        EXPECT_EQ(SaveStore::GetInt("level"), 3);
        SaveStore::SetInt("level", 4);
        EXPECT_FALSE(SaveStore::IsSaving());
        // An empty key stands for a holder that writes nothing at all.
        if (*key != '\0') first->Set(key, 9);
        first.reset();

        // The save is free now, so this change makes the copy try again. Whether it may write
        // depends on what the holder left.
        SaveStore::SetInt("diamonds", 20);
        EXPECT_EQ(SaveStore::IsSaving(), !holderSaves) << key;
        if (!holderSaves) {
            // A second trouble once the save is taken: the rest of the session is saved all the same.
            fs::remove(File());
            SaveStore::SetInts({{"level", 5}, {"diamonds", 21}});
            EXPECT_TRUE(SaveStore::IsSaving()) << key;
        }
        Restart();
        // A holder that saved keeps its 9, and the diamonds of the copy are not in the file.
        // Otherwise the copy's last joint write stands.
        EXPECT_EQ(SaveStore::GetInt("level"), holderSaves ? 9 : 5) << key;
        EXPECT_EQ(SaveStore::GetInt("diamonds", -1), holderSaves ? -1 : 21) << key;
        Restart();
    }
    // Three lines for each of the first two cases and one for the third, where the save isn't
    // taken and nothing is removed.
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("another copy"), HasSubstr("saved again"), HasSubstr("was removed"),
                                        HasSubstr("another copy"), HasSubstr("saved again"), HasSubstr("was removed"),
                                        HasSubstr("another copy")));
}

TEST_F(SaveStoreTest, CopiesStartedTogetherLeaveTheSaveToExactlyOne) {
    constexpr int kCopies = 3;
    // Blocks until the last writing end of the pipe is closed, in any process. Nothing is ever
    // written into such a pipe, so closing it releases all the waiting copies at once.
    const auto awaitEnd = [](int channel) {
        char ignored = 0;
        while (read(channel, &ignored, 1) > 0) continue;
    };
    for (int round = 0; round < 10; ++round) {
        // Each copy holds on to the save until all have said whether they write it.
        int start[2];
        int reports[2];
        int end[2];
        ASSERT_EQ(pipe(start) | pipe(reports) | pipe(end), 0);
        for (int copy = 0; copy < kCopies; ++copy) {
            if (fork() != 0) continue;
            // Each copy closes its own writing ends first. One left open in any child would keep
            // all of them waiting for an end that cannot come.
            close(start[1]);
            close(end[1]);
            awaitEnd(start[0]);
            SaveStore::SetInt("writer", copy);
            SaveStore::SetInt("level", round);
            // A copy without a warning reports only its number, as "1:". Another adds its lines
            // after the colon, joined by bars. The newline ends the report, and one short write
            // into a pipe is not mixed with others.
            const std::string report = fmt::format("{}:{}\n", copy, fmt::join(LogLines(), "|"));
            if (write(reports[1], report.data(), report.size()) < 0) _exit(1);
            awaitEnd(end[0]);
            // Ended as by a kill: a copy that waited would try again as it closes, and may rightly write over a save
            // that has not moved on since it started. This looks at the start alone.
            _exit(0);
        }
        // Lets the reading loop see the end of the pipe if the copies die before they have all
        // reported.
        close(reports[1]);
        close(start[1]);  // Lets them all go at once.
        std::string text;
        char buffer[4096];
        // Counts newlines up to three instead of reading to the end, as the copies keep their end
        // of the pipe open until they are released.
        for (ssize_t size = 0;
             std::ranges::count(text, '\n') < kCopies && (size = read(reports[0], buffer, 4096)) > 0;) {
            text.append(buffer, size);
        }
        // Only after all reports are in. A copy that left earlier would free the save, and a slow
        // one could take it without a warning.
        close(end[1]);
        while (wait(nullptr) > 0) continue;
        for (const int channel : {start[0], reports[0], end[0]}) close(channel);

        std::vector<std::string> writers;
        std::vector<std::string> others;
        for (const auto& line : std::views::split(text, '\n')) {
            const std::string report(line.begin(), line.end());
            // The colon at the very end means that no warning was logged: this copy has the save.
            // The empty piece after the last newline has no colon and falls through both tests.
            if (report.ends_with(':')) writers.push_back(report.substr(0, report.size() - 1));
            if (report.find(':') != std::string::npos && !report.ends_with(':')) others.push_back(report);
        }
        ASSERT_EQ(writers.size(), 1) << "round " << round << ":\n" << text;
        // No bar inside means exactly one line from each copy that stayed out.
        EXPECT_THAT(others,
                    testing::Each(testing::MatchesRegex("[0-9]:[^|]*another program holds a lock on its folder[^|]*")))
            << "round " << round;
        EXPECT_EQ(others.size(), kCopies - 1);
        // The file must hold the number of that same copy, so its word about saving is checked
        // against what was written.
        EXPECT_EQ(SaveStore::GetInt("writer", -1), std::stoi(writers[0])) << "round " << round;
        EXPECT_EQ(SaveStore::GetInt("level", -1), round);
        Restart();
    }
    EXPECT_THAT(LogLines(), testing::IsEmpty());
}

// Fourteen ways in which another program disturbs an open save, each found once at the next change
// and once at the close. The session's own progress has to win each time, and the warning has to
// say what happened.
TEST_F(SaveStoreTest, ASaveRemovedReplacedOrWrittenOverMeanwhileIsMadeAgainFromTheSession) {
    // Both templates lie outside the data folder, because that is cleared before each case.
    const fs::path older = Application::Info.dataFolder.parent_path() / "older.db";
    // Of another shape than the session's file: the pages that the session left in its log fit none of it.
    const fs::path larger = Application::Info.dataFolder.parent_path() / "larger.db";
    // "only-before" is in the sessions as well. The fillers are only in the larger file, and so
    // show whether its entries were taken over.
    StoredValues fillers{{"progress/only-before", 1}};
    for (int number = 0; number < 3000; ++number) fillers.emplace(fmt::format("progress/filler-{}", number), number);
    {
        // A scope of its own closes the database before its log is deleted below. Checkpoint() has
        // moved everything into the one file by then.
        Database made(larger, Database::Access::Own);
        made.Write(fillers);
        made.Checkpoint();
    }
    fs::remove(larger.string() + "-wal");

    // Truncates and refills the same file, so its identity stays and only the content changes:
    // "was written over".
    const auto putInPlace = [](const fs::path& from) {
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << *ReadWholeFile(from);
    };
    // A rename puts another file under the name, while the open connection still has the old one:
    // "was replaced".
    const auto putInstead = [](const fs::path& from) {
        fs::copy_file(from, File().string() + ".draft");
        fs::rename(File().string() + ".draft", File());
    };
    const auto copyKeepingTimes = [](const fs::path& from) {
        // In place, with a time of change that the save had, as a backup tool puts back a copy of the same moment:
        // only the time of the status change tells.
        const auto time = fs::last_write_time(File());
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << *ReadWholeFile(from);
        fs::last_write_time(File(), time);
    };
    struct Change {
        std::string_view name;
        std::function<void()> make;
        std::string_view told;  ///< What the warning says happened.
        bool keepsFillers = false;
        bool isDamaged = false;
    };
    const Change changes[] = {
        {"the save removed", [] { fs::remove(File()); }, "was removed"},
        {"the folder removed", [] { fs::remove_all(Application::Info.dataFolder); }, "was removed"},
        {"an older copy put in its place", [&] { putInstead(older); }, "was replaced"},
        {"an older copy written over it",
         [&] {
             SaveFile::FlushCurrent();  // Else the file holds what the copy does, and only its log differs.
             putInPlace(older);
         },
         "was written over"},
        {"an older copy of the same size written over it with its times kept",
         [&] {
             SaveFile::FlushCurrent();
             // Only with equal sizes do the length and the time of change give nothing away. The
             // ASSERT leaves just this lambda when it fails.
             ASSERT_EQ(fs::file_size(older), fs::file_size(File()));
             copyKeepingTimes(older);
         },
         "was written over"},
        {"a larger save put in its place", [&] { putInstead(larger); }, "was replaced", true},
        {"a larger save written over it", [&] { putInPlace(larger); }, "was written over", true},
        {"a damaged file put there",
         [] { WriteFile(File().string() + ".draft", "no database"), fs::rename(File().string() + ".draft", File()); },
         "was replaced", false, true},
        {"the log removed", [] { fs::remove(File().string() + "-wal"); }, "lost its log"},
        // A write that follows in the same frame lands past the cut, and finds the head of the log gone.
        {"the log cut", [] { fs::resize_file(File().string() + "-wal", 0); }, "had its log"},
        // Between frames, as another program would: a write in the same frame would land past the cut, and hide it.
        {"the log cut inside the session's writes",
         [] {
             // 100 bytes are less than one frame, a head of 24 bytes and a page of at least 512,
             // so the cut goes through the last frame and not between two.
             fs::resize_file(File().string() + "-wal", fs::file_size(File().string() + "-wal") - 100);
             Step();
         },
         "had its log cut"},
        {"the log written to by another program",
         [] {
             std::ofstream(File().string() + "-wal", std::ios::binary | std::ios::app) << std::string(4096, 'x');
             Step();
         },
         "had its log written to by another program"},
        {"the log replaced",
         [] {
             // The new log has the same bytes as the old one. What differs is the file, to which
             // the open connection has no tie.
             WriteFile(File().string() + ".draft", ReadFile(File().string() + "-wal"));
             fs::rename(File().string() + ".draft", File().string() + "-wal");
         },
         "had its log replaced"},
        {"the log written over",
         [] {
             const std::string log = File().string() + "-wal";
             std::string bytes = ReadFile(log);
             // Flipping all the bits surely changes the byte. Frames count only if their salt
             // matches the head's, so this makes the whole log void for a reader.
             bytes[16] = static_cast<char>(~bytes[16]);  // The head's salt.
             // Opened with `in` as well, so the file isn't cut to nothing: same file, same length,
             // other content.
             std::ofstream(log, std::ios::binary | std::ios::in) << bytes;
         },
         "had its log written over"},
    };
    for (const auto& [name, change, told, keepsFillers, isDamaged] : changes) {
        // With a next write the trouble is found during play. Without one, the close is the last
        // chance to notice it.
        for (const bool isClosedNext : {false, true}) {
            const std::size_t before = LogLines().size();
            fs::remove_all(Application::Info.dataFolder);
            SaveStore::SetInts({{"level", 2}, {"only-before", 1}});
            Restart();
            // A copy of level 2 without diamonds, taken with the save closed. If it won, both of
            // those numbers would show it.
            fs::copy_file(File(), older, fs::copy_options::overwrite_existing);
            SaveStore::SetInts({{"level", 3}, {"diamonds", 15}});

            change();
            if (isClosedNext) {
                Restart();
            } else {
                SaveStore::SetInt("level", 4);
                EXPECT_TRUE(SaveStore::IsSaving()) << name;
                Restart();
            }
            // 3 is what the session had when it was disturbed, and 4 the change after it.
            EXPECT_EQ(SaveStore::GetInt("level"), isClosedNext ? 3 : 4) << name;
            EXPECT_EQ(SaveStore::GetInt("diamonds"), 15) << name;
            EXPECT_EQ(SaveStore::GetInt("only-before"), 1) << name;
            // The entries of a readable larger save stay where the session has nothing to say
            // about them, and the session's own go over the rest.
            EXPECT_EQ(SaveStore::GetInt("filler-2999", -1), keepsFillers ? 2999 : -1) << name;
            Restart();
            const std::vector lines(LogLines().begin() + before, LogLines().end());
            EXPECT_THAT(lines,
                        Contains(AllOf(HasSubstr(told), HasSubstr("made again from the progress of this session"))))
                << name;
            EXPECT_THAT(lines, Each(Not(HasSubstr("starts fresh")))) << name;
            EXPECT_THAT(lines, Each(Not(HasSubstr("cannot be saved")))) << name;
            // The word may appear in one line, and only for the file that is no database.
            // Elsewhere it would blame a save that was merely exchanged.
            EXPECT_EQ(std::ranges::count_if(lines,
                                            [](const auto& line) { return line.find("damaged") != std::string::npos; }),
                      isDamaged ? 1 : 0)
                << name;
        }
    }
}

// The counterpart of the test before: a change of the mode or time alone changes the status of the
// file too, but it must not be taken for another program's write.
TEST_F(SaveStoreTest, ANewModeOrTimeOfTheSaveLeavesItAsItIs) {
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"made read-only", [] { fs::permissions(File(), fs::perms::owner_read); }},
        {"made unreadable", [] { fs::permissions(File(), fs::perms::none); }},
        {"touched", [] { fs::last_write_time(File(), fs::last_write_time(File()) + std::chrono::hours(1)); }},
    };
    for (const auto& [name, change] : changes) {
        fs::remove_all(Application::Info.dataFolder);
        SaveStore::SetInt("diamonds", 15);
        Restart();
        {
            // Ended as a kill ends it, with what this session wrote in the log alone.
            SaveFile save(File());
            save.Set("progress/level", 3);
            change();
            // Goes through the connection that was opened before the mode changed, as rights are
            // checked when a file is opened.
            save.Set("progress/level", 4);
            EXPECT_TRUE(save.IsSaving()) << name;
        }
        // Gives the rights back before the next start, which has to open the file again.
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(SaveStore::GetInt("level"), 4) << name;
        EXPECT_EQ(SaveStore::GetInt("diamonds"), 15) << name;
        Restart();
    }
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(SaveStoreTest, WhatStandsBesideTheSaveIsNamedOrMovedOutOfTheWay) {
    for (const std::string_view companion : {"-wal", "-journal"}) {
        SaveStore::SetInt("level", 3);
        Restart();
        // Frees the name, as mkfifo fails where something stands already.
        fs::remove(File().string() + "-wal");
        const std::string pipe = File().string().append(companion);
        // A pipe is a hard case: a plain open to read would wait for a writer that doesn't come,
        // and the test would hang instead of fail.
        mkfifo(pipe.c_str(), 0600);

        EXPECT_EQ(SaveStore::GetInt("level"), 3) << companion;
        EXPECT_TRUE(SaveStore::IsSaving()) << companion;
        EXPECT_THAT(LogLines().back(), HasSubstr(pipe + " is not a regular file")) << companion;
        // symlink_status looks at the entry itself, without following or opening it.
        EXPECT_TRUE(fs::exists(fs::symlink_status(pipe + ".foreign-1"))) << companion;
        Restart();
        fs::remove(pipe + ".foreign-1");
    }

    // A draft that a kill left of a new save, or whatever took its name.
    struct Draft {
        std::string_view suffix;
        std::function<void(const std::string&)> make;
        bool isSomebodyElses;  ///< Else it is what a kill left of a draft.
    };
    // The first puts a folder in the place of the draft, by way of a file inside it. The last is a
    // plain file, as an unfinished save would be, and may simply be used up.
    const Draft drafts[] = {
        {".new", [](const std::string& draft) { WriteFile(draft + "/inside", "a file"); }, true},
        {".new", [](const std::string& draft) { mkfifo(draft.c_str(), 0600); }, true},
        {".new-wal", [](const std::string& draft) { mkfifo(draft.c_str(), 0600); }, true},
        {".new", [](const std::string& draft) { WriteFile(draft, "half a save"); }, false},
    };
    for (const auto& [suffix, make, isSomebodyElses] : drafts) {
        fs::remove_all(Application::Info.dataFolder);
        fs::create_directories(Application::Info.dataFolder);
        const std::string draft = File().string().append(suffix);
        make(draft);
        // Makes sure that the obstacle really is there, or the case would pass without testing
        // anything.
        ASSERT_TRUE(fs::exists(fs::symlink_status(draft))) << suffix;
        SaveStore::SetInt("level", 5);
        EXPECT_TRUE(SaveStore::IsSaving()) << suffix;
        Restart();
        EXPECT_EQ(SaveStore::GetInt("level"), 5) << suffix;
        EXPECT_FALSE(fs::exists(fs::symlink_status(draft))) << suffix;
        // What isn't a draft of the game goes aside as ".leftover-1" and is kept. A half-written
        // draft leaves no such copy.
        EXPECT_EQ(fs::exists(fs::symlink_status(draft + ".leftover-1")), isSomebodyElses) << suffix;
        Restart();
    }
    // The two companions gave one line each. Moving things out of the way of a draft is not worth
    // a warning.
    EXPECT_EQ(LogLines().size(), 2);
}

TEST_F(SaveStoreTest, APlainErrorAtOpenLeavesTheSaveWhereItIs) {
    SaveStore::SetInt("level", 3);
    Restart();
    const std::string bytes = ReadFile(File());
    {
        const FailingOpens failing(SQLITE_ERROR);
        // Read even though each open of a main database fails, so a start in trouble still shows
        // the progress.
        EXPECT_EQ(SaveStore::GetInt("level"), 3);
        SaveStore::SetInt("level", 4);
        EXPECT_FALSE(SaveStore::IsSaving());
        // Closed while the opens still fail. After the guard is gone the close could catch up and
        // write the 4.
        Restart();
    }
    // Byte for byte the same: an error that says nothing about the content must not have the save
    // set aside or made anew.
    EXPECT_EQ(ReadFile(File()), bytes);
    EXPECT_EQ(SaveStore::GetInt("level"), 3);
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("cannot be saved")));
}

TEST_F(SaveStoreTest, AFileThatCouldNotBeOpenedIsTriedAgainAtEachChange) {
    SaveStore::SetInt("level", 3);
    Restart();
    {
        const FailingOpens failing(SQLITE_CANTOPEN);
        SaveStore::SetInt("level", 4);
        // Changed while nothing could be opened. Its value is read back at the end, so the later
        // try has to write everything that was missed.
        SaveStore::SetInt("diamonds", 20);
        EXPECT_FALSE(SaveStore::IsSaving());
    }
    SaveStore::SetInt("level", 5);
    EXPECT_TRUE(SaveStore::IsSaving());
    Restart();
    EXPECT_EQ(SaveStore::GetInt("level"), 5);
    EXPECT_EQ(SaveStore::GetInt("diamonds"), 20);
    // Two failed changes, one warning, and then one note that saving goes on.
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("cannot be saved"), HasSubstr("saved again")));
}

TEST_F(SaveStoreTest, AFullDiskLosesNothingAndIsCaughtUpWith) {
    SaveLevelWithoutFlush(3);
    // Kept and compared once the limit is lifted, as under it a failed check could not write its
    // report to a file either.
    std::int32_t earlier = 0;
    {
        const FullDisk full;
        earlier = SaveStore::GetInt("level");
        SaveStore::SetInt("level", 4);
        SaveStore::SetInt("diamonds", 20);
        // Has nowhere to write to, and must neither lose the changes nor end the game.
        SaveFile::FlushCurrent();
        SaveStore::SetInt("level", 5);
    }
    EXPECT_EQ(earlier, 3);
    EXPECT_EQ(SaveStore::GetInt("level"), 5);
    // No change follows the full disk, so it is the close that brings the file up to date.
    Restart();

    EXPECT_EQ(SaveStore::GetInt("level"), 5);
    EXPECT_EQ(SaveStore::GetInt("diamonds"), 20);
    // The whole time without room gives one warning, though three changes and a flush fell into
    // it.
    EXPECT_THAT(LogLines(), ElementsAre(AllOf(HasSubstr("cannot be saved"), HasSubstr("the file may grow no larger")),
                                        HasSubstr("saved again")));
}

// Three starts without room, each followed by three ways to end once there is room, nine forked
// games in all. Each must have its whole session in the file, however little happens after the
// room is back.
TEST_F(SaveStoreTest, ASessionStartedWithoutRoomIsSavedWholeOnceThereIsRoom) {
    struct Start {
        std::string_view name;
        std::function<void()> prepare;
        std::int32_t level;     ///< As the save holds it before.
        bool isOutOfFilesOnly;  ///< Else the disk is full.
    };
    const Start starts[] = {
        {"no save", [] {}, 0, false},
        {"a save without its log",
         [] {
             SaveLevelWithoutFlush(3);
             // Moves the level into the file, so that the log can be deleted without losing it.
             // The next open then has to make a new log, and that is what is refused.
             SaveFile(File()).Flush();
             fs::remove(File().string() + "-wal");
         },
         3, true},
        {"a damaged save", [] { WriteFile(File(), "this is no database"); }, 0, false},
    };
    enum class End : std::int8_t { Close, KillAfterPause, KillAfterChange };
    const std::pair<End, std::string_view> ends[] = {{End::Close, "the store's close"},
                                                     {End::KillAfterPause, "a kill after a pause"},
                                                     {End::KillAfterChange, "a kill after a change"}};

    for (const Start& start : starts) {
        for (const auto& [end, ending] : ends) {
            const std::string name = fmt::format("{}, then {}", start.name, ending);
            fs::remove_all(Application::Info.dataFolder);
            fs::create_directories(Application::Info.dataFolder);
            start.prepare();

            const pid_t game = fork();
            if (game == 0) {
                // Optionals, so that the trouble can end in the middle of the game while the
                // process lives on.
                std::optional<FullDisk> full;
                std::optional<NoRoomForNewFiles> noRoom;
                // The full disk stops every write, while the other guard lets files that exist be
                // written and refuses only new ones.
                if (start.isOutOfFilesOnly) {
                    noRoom.emplace();
                } else {
                    full.emplace();
                }
                const std::int32_t level = SaveStore::GetInt("level");
                SaveStore::SetInts({{"level", level + 1}, {"diamonds", 20}});
                // One more single change after the joint one, so the level ends two above the
                // start.
                SaveStore::SetInt("level", level + 2);
                full.reset();
                noRoom.reset();

                // From here each ending has one chance to catch up: the close, the flush of a
                // pause, or a further change.
                if (end == End::Close) Restart();
                if (end == End::KillAfterPause) SaveFile::FlushCurrent();
                if (end == End::KillAfterChange) SaveStore::SetBool("sound", true);
                std::vector<std::string> saving;
                std::ranges::copy_if(LogLines(), std::back_inserter(saving),
                                     [](const std::string& line) { return line.find("saved") != std::string::npos; });
                // Gives a plain bool, because a failed EXPECT in the child would not reach the
                // parent's result. The exit code carries the answer.
                const bool isWarnedOnceEachWay =
                    testing::Matches(ElementsAre(HasSubstr("cannot be saved"), HasSubstr("saved again")))(saving);
                if (level != start.level || !isWarnedOnceEachWay) _exit(1);
                if (end == End::Close) _exit(0);
                raise(SIGKILL);
            }
            int status = 0;
            waitpid(game, &status, 0);
            // A child that ended with 1 matches neither branch, so a failed check inside the game
            // shows here too.
            EXPECT_TRUE(end == End::Close ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                                          : WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << name << ": status " << status;

            // 0 becomes 2 after no save or a damaged one, and 3 becomes 5.
            EXPECT_EQ(SaveStore::GetInt("level"), start.level + 2) << name;
            EXPECT_EQ(SaveStore::GetInt("diamonds"), 20) << name;
            EXPECT_EQ(SaveStore::GetBool("sound"), end == End::KillAfterChange) << name;
            Restart();
        }
    }
    // Still there because the damaged save is the last of the starts, and the folder is cleared
    // only before a case.
    EXPECT_EQ(ReadFile(File().string() + ".damaged-1"), "this is no database");
}

TEST_F(SaveStoreTest, ALongSessionOnANearlyFullDiskSavesEveryChange) {
    const fs::path log = File().string() + "-wal";
    std::uintmax_t largest = 0;
    for (std::int32_t level = 0; level < 3000; ++level) {
        SaveStore::SetInt("level", level);
        largest = std::max(largest, fs::file_size(log));
    }
    // 3000 changes stay below 1 MiB of log, so the log must be emptied into the file along the way
    // and not only at the close.
    EXPECT_LT(largest, 1 << 20);

    {
        // The limit holds for each file by itself: the log too can grow no further than the save's
        // size and 64 KiB more, and has to be used over again.
        const FullDisk nearlyFull(fs::file_size(File()) + (64 << 10));
        for (std::int32_t change = 0; change < 200; ++change)
            SaveStore::SetInt(fmt::format("key{}", change % 20), change);
        // Closed under the limit as well, so the last move from the log into the file has to fit
        // in it.
        Restart();
    }
    // The last 20 changes, 180 to 199, fall on key0 to key19 once each, so key0 must hold 180 and
    // key19 must hold 199.
    for (std::int32_t change = 180; change < 200; ++change)
        EXPECT_EQ(SaveStore::GetInt(fmt::format("key{}", change % 20)), change);
    EXPECT_EQ(SaveStore::GetInt("level"), 2999);
    EXPECT_THAT(LogLines(), testing::IsEmpty());
}

TEST_F(SaveStoreTest, AFolderThatCannotBeWrittenStillGivesItsProgress) {
    constexpr uid_t kNobody = 65534;
    const fs::path& folder = Application::Info.dataFolder;
    const uid_t user = geteuid();
    // Lets the other user pass through the parent folder. Without this the case would test a
    // folder that cannot be reached at all.
    fs::permissions(folder.parent_path(), fs::perms(0755));

    // First with level 3 in the log alone, then in the file with no log beside it. SQLite would
    // want to make files next to a save of the second kind, which this folder forbids.
    for (const bool hasLog : {true, false}) {
        SaveLevelWithoutFlush(3);
        if (!hasLog) {
            SaveFile(File()).Flush();
            fs::remove(File().string() + "-wal");
        }
        for (const auto& file : fs::directory_iterator(folder)) fs::permissions(file, fs::perms(0444));
        fs::permissions(folder, fs::perms(0555));
        // Changes the effective user only, so a root process can take its rights back below. For
        // any other user it changes nothing.
        ASSERT_EQ(seteuid(user == 0 ? kNobody : user), 0);  // Permissions do not bind root.

        EXPECT_EQ(SaveStore::GetInt("level"), 3) << hasLog;
        SaveStore::SetInt("level", 4);
        EXPECT_EQ(SaveStore::GetInt("level"), 4) << hasLog;
        // Closed while the rights are still missing, or the close could write the 4 and the second
        // pass would not test what it should.
        Restart();

        ASSERT_EQ(seteuid(user), 0);
        // The folder and its files are made writable again, as the next pass writes its level into
        // them.
        fs::permissions(folder, fs::perms(0755));
        for (const auto& file : fs::directory_iterator(folder)) fs::permissions(file, fs::perms(0644));
    }
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("cannot be saved"), HasSubstr("cannot be saved")));
}

// Nine things that are not the save's own file stand at the name of the save, its log or its
// journal. The game may read a save through a link, but it must write to a file of its own and
// leave what the link leads to as it was.
TEST_F(SaveStoreTest, WhatIsNoFileOfItsOwnInThePlaceOfTheSaveOrItsLogIsSetAsideUnfollowed) {
    const fs::path elsewhere = Application::Info.dataFolder.parent_path() / "elsewhere";
    struct Planted {
        std::string_view name;
        std::string_view suffix;  ///< Of the save's path.
        std::function<void(const fs::path&)> plant;
        std::int32_t level;  ///< As the game reads it then.
    };
    const Planted planted[] = {
        {"a link to a save elsewhere", "", [&](const auto& path) { fs::create_symlink(elsewhere, path); }, 7},
        {"another name of a save elsewhere", "", [&](const auto& path) { fs::create_hard_link(elsewhere, path); }, 7},
        {"a link to a device", "", [](const auto& path) { fs::create_symlink("/dev/null", path); }, 0},
        {"a pipe", "", [](const auto& path) { mkfifo(path.c_str(), 0600); }, 0},
        {"a link to a file elsewhere as the log", "-wal",
         [&](const auto& path) { fs::create_symlink(elsewhere, path); }, 3},
        {"another name of a file elsewhere as the log", "-wal",
         [&](const auto& path) { fs::create_hard_link(elsewhere, path); }, 3},
        {"a link to a device as the log", "-wal", [](const auto& path) { fs::create_symlink("/dev/zero", path); }, 3},
        {"a link to a file elsewhere as the journal", "-journal",
         [&](const auto& path) { fs::create_symlink(elsewhere, path); }, 3},
        {"another name of a file elsewhere as the journal", "-journal",
         [&](const auto& path) { fs::create_hard_link(elsewhere, path); }, 3},
    };
    for (const auto& [name, suffix, plant, level] : planted) {
        fs::remove_all(Application::Info.dataFolder);
        // True for the journal as well: in both cases a sound save of level 3 stands there
        // already, and only a file beside it is planted.
        const bool isLog = !suffix.empty();
        if (isLog) {
            SaveStore::SetInt("level", 3);
            Restart();
            fs::remove(File().string() + "-wal");
        }
        // In the cases without a save the folder is still missing here, and DatabaseMadeWith needs
        // it.
        fs::create_directories(Application::Info.dataFolder);
        // Behind the name of the save stands a whole save with level 7. Behind a log or journal
        // stands a text that must not be taken for either.
        const std::string bytes = isLog ? std::string("not the game's") : DatabaseMadeWith(kOwnTable.data());
        WriteFile(elsewhere, bytes);
        const fs::path path = File().string().append(suffix);
        plant(path);
        // A link that leads nowhere has taken the first name aside, and is somebody's.
        fs::create_symlink("nowhere", path.string() + ".foreign-1");
        const std::size_t before = LogLines().size();

        EXPECT_EQ(SaveStore::GetInt("level"), level) << name;
        ExpectToSaveAfter(name);

        // Read after two writes and two closes by ExpectToSaveAfter, so nothing went through the
        // link or the second name.
        EXPECT_EQ(ReadFile(elsewhere), bytes) << name;
        // A second name is left to the file elsewhere: a tool that makes one before each start leaves no pile.
        const bool isSecondName = name.find("another name") != std::string_view::npos;
        const std::string aside = path.string() + ".foreign-2";
        EXPECT_EQ(fs::exists(fs::symlink_status(aside)), !isSecondName) << name;
        EXPECT_EQ(fs::read_symlink(path.string() + ".foreign-1"), "nowhere") << name;
        const std::vector lines(LogLines().begin() + before, LogLines().end());
        EXPECT_THAT(lines,
                    ElementsAre(AllOf(HasSubstr(path.string()),
                                      HasSubstr(isSecondName ? "left to its other names" : "set aside as " + aside))))
            << name;
        if (isSecondName) {
            // The name in the data folder is gone from that file, which keeps only its own.
            EXPECT_EQ(fs::hard_link_count(elsewhere), 1) << name;
        }
        fs::remove(elsewhere);
    }
}

/// Runs the steps in a process of its own, as an ordinary user who owns the data folder: permissions do not bind root.
/// False when a step failed there.
bool AsAnOrdinaryUser(const std::function<bool()>& steps) {
    // The steps run in a fork, so what they change in memory is lost and only the bool comes back.
    // The caller must have closed the save before.
    constexpr uid_t kNobody = 65534;
    const bool isRoot = geteuid() == 0;
    if (isRoot) {
        fs::permissions(Application::Info.dataFolder.parent_path(), fs::perms(0755));
        // lchown changes a link itself and not the file behind it, so a link planted in the folder
        // cannot hand over a file elsewhere.
        lchown(Application::Info.dataFolder.parent_path().c_str(), kNobody, kNobody);
        for (const auto& file : fs::recursive_directory_iterator(Application::Info.dataFolder.parent_path())) {
            lchown(file.path().c_str(), kNobody, kNobody);
        }
    }
    const pid_t user = fork();
    if (user == 0) {
        // Groups go first and the user last: once the user is changed, the process has no right
        // left to change its groups.
        if (isRoot && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        // Ends the child here. If it returned, it would go on with the rest of the tests as a
        // second run.
        _exit(steps() ? 0 : 1);
    }
    int status = 0;
    waitpid(user, &status, 0);
    // A child that was killed counts as failed too, not only one that returned false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SaveStoreTest, AsAnOrdinaryUserTheSaveFollowsWhatTheModesAllowAndChangesNoOtherFile) {
    const fs::path elsewhere = Application::Info.dataFolder.parent_path() / "read-only";
    struct Start {
        std::string_view name;
        std::function<void()> prepare;  ///< Over a save of level 3, left by a kill.
        bool isSaving;                  ///< At the first start, as the ordinary user.
        std::string_view told;          ///< The one warning then, or none.
    };
    // The mode 0333 in the last case lets files inside be reached and written but not the folder
    // be opened, which a lock on it needs.
    const Start starts[] = {
        {"a read-only save",
         [] {
             fs::permissions(File(), fs::perms(0444));
             fs::permissions(File().string() + "-wal", fs::perms(0444));
         },
         false, "cannot be saved"},
        {"a link to a read-only file of the user as the log",
         [&] {
             SaveFile(File()).Flush();
             fs::remove(File().string() + "-wal");
             WriteFile(elsewhere, "the user's");
             fs::permissions(elsewhere, fs::perms(0444));
             fs::create_symlink(elsewhere, File().string() + "-wal");
         },
         true, "is a link"},
        {"a folder that cannot be opened to be locked",
         [] { fs::permissions(Application::Info.dataFolder, fs::perms(0333)); }, false, "cannot be locked"},
    };
    for (const auto& [name, prepare, isSaving, told] : starts) {
        fs::remove_all(Application::Info.dataFolder.parent_path() / "read-only");
        fs::remove_all(Application::Info.dataFolder);
        SaveLevelWithoutFlush(3);
        prepare();
        // All checks inside are joined into one bool, as an EXPECT in the forked process would not
        // count. Exactly one warning may be there, with the words expected.
        const bool isAsSaid = AsAnOrdinaryUser([&] {
            const bool isRead = SaveStore::GetInt("level") == 3;
            SaveStore::SetInts({{"level", 4}, {"diamonds", 5}});
            const bool isSavingThen = SaveStore::IsSaving();
            Restart();
            return isRead && isSavingThen == isSaving && LogLines().size() == 1 &&
                   LogLines()[0].find(told) != std::string::npos;
        });
        EXPECT_TRUE(isAsSaid) << name;

        // Once the modes allow it, the next start saves.
        fs::permissions(Application::Info.dataFolder, fs::perms(0755));
        if (fs::exists(File())) fs::permissions(File(), fs::perms(0644));
        const bool isSavedNext = AsAnOrdinaryUser([&] {
            const std::int32_t level = SaveStore::GetInt("level");
            SaveStore::SetInts({{"level", level + 1}, {"diamonds", 6}});
            const bool isSavingThen = SaveStore::IsSaving();
            Restart();
            return isSavingThen && SaveStore::GetInt("level") == level + 1 && SaveStore::GetInt("diamonds") == 6;
        });
        EXPECT_TRUE(isSavedNext) << name;
        // The first start leaves 4 if it could save and 3 if not, and the second adds one: 5 or 4.
        EXPECT_EQ(SaveStore::GetInt("level"), isSaving ? 5 : 4) << name;
        if (fs::exists(elsewhere)) {
            // The file behind the link belongs to the same user, so the game could have changed
            // its mode or content. Neither may happen.
            EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms(0444)) << name;
            EXPECT_EQ(ReadFile(elsewhere), "the user's") << name;
        }
        Restart();
    }
}

TEST_F(SaveStoreTest, APassingTroubleOfTheFolderPassesAndSavingGoesOn) {
    // A copy and not a reference, so the paths hold whatever is done to the folder.
    const fs::path folder = Application::Info.dataFolder;
    const fs::path parent = folder.parent_path();
    const fs::path away = parent / "away";
    struct Trouble {
        std::string_view name;
        std::function<void()> begin;
        std::function<void()> end;  ///< Gives back what `begin` took, if anything.
        // Looked for in the first line. Troubles with an `end` add a second line when they pass.
        std::string_view told;      ///< What the one warning says.
        fs::path savedIn;           ///< Where the wins are afterwards.
    };
    const Trouble troubles[] = {
        {"the folder made unreadable", [&] { fs::permissions(folder, fs::perms::none); },
         [&] { fs::permissions(folder, fs::perms(0755)); }, "(Permission denied)", folder},
        {"its parent made unreadable", [&] { fs::permissions(parent, fs::perms::none); },
         [&] { fs::permissions(parent, fs::perms(0755)); }, "(Permission denied)", folder},
        {"the folder swapped for a link to another",
         [&] {
             fs::rename(folder, away);
             fs::create_directories(parent / "other");
             fs::create_directory_symlink(parent / "other", folder);
         },
         {},
         "was removed",
         parent / "other"},
        {"the folder swapped for another",
         [&] { fs::rename(folder, away), fs::create_directories(folder); },
         {},
         "was removed",
         folder},
        {"the folder removed", [&] { fs::remove_all(folder); }, {}, "was removed", folder},
    };
    for (const Trouble& trouble : troubles) {
        // Clears what the cases before left under all three names, whichever of them they used.
        for (const fs::path& made : {folder, away, parent / "other"}) fs::remove_all(made);
        fs::create_directories(folder);
        const bool isAsSaid = AsAnOrdinaryUser([&] {
            std::vector<std::string> failures;
            // Collects what failed, because an EXPECT in the fork is lost to the test. The list is
            // printed to stderr and decides the result.
            const auto expect = [&failures](bool holds, std::string_view what) {
                if (!holds) failures.emplace_back(what);
            };
            SaveStore::SetInts({{"level", 1}, {"diamonds", 5}});
            trouble.begin();
            // Lets a frame go by, so the game can look at its files before the next win.
            Step();
            SaveStore::SetInts({{"level", 2}, {"diamonds", 10}});
            // Says that if the trouble has an end, saving is off until then. The others have no
            // end to wait for, and the game has to make the save anew by itself.
            expect(!trouble.end || !SaveStore::IsSaving(), "the notice shows meanwhile");
            if (trouble.end) trouble.end();
            Step();
            SaveStore::SetInts({{"level", 3}, {"diamonds", 15}});
            expect(SaveStore::IsSaving(), "saving goes on");
            Step();
            expect(SaveStore::IsSaving(), "the notice goes");
            // Copied before the close, so that only lines from the play itself are counted.
            const std::vector<std::string> lines = LogLines();
            Restart();
            // Reads the file where the wins should be, past the store. For the folder swapped for
            // a link that is the link's target.
            const StoredValues saved = Database(trouble.savedIn / "save.db", Database::Access::Peek).ReadAll();
            // contains() goes first, as at() throws for a missing key and would end the child
            // without a word on what failed.
            expect(saved.contains("progress/level") && saved.at("progress/level") == StoredValue(3), "level 3");
            expect(saved.contains("progress/diamonds") && saved.at("progress/diamonds") == StoredValue(15),
                   "15 diamonds");
            expect(!lines.empty() && lines[0].find(trouble.told) != std::string::npos, trouble.told);
            // "unable to open" is SQLite's own wording. The warning should give the system's
            // reason instead.
            expect(std::ranges::none_of(
                       lines, [](const std::string& line) { return line.find("unable to open") != std::string::npos; }),
                   "no words of the library's own");
            expect(lines.size() == (trouble.end ? 2 : 1), "one warning, and one note when it passes");
            for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
            if (!failures.empty()) {
                for (const std::string& line : lines) std::fprintf(stderr, "  %s\n", line.c_str());
            }
            return failures.empty();
        });
        EXPECT_TRUE(isAsSaid) << trouble.name;
        // Run even if the steps broke off half way, so the next case and the cleanup can get into
        // the folders again.
        fs::permissions(parent, fs::perms(0755));
        if (fs::exists(folder)) fs::permissions(folder, fs::perms(0755));
    }
}

TEST_F(SaveStoreTest, ADataFolderTooLongForTheSaveSaysSo) {
    // Six names of 100 characters with their separators add 606, more than the 512 that SQLite
    // takes for a path on Unix. Each name alone stays below the 255 of common file systems, so the
    // folder itself can be made.
    for (int depth = 0; depth < 6; ++depth) Application::Info.dataFolder /= std::string(100, 'f');
    SaveStore::SetInt("level", 3);
    EXPECT_FALSE(SaveStore::IsSaving());
    // The session still plays from memory although it has no file.
    EXPECT_EQ(SaveStore::GetInt("level"), 3);
    EXPECT_THAT(LogLines(), ElementsAre(AllOf(HasSubstr("cannot be saved"), HasSubstr("too long"))));
}

TEST_F(SaveStoreTest, AnAtomicWriteThatFailsLeavesTheOldFile) {
    const fs::path file = Application::Info.dataFolder / "deep/record";
    // The folder "deep" isn't there yet, so this write has to make it too.
    WriteFileAtomically(file, "old");
    // A lambda, so that the exception leaves the guard's scope and the limit is lifted before the
    // checks run.
    const auto writeOnFullDisk = [&file] {
        const FullDisk full;
        WriteFileAtomically(file, "new");
    };
    EXPECT_THROW(writeOnFullDisk(), fs::filesystem_error);
    EXPECT_EQ(ReadWholeFile(file), "old");
    // One entry only, the old record: the failed write leaves no half-written file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

}  // namespace
}  // namespace Qwyn
