#include "platform/storage/save_store.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "platform/runtime/application.h"
#include "platform/storage/files.h"
#include "platform/storage/save_file.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

/// While it lives no file can grow, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_before);
        const rlimit none{0, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &_before); }

private:
    rlimit _before{};
};

class SaveStoreTest : public EngineTest {
protected:
    ~SaveStoreTest() override { Restart(); }

    static fs::path File() { return Application::Info.dataFolder / "save.db"; }
    static void Restart() { SaveFile::CloseCurrent(); }

    /// Leaves the level in the write-ahead log only, as a kill does.
    static void SaveLevelWithoutFlush(std::int32_t level) { SaveFile(File()).Set("progress/level", level); }
};

TEST_F(SaveStoreTest, KeepsEachTypeAndReadsAnyOtherAsTheFallback) {
    Application::Info.dataFolder /= "odd ?#%41 name";
    const DateTime moment = DateTime::FromEpoch(TimeSpan(17'000'000'001'234'567));
    const std::string text = std::string("it's день; \xff") + '\0' + "more";
    SaveStore::SetInt("level", INT32_MIN);
    SaveStore::SetBool("sound", false);
    SaveStore::SetText("name", text);
    SaveStore::SetText("empty", {});
    SaveStore::SetText("digits", "12");
    SaveStore::SetDateTime("claimed", moment);
    Preferences::SetInt("level", 7);
    Restart();

    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(SaveStore::GetInt("level"), INT32_MIN);
    EXPECT_EQ(Preferences::GetInt("level"), 7);
    EXPECT_FALSE(SaveStore::GetBool("sound", true));
    EXPECT_EQ(SaveStore::GetText("name"), text);
    EXPECT_EQ(SaveStore::GetText("empty", "fallback"), "");
    EXPECT_EQ(SaveStore::GetDateTime("claimed", {}), moment);
    EXPECT_EQ(SaveStore::GetDateTime("claimed", moment.ToLocal()).Kind(), DateTimeKind::Local);

    for (const char* key : {"missing", "sound", "digits", "claimed"}) EXPECT_EQ(SaveStore::GetInt(key, 5), 5) << key;
    EXPECT_EQ(SaveStore::GetText("level", "fallback"), "fallback");
    EXPECT_THAT(LogLines(), testing::IsEmpty());
}

TEST_F(SaveStoreTest, EntriesThatDoNotFitTheirTypeReadAsTheFallback) {
    SaveStore::SetInt("level", 3);
    Restart();
    sqlite3* editor = nullptr;
    sqlite3_open(File().c_str(), &editor);
    const char* edit =
        "INSERT INTO entries VALUES ('progress/huge', 'integer', 5000000000), ('progress/word', 'integer', 'x'),"
        "('progress/far', 'date-time', 9223372036854775807)";
    EXPECT_EQ(sqlite3_exec(editor, edit, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(editor);

    EXPECT_EQ(SaveStore::GetInt("level"), 3);
    EXPECT_EQ(SaveStore::GetInt("huge", 1), 1);
    EXPECT_EQ(SaveStore::GetInt("word", 1), 1);
    EXPECT_TRUE(SaveStore::GetDateTime("far", {}).IsMinimum());
}

TEST_F(SaveStoreTest, NoWriteThatHasReturnedIsLostToAKill) {
    std::mt19937 random(1);
    std::int32_t confirmed = 0;
    for (int round = 0; round < 200; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t writer = fork();
        while (writer == 0) {
            const std::int32_t level = SaveStore::GetInt("level") + 1;
            SaveStore::SetInt("level", level);
            if (write(channel[1], &level, sizeof(level)) < 0) _exit(1);
            if (level % 50 == 0) Restart();
        }
        usleep(random() % 10'000);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        close(channel[1]);
        while (read(channel[0], &confirmed, sizeof(confirmed)) > 0) continue;
        close(channel[0]);

        ASSERT_GE(SaveStore::GetInt("level"), confirmed) << "round " << round;
        Restart();
    }
    EXPECT_GT(confirmed, 0);
    EXPECT_THAT(LogLines(), testing::IsEmpty());
}

TEST_F(SaveStoreTest, NoKillLeavesAJointWriteHalfDone) {
    std::mt19937 random(2);
    for (int round = 0; round < 100; ++round) {
        const pid_t writer = fork();
        if (writer == 0) {
            for (std::int32_t level = SaveStore::GetInt("level") + 1;; ++level) {
                SaveStore::SetInts({{"level", level}, {"diamonds", level * 5}});
            }
        }
        usleep(random() % 5'000);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        ASSERT_EQ(SaveStore::GetInt("diamonds"), SaveStore::GetInt("level") * 5) << "round " << round;
        Restart();
    }
    EXPECT_GT(SaveStore::GetInt("level"), 0);
}

TEST_F(SaveStoreTest, ADamagedSaveIsSetAsideAndTheGameStartsFresh) {
    SaveStore::SetInt("level", 3);
    Restart();
    const std::string sound = ReadFile(File());
    constexpr std::size_t kWriteVersion = 18;
    const std::string damaged[] = {"this is no database", std::string(sound).replace(kWriteVersion, 1, "\x7f"),
                                   sound.substr(0, sound.size() / 2),
                                   sound.substr(0, 4096) + std::string(sound.size() - 4096, '\x7f')};

    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        WriteFile(File(), damaged[i]);
        EXPECT_EQ(SaveStore::GetInt("level"), 0) << i;
        SaveStore::SetInt("level", 1);
        Restart();
        EXPECT_EQ(SaveStore::GetInt("level"), 1) << i;
        Restart();
        ASSERT_EQ(LogLines().size(), i + 1);
        EXPECT_THAT(LogLines().back(), HasSubstr("damaged"));
    }
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        EXPECT_EQ(ReadFile(File().string() + ".damaged-" + std::to_string(i + 1)), damaged[i]);
    }
}

TEST_F(SaveStoreTest, ASecondCopyStartsFromTheSameProgressAndLeavesItAlone) {
    std::optional<SaveFile> first(File());
    first->Set("progress/level", 3);

    EXPECT_EQ(SaveStore::GetInt("level"), 3);
    first->Set("progress/level", 9);
    first.reset();
    SaveStore::SetInt("level", 4);
    EXPECT_EQ(SaveStore::GetInt("level"), 4);
    Restart();

    EXPECT_EQ(SaveStore::GetInt("level"), 9);
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("another copy")));
}

TEST_F(SaveStoreTest, AFullDiskLosesNothingAndIsCaughtUpWith) {
    SaveLevelWithoutFlush(3);
    std::int32_t earlier = 0;
    {
        const FullDisk full;
        earlier = SaveStore::GetInt("level");
        SaveStore::SetInt("level", 4);
        SaveStore::SetInt("diamonds", 20);
        SaveFile::FlushCurrent();
    }
    EXPECT_EQ(earlier, 3);
    EXPECT_EQ(SaveStore::GetInt("level"), 4);
    Restart();

    EXPECT_EQ(SaveStore::GetInt("level"), 4);
    EXPECT_EQ(SaveStore::GetInt("diamonds"), 20);
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("cannot be saved")));
}

