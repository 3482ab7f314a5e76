/*
 * Provides the test program's entry point and, when more than one test is selected, runs each in a
 * child process of the same executable. The listener steps in before the first test, starts the
 * children one after another, prints a summary and exits, so the parent runs no test itself.
 */
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The framework's state is static and has no reset, so a run of several tests starts a process for each.
class OneProcessEach : public testing::EmptyTestEventListener {
public:
    explicit OneProcessEach(char* program) : _program(program) {}

private:
    void OnTestProgramStart(const testing::UnitTest& tests) override {
        // This ends the recursion: a child's filter names one test, so it returns here and runs
        // that test normally.
        if (tests.test_to_run_count() <= 1) return;
        int failed = 0;
        for (int s = 0; s < tests.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *tests.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const testing::TestInfo& test = *suite.GetTestInfo(t);
                // `should_run` respects the filter given to the parent.
                if (test.should_run() && !Passes(std::string(suite.name()) + "." + test.name())) ++failed;
            }
        }
        std::printf("%d passed, %d failed\n", tests.test_to_run_count() - failed, failed);
        std::exit(failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    bool Passes(const std::string& test) const {
        std::string filter = "--gtest_filter=" + test;
        std::string brief = "--gtest_brief=1";
        char* const arguments[] = {_program, filter.data(), brief.data(), nullptr};
        pid_t child = 0;
        // A failed spawn leaves the -1 in place and counts as a failure, as does a non-zero exit
        // code or a signal.
        int status = -1;
        if (posix_spawnp(&child, _program, nullptr, nullptr, arguments, environ) == 0) waitpid(child, &status, 0);
        if (status != 0) std::printf("FAILED: %s\n", test.c_str());
        // Flushed so that this output appears before that of the next child.
        std::fflush(stdout);
        return status == 0;
    }

    char* _program;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // The listener list takes ownership of the object.
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach(argv[0]));
    return RUN_ALL_TESTS();
}
