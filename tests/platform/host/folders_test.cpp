/*
 * Checks how the folder for a user's data is chosen from XDG_DATA_HOME, HOME and the user
 * database. A table pairs values of the two variables with the expected folder and flag, and each
 * row is put into the environment before the lookup. Both variables are set or removed for every
 * row, because the environment belongs to the whole process and would otherwise carry over.
 */
#include "platform/host/folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/scratch_folder.h"

namespace Qwyn {
namespace {

namespace fs = std::filesystem;

// None removes the variable, while an empty text leaves it set but empty; the cases need both
// states.
void SetVariable(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

TEST(UserDataFolder, FollowsTheBaseDirectoryRulesAndNeverTheRootOrTheWorkingFolder) {
    const ScratchFolder scratch;
    const std::string ann = (scratch.Path() / "ann").string();
    const std::string missing = (scratch.Path() / "bob").string();
    const std::string file = (scratch.Path() / "carol").string();
    fs::create_directory(ann);
    WriteFile(file, "");
    // Looked up by user id, so it does not depend on HOME, which the cases change.
    const fs::path ownHome = getpwuid(getuid())->pw_dir;
    const fs::path fromTheUserDatabase = ownHome / ".local/share/game";
    struct Case {
        std::optional<std::string> dataHome;  ///< None: unset.
        std::optional<std::string> home;
        fs::path folder;
        bool isUsual;
    };
    // An XDG_DATA_HOME that is empty, relative or "/" is passed over in favour of HOME; a HOME
    // that is empty, relative, "/", not on disk or a plain file gives way to the database. isUsual
    // is true only for the default place under a usable HOME, even when XDG_DATA_HOME spells it
    // out.
    const Case cases[] = {
        {std::nullopt, ann, ann + "/.local/share/game", true},
        {"", ann, ann + "/.local/share/game", true},
        {"share", ann, ann + "/.local/share/game", true},
        {"./share", ann + "/", ann + "/.local/share/game", true},
        {"/", ann, ann + "/.local/share/game", true},
        {ann + "/.local/share/", ann, ann + "/.local/share/game", true},
        {"/srv/data", ann, "/srv/data/game", false},
        {"/srv/data", "", "/srv/data/game", false},
        {"/srv/data", missing, "/srv/data/game", false},
        {std::nullopt, "", fromTheUserDatabase, false},
        {std::nullopt, std::nullopt, fromTheUserDatabase, false},
        {"", "home/ann", fromTheUserDatabase, false},
        {"", "/", fromTheUserDatabase, false},
        {"", missing, fromTheUserDatabase, false},
        {missing + "/.local/share", missing, missing + "/.local/share/game", false},
        {"", file, fromTheUserDatabase, false},
    };
    for (const Case& at : cases) {
        SetVariable("XDG_DATA_HOME", at.dataHome);
        SetVariable("HOME", at.home);
        const std::string name =
            "XDG_DATA_HOME=" + at.dataHome.value_or("(unset)") + " HOME=" + at.home.value_or("(unset)");
        const std::optional<UserDataFolder> found = FindUserDataFolder("game");
        ASSERT_TRUE(found) << name;
        // Normalizing folds doubled slashes, such as a HOME ending in a slash could leave.
        EXPECT_EQ(found->folder.lexically_normal(), at.folder) << name;
        EXPECT_EQ(found->isUsual, at.isUsual) << name;
    }
}

}  // namespace
}  // namespace Qwyn
