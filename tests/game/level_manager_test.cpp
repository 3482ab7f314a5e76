#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include "platform/runtime/application.h"
#include "platform/storage/database.h"
#include "support/game_test.h"

using namespace Qwyn;

namespace {

namespace fs = std::filesystem;

/// While it lives, keeps a copy of the save as each write to it ends: all that a kill at that moment would leave.
///
/// A write ends when the last frame that it adds to the write-ahead log is complete. That frame's header is the only
/// one that gives the size of the file after the write; its page follows at once.
class SaveAfterEachWrite {
public:
    explicit SaveAfterEachWrite(fs::path folder) : _folder(std::move(folder)), _vfs(*Usual()) {
        current = this;
        _vfs.zName = "copies after each write";
        _vfs.xOpen = Open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    SaveAfterEachWrite(const SaveAfterEachWrite&) = delete;
    SaveAfterEachWrite& operator=(const SaveAfterEachWrite&) = delete;
    ~SaveAfterEachWrite() {
        sqlite3_vfs_register(Usual(), 1);
        sqlite3_vfs_unregister(&_vfs);
        current = nullptr;
    }

    /// Forgets the copies so far.
    void Clear() { _copies.clear(); }
    /// The values of each copy, oldest first.
    std::vector<StoredValues> Copies() const {
        std::vector<StoredValues> values;
        for (const fs::path& copy : _copies) values.push_back(Database(copy, Database::Access::Own).ReadAll());
        return values;
    }

private:
    static constexpr int kFrameHeader = 24;

    static sqlite3_vfs* Usual() {
        static sqlite3_vfs* const usual = sqlite3_vfs_find(nullptr);
        return usual;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        const int result = Usual()->xOpen(Usual(), name, file, flags, outFlags);
        if (result != SQLITE_OK || (flags & SQLITE_OPEN_WAL) == 0 || !file->pMethods) return result;
        static sqlite3_io_methods logMethods;
        usualLogMethods = file->pMethods;
        logMethods = *file->pMethods;
        logMethods.xWrite = WriteToLog;
        file->pMethods = &logMethods;
        current->_log = name;
        return result;
    }

    static int WriteToLog(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        const int result = usualLogMethods->xWrite(file, data, amount, offset);
        if (result != SQLITE_OK || !current) return result;
        const auto* bytes = static_cast<const unsigned char*>(data);
        if (amount == kFrameHeader && (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0) {
            current->_lastPage = offset + kFrameHeader;
        } else if (current->_lastPage == offset) {
            current->_lastPage.reset();
            current->KeepCopy();
        }
        return result;
    }

    /// Nothing may be thrown through SQLite: a copy that fails is left out, and the test then misses it.
    void KeepCopy() {
        const fs::path log = _log;
        const fs::path save = _log.substr(0, _log.size() - std::string_view("-wal").size());
        const fs::path folder = _folder / std::to_string(_copies.size());
        std::error_code error;
        fs::create_directories(folder, error);
        fs::copy_file(save, folder / save.filename(), error);
        if (!error) fs::copy_file(log, folder / log.filename(), error);
        if (!error) _copies.push_back(folder / save.filename());
    }

    static inline SaveAfterEachWrite* current = nullptr;
    static inline const sqlite3_io_methods* usualLogMethods = nullptr;

    fs::path _folder;
    sqlite3_vfs _vfs;
    std::string _log;
    std::optional<sqlite3_int64> _lastPage;  ///< Where the page of the last frame of a write goes in the log.
    std::vector<fs::path> _copies;
};

std::pair<std::int32_t, std::int32_t> LevelAndDiamonds(const StoredValues& values) {
    const auto read = [&values](const std::string& key) {
        const auto entry = values.find("progress/" + key);
        return entry == values.end() ? 0 : std::get<std::int32_t>(entry->second);
    };
    return {read("Pj_level"), read("Dx_Diamond")};
}

class LevelManager : public GameTest {};

TEST_F(LevelManager, AWinPaysAndMovesOnInOneWriteThatNoKillSplits) {
    SaveAfterEachWrite saves(Application::Info.dataFolder.parent_path() / "copies");
    OpenGameWith("");
    saves.Clear();

    Manager().StartGame();
    Manager().AddMoney(100);
    Manager().LevelComplete();
    Step();
    const std::vector<StoredValues> copies = saves.Copies();
    ASSERT_FALSE(copies.empty());
    for (const StoredValues& copy : copies) {
        EXPECT_THAT(LevelAndDiamonds(copy), testing::AnyOf(std::pair(0, 0), std::pair(1, 20)));
    }
    EXPECT_EQ(LevelAndDiamonds(copies.back()), std::pair(1, 20));
}

}  // namespace
