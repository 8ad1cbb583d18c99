// The folder lock: who it admits beside whom, and a holder in another process, named, waited for, and
// freed by the kernel when it is killed.

#include "platform/core/FolderLock.h"
#include "tests/support/Program.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>

namespace {

using core::FolderLock;
using namespace std::chrono_literals;

TEST(FolderLock, OneExclusiveHolderOrManySharedOnesUntilTheLockGoes)
{
    using Access = FolderLock::Access;
    // One lock is held while the second is asked for, both from this process, so two takes must
    // exclude each other even without a second process.
    struct Case {
        Access held, asked;
        bool admitted;
    } cases[] = {
        { Access::Exclusive, Access::Exclusive, false },
        { Access::Exclusive, Access::Shared, false },
        { Access::Shared, Access::Exclusive, false },
        { Access::Shared, Access::Shared, true },
    };
    testsupport::TemporaryFolder folder;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::to_string(int(testCase.held)) + " then " + std::to_string(int(testCase.asked)));
        {
            auto held = FolderLock::take(folder.path(), testCase.held, 0ms);
            ASSERT_TRUE(testsupport::succeeded(held));
            // "held" is still in scope, so a refused request has to wait out its 50ms before it
            // fails.
            auto asked = FolderLock::take(folder.path(), testCase.asked, 50ms);
            EXPECT_EQ(asked.ok(), testCase.admitted);
            if (!asked.ok()) {
                EXPECT_EQ(asked.failure().code(), std::errc::operation_would_block);
                EXPECT_EQ(asked.failure().path(), folder / ".lock");
                EXPECT_EQ(asked.failure().message(), "process " + std::to_string(::getpid()) + " is using it")
                    << "the holder is this process";
            }
        }
        // An exclusive lock with no waiting is granted only if neither of the two locks above is
        // left.
        EXPECT_TRUE(testsupport::succeeded(FolderLock::take(folder.path(), Access::Exclusive, 0ms))) << "free once both went";
    }
}

TEST(FolderLock, AHolderInAnotherProcessIsWaitedForNamedAndFreedWhenKilled)
{
    testsupport::TemporaryFolder folder;
    auto lockFile = folder / std::string(FolderLock::lockName);
    // --close keeps the lock's descriptor from the "sleep" child, so the flock process alone holds
    // the lock and its pid is the one to be named.
    testsupport::Program holder({ "flock", "--exclusive", "--close", lockFile.string(), "sleep", "600" });
    // The probe exits with 0 as long as it can get the lock itself, which means the holder does
    // not have it yet. Without this loop the take below could come first and succeed.
    while (testsupport::Program::run({ "flock", "--nonblock", lockFile.string(), "true" }).status == 0)
        std::this_thread::sleep_for(10ms);

    auto started = std::chrono::steady_clock::now();
    auto refused = FolderLock::take(folder.path(), FolderLock::Access::Shared, 300ms);
    ASSERT_FALSE(refused.ok());
    // Only the lower bound is checked, as a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    EXPECT_EQ(refused.failure().code(), std::errc::operation_would_block);
    EXPECT_EQ(refused.failure().message(), "process " + std::to_string(holder.pid()) + " is using it");

    // The whole group is killed so that "sleep" ends too. Waiting for the holder makes sure it is
    // gone before a take that allows no time.
    holder.killGroup();
    holder.wait();
    EXPECT_TRUE(testsupport::succeeded(FolderLock::take(folder.path(), FolderLock::Access::Exclusive, 0ms)));
}

TEST(FolderLock, AMissingFolderGivesTheSystemsReason)
{
    testsupport::TemporaryFolder folder;
    auto refused = FolderLock::take(folder / "missing", FolderLock::Access::Exclusive, 1s);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().code(), std::errc::no_such_file_or_directory);
    // The path named is that of the lock file inside the folder, not the folder's own.
    EXPECT_EQ(refused.failure().path(), folder / "missing" / ".lock");
    EXPECT_EQ(refused.failure().message(), "No such file or directory");
}

}
