#include "platform/services/journal.h"

#include <sys/resource.h>

#include <csignal>
#include <limits>

#include "platform/runtime/application.h"
#include "support/engine_test.h"
#include "support/journals.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class JournalTest : public EngineTest {
protected:
    JournalTest() { _journal.Start(); }

    static std::filesystem::path Folder() { return Application::Info.dataFolder / "analytics"; }
    static std::vector<std::string> Lines(const std::string& name = "test") {
        return ReadJournal(Application::Info.dataFolder, name);
    }

    Journal _journal{"test"};
};

TEST_F(JournalTest, AnyTextAndNumberGivesOneValidLine) {
    const SdkFields fields{{"z\xFF", std::numeric_limits<float>::quiet_NaN()}, {"a", 0.1f}};
    _journal.Record("Call", {{"text", "\"a\"\n\xC3"}, {"fields", fields}});
    EXPECT_THAT(Lines(), ElementsAre(R"({"call":"Call","text":"\"a\"\n�","fields":{"z�":null,"a":0.1}})"));
}

TEST_F(JournalTest, KeepsAMegabyteAndOneOlderFile) {
    const std::string third(Journal::kMaxBytes / 3 - 100, 'x');
    for (int i = 0; i < 7; ++i) _journal.Record(std::to_string(i), {{"text", third}});

    EXPECT_THAT(Lines("test.1"), ElementsAre(HasSubstr("3"), HasSubstr("4"), HasSubstr("5")));
    EXPECT_THAT(Lines(), ElementsAre(HasSubstr("6")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 2);
}

TEST_F(JournalTest, SaysOnceEachTimeThatItCannotWriteAndLeavesNoHalfLine) {
    WriteFile(Folder(), "a file in the folder's place");
    EXPECT_FALSE(_journal.Record("Lost"));
    EXPECT_FALSE(_journal.Record("Lost too"));
    std::filesystem::remove(Folder());
    EXPECT_TRUE(_journal.Record("First"));

    // A limit on the size of files acts as a disk that fills up in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{25, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool wasWritten = _journal.Record("Cut") || _journal.Record("Cut too");
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(wasWritten);

    _journal.Record("Second");
    EXPECT_THAT(Lines(), ElementsAre(R"({"call":"First"})", R"({"call":"Second"})"));
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("test.jsonl cannot be written"), HasSubstr("File too large")));
}

}  // namespace
}  // namespace Qwyn
