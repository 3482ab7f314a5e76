/*
 * Records lines in a journal, reads them back from the current file and the older one it is moved
 * aside to, and compares them with what Record reported. The first tests use one process to check
 * the encoding, the size limit, and the behaviour when the folder, the disk or a lock prevents
 * writing. The last one forks several writers onto the same files; each notes which events it was
 * told were written, and the parent checks those notes against the lines that are left.
 */
#include "platform/services/journal.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>

#include "platform/runtime/application.h"
#include "platform/storage/files.h"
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
    // Bytes that are not valid UTF-8 turn into the replacement character, and NaN, for which JSON
    // has no number, turns into null. 0.1f is written as 0.1 and not with the digits it gains as a
    // double. The fields keep the order given here.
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
    // With a plain file under the folder's name, the folder cannot be created.
    WriteFile(Folder(), "a file in the folder's place");
    EXPECT_FALSE(_journal.Record("Lost"));
    EXPECT_FALSE(_journal.Record("Lost too"));
    std::filesystem::remove(Folder());
    EXPECT_TRUE(_journal.Record("First"));

    // A limit on the size of files acts as a disk that fills up in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ignoring SIGXFSZ, which would end the process by default, makes a write past the limit fail
    // with an error. Just the soft limit is lowered, so the usual one can be set again afterwards.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // The line for "First" takes 17 bytes with its newline, which leaves 8 of the 15 that "Cut"
    // needs. What was written of it has to be taken back, or the next line would follow a
    // fragment.
    const rlimit tight{25, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    // The second call runs only if the first one failed, so a pass means that both were refused.
    const bool wasWritten = _journal.Record("Cut") || _journal.Record("Cut too");
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(wasWritten);

    EXPECT_TRUE(_journal.Record("Second"));

    // A program that holds the journal locked stalls the game once, not at every line.
    const Descriptor held(open((Folder() / "test.jsonl").c_str(), O_RDONLY));
    // The lock belongs to this opening of the file and not to the process, so it holds off the
    // journal's own descriptor even within the same program.
    flock(held.Get(), LOCK_EX);
    const auto start = std::chrono::steady_clock::now();
    for (const char* call : {"Held", "Held too", "Held still"}) EXPECT_FALSE(_journal.Record(call));
    // Waiting at every line would take three waits at least; the rest leaves room for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3 * Journal::kLockWait);
    flock(held.Get(), LOCK_UN);

    EXPECT_TRUE(_journal.Record("Third"));
    EXPECT_THAT(Lines(), ElementsAre(R"({"call":"First"})", R"({"call":"Second"})", R"({"call":"Third"})"));
    // Seven refused lines leave three messages: a run of failures is reported once, and a
    // successful write in between lets the next run be reported again.
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("test.jsonl cannot be written"), HasSubstr("File too large"),
                                        HasSubstr("another process holds it locked")));
}

/// Copies of the game that write one journal at once, each a process of its own.
struct Copies {
    const char* kind;
    int count;
    int lines;          ///< Of each copy.
    std::size_t bytes;  ///< Of each line's text.
    rlim_t firstLimit =
        RLIM_INFINITY;             ///< The largest file that the first copy may write, as a disk full for it alone.
    bool removesTheOlder = false;  ///< A program that is not the game removes the older file meanwhile.
};

// Has to match the journal's output byte for byte, the order of the fields included, because the
// test looks up whole lines by this text.
std::string EventLine(int copy, int number, std::size_t bytes) {
    return fmt::format(R"({{"call":"Event","event":"{}-{}","text":"{}"}})", copy, number, std::string(bytes, 'x'));
}

/// Starts the copies together, and gives the numbers of the events that each says it wrote.
std::vector<std::set<int>> RunCopies(const Copies& copies) {
    // The pipe serves as a starting gate. Nothing is ever written to it: a read on it returns when
    // the last write end is closed, which lets the children go together.
    int start[2];
    EXPECT_EQ(pipe(start), 0);
    const auto forkTo = [&](const std::function<void()>& work) {
        const pid_t child = fork();
        if (child != 0) return child;
        // A child that kept its own copy of the write end would wait for itself forever.
        close(start[1]);
        char never = 0;
        [[maybe_unused]] const ssize_t ended = read(start[0], &never, 1);
        work();
        // Leaves without running the destructors and exit handlers that the child inherited from
        // the test program.
        _exit(0);
    };
    const auto written = [](int copy) { return Application::Info.dataFolder / fmt::format("written-{}", copy); };
    std::vector<pid_t> children;
    for (int copy = 0; copy < copies.count; ++copy) {
        children.push_back(forkTo([&, copy] {
            if (copy == 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{copies.firstLimit, copies.firstLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // Made after the fork, so the copies share no descriptor of it. A lock taken through a
            // shared one would not keep them apart.
            Journal journal("test");
            journal.Start();
            const std::string text(copies.bytes, 'x');
            std::string numbers;
            for (int number = 0; number < copies.lines; ++number) {
                const std::string event = fmt::format("{}-{}", copy, number);
                // An event that was refused is left out, so the parent does not expect to find it.
                if (journal.Record("Event", {{"event", event}, {"text", text}})) numbers += fmt::format("{}\n", number);
            }
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &none);
            WriteFile(written(copy), numbers);
        }));
    }
    pid_t remover = 0;
    if (copies.removesTheOlder) {
        remover = forkTo([] {
            const std::filesystem::path older = Application::Info.dataFolder / "analytics/test.1.jsonl";
            for (;;) {
                std::filesystem::remove(older);
                usleep(200);
            }
        });
    }
    // Until both ends are closed here, the children stay blocked in their read.
    close(start[0]);
    close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // Tells a copy that was ended by a signal from one that finished its work.
        EXPECT_TRUE(WIFEXITED(status)) << copies.kind;
    }
    if (remover != 0) {
        // The remover loops without end and has to be killed. That waits until the writers are
        // done, so it disturbs them to the last line.
        kill(remover, SIGKILL);
        waitpid(remover, nullptr, 0);
    }

    std::vector<std::set<int>> numbers(copies.count);
    for (int copy = 0; copy < copies.count; ++copy) {
        std::ifstream file(written(copy));
        for (int number = 0; file >> number;) numbers[copy].insert(number);
    }
    return numbers;
}

