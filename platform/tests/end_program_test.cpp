// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/end_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs body in a child process; returns its wait status.
int inChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(99); // body was meant to end the process itself
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Where an exit handler of the child would report that it ran.
int exitHandlerReport = -1;

} // namespace

TEST(EndProgram, EndsAtOnceWithTheStatusGivenAndRunsNothingAfter) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    exitHandlerReport = ends[1];
    for (int status : {0, 1}) {
        const int wait = inChild([status] {
            std::atexit([] { [[maybe_unused]] auto written = write(exitHandlerReport, "ran", 3); });
            platform::endProgram(status);
        });
        ASSERT_TRUE(WIFEXITED(wait));
        EXPECT_EQ(WEXITSTATUS(wait), status);
    }
    close(ends[1]);
    char buffer[8];
    EXPECT_EQ(read(ends[0], buffer, sizeof buffer), 0) << "an exit handler ran";
    close(ends[0]);
}

// The sanitizer build checks for leaks before the process ends, although it ends through _exit.
TEST(EndProgram, ReportsALeakInTheSanitizerBuild) {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a build without AddressSanitizer has no leak check";
#else
    const char* options = std::getenv("ASAN_OPTIONS");
    if (options && std::strstr(options, "detect_leaks=0"))
        GTEST_SKIP() << "leak detection is off in ASAN_OPTIONS";
    const int wait = inChild([] {
        volatile int* leaked = new int[64];
        leaked[0] = 1;
        leaked = nullptr;
        platform::endProgram(0);
    });
    ASSERT_TRUE(WIFEXITED(wait));
    EXPECT_NE(WEXITSTATUS(wait), 0) << "the leak went unreported";
#endif
}
