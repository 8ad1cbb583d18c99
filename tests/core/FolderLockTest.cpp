// The folder lock: who it admits beside whom, and a holder in another process, named, waited for, and
// freed by the kernel when it is killed.

#include "platform/core/FolderLock.h"
#include "tests/support/Program.h"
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
        FolderLock::Refusal refusal;
        {
            auto held = FolderLock::take(folder.path(), testCase.held, 0ms, refusal);
            ASSERT_TRUE(held) << refusal.reason();
            auto asked = FolderLock::take(folder.path(), testCase.asked, 50ms, refusal);
            EXPECT_EQ(asked.has_value(), testCase.admitted);
            if (!asked) {
                EXPECT_EQ(refusal.error.code(), std::errc::operation_would_block);
                EXPECT_EQ(refusal.holder, ::getpid()) << "the holder is this process";
                EXPECT_EQ(refusal.reason(), "process " + std::to_string(::getpid()) + " is using it");
            }
        }
        EXPECT_TRUE(FolderLock::take(folder.path(), Access::Exclusive, 0ms, refusal)) << "free once both went";
    }
}

TEST(FolderLock, AHolderInAnotherProcessIsWaitedForNamedAndFreedWhenKilled)
{
    testsupport::TemporaryFolder folder;
    auto lockFile = folder / std::string(FolderLock::lockName);
    testsupport::Program holder({ "flock", "--exclusive", "--close", lockFile.string(), "sleep", "600" });
    while (testsupport::Program::run({ "flock", "--nonblock", lockFile.string(), "true" }).status == 0)
        std::this_thread::sleep_for(10ms);

    FolderLock::Refusal refusal;
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(FolderLock::take(folder.path(), FolderLock::Access::Shared, 300ms, refusal));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    EXPECT_EQ(refusal.holder, holder.pid());
    EXPECT_EQ(refusal.reason(), "process " + std::to_string(holder.pid()) + " is using it");

    holder.killGroup();
    holder.wait();
    EXPECT_TRUE(FolderLock::take(folder.path(), FolderLock::Access::Exclusive, 0ms, refusal)) << refusal.reason();
}

TEST(FolderLock, AMissingFolderGivesTheSystemsReason)
{
    testsupport::TemporaryFolder folder;
    FolderLock::Refusal refusal;
    EXPECT_FALSE(FolderLock::take(folder / "missing", FolderLock::Access::Exclusive, 1s, refusal));
    EXPECT_EQ(refusal.error.code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(refusal.error.path(), folder / "missing" / ".lock");
    EXPECT_FALSE(refusal.holder);
    EXPECT_EQ(refusal.reason(), "No such file or directory");
}

}