TEST_F(SaveStoreTest, AFolderThatCannotBeWrittenStillGivesItsProgress) {
    constexpr uid_t kNobody = 65534;
    const fs::path& folder = Application::Info.dataFolder;
    const uid_t user = geteuid();
    fs::permissions(folder.parent_path(), fs::perms(0755));

    for (const bool hasLog : {true, false}) {
        SaveLevelWithoutFlush(3);
        if (!hasLog) {
            SaveFile(File()).Flush();
            fs::remove(File().string() + "-wal");
        }
        for (const auto& file : fs::directory_iterator(folder)) fs::permissions(file, fs::perms(0444));
        fs::permissions(folder, fs::perms(0555));
        ASSERT_EQ(seteuid(user == 0 ? kNobody : user), 0);  // Permissions do not bind root.

        EXPECT_EQ(SaveStore::GetInt("level"), 3) << hasLog;
        SaveStore::SetInt("level", 4);
        EXPECT_EQ(SaveStore::GetInt("level"), 4) << hasLog;
        Restart();

        ASSERT_EQ(seteuid(user), 0);
        fs::permissions(folder, fs::perms(0755));
        for (const auto& file : fs::directory_iterator(folder)) fs::permissions(file, fs::perms(0644));
    }
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("cannot be saved"), HasSubstr("cannot be saved")));
}

TEST_F(SaveStoreTest, AnAtomicWriteThatFailsLeavesTheOldFile) {
    const fs::path file = Application::Info.dataFolder / "deep/record";
    WriteFileAtomically(file, "old");
    const auto writeOnFullDisk = [&file] {
        const FullDisk full;
        WriteFileAtomically(file, "new");
    };
    EXPECT_THROW(writeOnFullDisk(), fs::filesystem_error);
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

}  // namespace
}  // namespace Qwyn
