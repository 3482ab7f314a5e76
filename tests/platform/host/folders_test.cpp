#include "platform/host/folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

void SetVariable(const char* name, const char* value) {
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

TEST(UserDataFolder, FollowsTheBaseDirectoryRulesAndNeverTheRootOrTheWorkingFolder) {
    const fs::path ownHome = getpwuid(getuid())->pw_dir;
    const fs::path fromTheUserDatabase = ownHome / ".local/share/game";
    struct Case {
        const char* dataHome;  ///< None: unset.
        const char* home;
        fs::path folder;
        bool isUsual;
    };
    const Case cases[] = {
        {nullptr, "/home/ann", "/home/ann/.local/share/game", true},
        {"", "/home/ann", "/home/ann/.local/share/game", true},
        {"share", "/home/ann", "/home/ann/.local/share/game", true},
        {"./share", "/home/ann/", "/home/ann/.local/share/game", true},
        {"/", "/home/ann", "/home/ann/.local/share/game", true},
        {"/home/ann/.local/share/", "/home/ann", "/home/ann/.local/share/game", true},
        {"/srv/data", "/home/ann", "/srv/data/game", false},
        {"/srv/data", "", "/srv/data/game", false},
        {nullptr, "", fromTheUserDatabase, false},
        {nullptr, nullptr, fromTheUserDatabase, false},
        {"", "home/ann", fromTheUserDatabase, false},
        {"", "/", fromTheUserDatabase, false},
    };
    for (const Case& at : cases) {
        SetVariable("XDG_DATA_HOME", at.dataHome);
        SetVariable("HOME", at.home);
        const std::string name = std::string("XDG_DATA_HOME=") + (at.dataHome ? at.dataHome : "(unset)") +
                                 " HOME=" + (at.home ? at.home : "(unset)");
        const std::optional<UserDataFolder> found = FindUserDataFolder("game");
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->folder.lexically_normal(), at.folder) << name;
        EXPECT_EQ(found->isUsual, at.isUsual) << name;
    }
}

}  // namespace
}  // namespace Qwyn