TEST_F(JournalTest, CopiesThatWriteOneJournalLoseNoEventAndCutNoLineOfEachOther) {
    const Copies cases[] = {
        {"two copies at the limit", 2, 400, 200},
        {"two copies that move it aside several times", 2, 3'000, 1'000},
        {"four copies that move it aside several times", 4, 2'000, 500},
        {"a copy whose writes fail beside one whose writes do not", 2, 3'000, 300, Journal::kMaxBytes / 2},
        {"two copies while the older file is removed", 2, 2'000, 500, RLIM_INFINITY, true},
    };
    const std::string earlier = R"({"call":"Earlier"})";
    for (const Copies& copies : cases) {
        std::filesystem::remove_all(Folder());
        // Fills the journal until not one more of these lines fits. The first event must then move
        // the file aside, and the copies compete for that from the start.
        std::string full;
        while (full.size() + earlier.size() + 1 <= Journal::kMaxBytes) full += earlier + '\n';
        WriteFile(Folder() / "test.jsonl", full);

        const std::vector<std::set<int>> written = RunCopies(copies);
        std::map<std::string, std::pair<int, int>> events;
        for (int copy = 0; copy < copies.count; ++copy) {
            for (int number = 0; number < copies.lines; ++number) {
                events[EventLine(copy, number, copies.bytes)] = {copy, number};
            }
        }
        std::vector<std::set<int>> kept(copies.count);
        std::size_t earlierLines = 0;
        for (const std::string name : {"test.1", "test"}) {
            std::error_code none;
            const std::uintmax_t size = std::filesystem::file_size(Folder() / (name + ".jsonl"), none);
            // The size means nothing if the file is missing, so the error is looked at first.
            EXPECT_TRUE(none || size <= Journal::kMaxBytes) << copies.kind << ": " << name << " holds " << size;
            // Only a journal that the next line would have overfilled becomes the older one.
            if (name == "test.1" && !none && !copies.removesTheOlder) {
                // The number is one past the last that a copy writes, so no event of this copy is
                // longer.
                EXPECT_GT(size + EventLine(0, copies.lines, copies.bytes).size(), Journal::kMaxBytes) << copies.kind;
            }
            for (const std::string& line : Lines(name)) {
                if (line == earlier) {
                    ++earlierLines;
                    continue;
                }
                // A line that was cut, or mixed with another copy's, equals none of the expected
                // texts and is caught here.
                const auto event = events.find(line);
                if (event == events.end()) {
                    ADD_FAILURE() << copies.kind << ": a line that no copy wrote whole: " << line.substr(0, 60);
                    continue;
                }
                // The insertion fails if the number is already there, so an event that stands
                // twice, in one file or across both, is noticed.
                EXPECT_TRUE(kept[event->second.first].insert(event->second.second).second)
                    << copies.kind << ": twice: " << line;
            }
        }

        // All fits in the journal beside the earlier one, which becomes the older file: nothing may be pushed out.
        const bool keepsAll = copies.count * copies.lines * copies.bytes < Journal::kMaxBytes / 2;
        if (keepsAll) {
            EXPECT_EQ(earlierLines, full.size() / (earlier.size() + 1)) << copies.kind;
        }
        for (int copy = 0; copy < copies.count; ++copy) {
            const std::string name = fmt::format("{}: copy {}", copies.kind, copy);
            if (copy > 0 || copies.firstLimit == RLIM_INFINITY) {
                EXPECT_EQ(written[copy].size(), static_cast<std::size_t>(copies.lines)) << name << " failed to write";
            } else {
                // The limited copy must have been refused at least once, or the case would not
                // have tested a failing write.
                EXPECT_LT(written[copy].size(), static_cast<std::size_t>(copies.lines)) << name << " never failed";
            }
            // What a copy wrote stays, but for its oldest lines, which later ones may have pushed out of both files.
            for (const int number : kept[copy]) EXPECT_TRUE(written[copy].contains(number)) << name << ": " << number;
            std::vector<int> gone;
            // Both sets iterate in ascending order, as set_difference requires, and the result is
            // ascending too.
            std::ranges::set_difference(written[copy], kept[copy], std::back_inserter(gone));
            if (keepsAll) {
                EXPECT_THAT(gone, testing::IsEmpty()) << name;
            }
            // A copy may have had its lines pushed out entirely, and then there is no first kept
            // line to compare with.
            if (!gone.empty() && !kept[copy].empty()) {
                // The highest lost number must lie below the lowest kept one. With 0 to 9 written
                // and 6 to 9 kept, 5 < 6 holds; if 7 were lost as well, 7 < 6 would fail.
                EXPECT_LT(gone.back(), *kept[copy].begin()) << name << ": lost a line among those kept";
            }
        }
    }
}

}  // namespace
}  // namespace Qwyn
