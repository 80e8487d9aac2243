/*
 * Checks a lock under which a name has one holder at a time, kept as a file in the runtime folder
 * or, without one, in a private folder under the temporary directory. The fixture points both
 * environment variables at folders of its own, so locks of a running game do not interfere.
 * Rivalry is tried between objects in one process and against a forked child that is killed while
 * holding the lock. Names or folders that cannot be used must give Unavailable, which is kept
 * apart from HeldByOther.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

using Result = SingleInstance::Result;
constexpr const char* kName = "Sat Jun 18 21:12:44 2011";

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set again before each test, because some tests unset or change it for the whole process.
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        setenv("TMPDIR", tmp.Path().c_str(), 1);
    }
    TempDir runtime, tmp;
};

// A child that takes the lock, reports through a pipe and then waits to be
// killed: the lock must be held by a process, not just by this one.
pid_t HoldInChild() {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        SingleInstance held;
        const char ok = held.Acquire(kName) == Result::Acquired ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        // Keeps held in scope, and with it the lock, until the parent's signal arrives.
        pause();
        _exit(0);
    }
    // With this copy closed, read returns 0 instead of blocking if the child dies before
    // reporting.
    close(ready[1]);
    char ok = 0;
    if (read(ready[0], &ok, 1) != 1 || ok != 'y') {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(ready[0]);
        return -1;
    }
    close(ready[0]);
    // The caller has to kill and reap this process.
    return pid;
}

TEST_F(SingleInstanceTest, ALockFileInTheRuntimeFolderRefusesASecondHolderUntilReleased) {
    SingleInstance first, second;
    ASSERT_EQ(first.Acquire(kName), Result::Acquired);
    EXPECT_TRUE(first.Held());
    EXPECT_EQ(first.Acquire(kName), Result::Acquired) << "holding it already";
    EXPECT_TRUE(std::filesystem::exists(runtime.Path() / (std::string(kName) + ".lock")));
    EXPECT_EQ(second.Acquire(kName), Result::HeldByOther);
    EXPECT_FALSE(second.Held());
    SingleInstance other;
    EXPECT_EQ(other.Acquire("another name"), Result::Acquired);
    first.Release();
    EXPECT_EQ(second.Acquire(kName), Result::Acquired);
}

TEST_F(SingleInstanceTest, AnotherProcessHoldsItUntilItDiesEvenByAKill) {
    const pid_t holder = HoldInChild();
    ASSERT_GT(holder, 0);
    SingleInstance mine;
    EXPECT_EQ(mine.Acquire(kName), Result::HeldByOther);
    // SIGKILL lets no destructor run, so the lock has to end with the process itself.
    kill(holder, SIGKILL);
    // Returns once the child is dead and its descriptors are closed; trying the lock sooner could
    // still find it held.
    waitpid(holder, nullptr, 0);
    // The lock file stays behind and locks nothing.
    EXPECT_EQ(mine.Acquire(kName), Result::Acquired);
}

TEST_F(SingleInstanceTest, NamesThatAreNoPlainFileNameAreRefused) {
    for (const char* bad : {"", ".", "..", "a/b", "../escape"}) {
        SingleInstance s;
        EXPECT_EQ(s.Acquire(bad), Result::Unavailable) << bad;
    }
    SingleInstance tooLong;
    // 300 characters exceed the 255 bytes that Linux file systems commonly allow for a name.
    EXPECT_EQ(tooLong.Acquire(std::string(300, 'x')), Result::Unavailable);
    EXPECT_TRUE(std::filesystem::is_empty(runtime.Path()));
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderAPrivateFolderUnderTmpServes) {
    unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = SingleInstance::LockFolder();
    EXPECT_EQ(folder, (tmp.Path() / ("corvane-" + std::to_string(geteuid()))).string());
    struct stat st{};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask leaves only the permission bits: full access for the owner, none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    SingleInstance a, b;
    EXPECT_EQ(a.Acquire(kName), Result::Acquired);
    EXPECT_EQ(b.Acquire(kName), Result::HeldByOther);

    // A relative runtime folder is no runtime folder either.
    setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    EXPECT_EQ(SingleInstance::LockFolder(), folder);
}

TEST_F(SingleInstanceTest, AFallbackFolderOthersMayWriteIntoIsNotTrusted) {
    unsetenv("XDG_RUNTIME_DIR");
    const std::filesystem::path planted = tmp.Path() / ("corvane-" + std::to_string(geteuid()));
    std::filesystem::create_directory(planted);
    // Set explicitly because the umask trims the mode of a new folder, for example to 0755.
    chmod(planted.c_str(), 0777);
    EXPECT_EQ(SingleInstance::LockFolder(), "");
    SingleInstance s;
    EXPECT_EQ(s.Acquire(kName), Result::Unavailable);

    // Nor is a link in its place.
    std::filesystem::remove(planted);
    const std::filesystem::path elsewhere = tmp.Path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    // The target itself is private, so only the link can be the reason for the refusal.
    chmod(elsewhere.c_str(), 0700);
    std::filesystem::create_directory_symlink(elsewhere, planted);
    EXPECT_EQ(SingleInstance::LockFolder(), "");
}

}  // namespace
