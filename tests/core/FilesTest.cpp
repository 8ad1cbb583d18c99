/*
 * Checks the file helpers on the real file system, each test in a temporary folder of its own. The
 * set-up mostly goes straight to std::filesystem and writeBytes, and the outcome is read back from
 * the disk, so a helper's own word for its success is not enough. Failed results are checked for
 * the error code and for the path they name. Where a real failure is hard to bring about, a
 * StepGate refuses chosen system calls for as long as it is in scope. Tests that change
 * process-wide state, such as the umask or the file-size limit, put it back themselves.
 */
#include "platform/core/Files.h"

#include "tests/support/FileBytes.h"
#include "tests/support/StepGate.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace Files = core::Files;
namespace fs = std::filesystem;

namespace {

// A folder is iterated in no set order, so the names are sorted before they are compared. Hidden
// entries are included, so a temporary file left behind shows up under any name.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// lstat reads the entry itself, even when it is a link. The mask 07777 drops the file type bits
// and keeps the permissions with the setuid, setgid and sticky bits.
mode_t permissionsOf(const fs::path& path)
{
    struct stat info;
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the previous one in the same call. The mask belongs to
    // the whole process, so without the destructor it would reach later tests.
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) { }
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST(FilesWriteAtomicallyTest, CreatesAndReplacesTheFileLeavingNoTemporaryFile)
{
    testsupport::TemporaryFolder folder;
    // Fixes the mask so that the mode expected below does not depend on the environment: 0666 &
    // ~022 is 0644.
    ScopedUmask mask(022);
    auto path = folder / "Info.plist";

    ASSERT_TRUE(testsupport::succeeded(Files::writeAtomically(path, "first")));
    EXPECT_EQ(testsupport::readBytes(path), "first");
    EXPECT_EQ(permissionsOf(path), 0644u);

    // A long file and then an empty one: bytes left over from the earlier contents would show
    // after the shorter write.
    ASSERT_TRUE(testsupport::succeeded(Files::writeAtomically(path, std::string(100000, 'x'))));
    EXPECT_EQ(testsupport::readBytes(path), std::string(100000, 'x'));
    ASSERT_TRUE(testsupport::succeeded(Files::writeAtomically(path, "")));
    EXPECT_EQ(testsupport::readBytes(path), "");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "Info.plist" });
}

TEST(FilesWriteAtomicallyTest, ReplacesASymbolicLinkItselfNotWhatItPointsTo)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "target", "kept");
    fs::create_symlink(folder / "target", folder / "link");
    // A rename onto a link replaces the link's own entry, whereas opening the link for writing
    // would have changed "target".
    ASSERT_TRUE(testsupport::succeeded(Files::writeAtomically(folder / "link", "new")));
    EXPECT_FALSE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(testsupport::readBytes(folder / "link"), "new");
    EXPECT_EQ(testsupport::readBytes(folder / "target"), "kept");
}

TEST(FilesWriteAtomicallyTest, AFailedRenameLeavesTheOldEntryAndNoTemporaryFile)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    testsupport::writeBytes(path / "inside", "old"); // a non-empty folder where the file would go

    // A file cannot be renamed over a folder, so the failure comes at the rename, when the
    // temporary file is already written and has to be cleaned up.
    auto result = Files::writeAtomically(path, "new");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure().path(), path);
    EXPECT_EQ(testsupport::readBytes(path / "inside"), "old");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "Info.plist" });
}

TEST(FilesWriteAtomicallyTest, AWriteThatFailsPartwayLeavesTheOldFileWhole)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    testsupport::writeBytes(path, "old contents");

    // A file-size limit makes write() fail with EFBIG after the first bytes, like a full disk.
    struct rlimit oldLimit;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, write() returns EFBIG and the
    // helper can report it.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = oldLimit;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Asks for 1048576 bytes where 4096 are allowed. No assertion stands between this call and the
    // restoring of limit and handler, because a failed ASSERT returns at once and would leave both
    // changed for the tests that follow.
    auto result = Files::writeAtomically(path, std::string(1 << 20, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result.failure().code(), std::errc::file_too_large) << result.failure().message();
    // The error names the path the caller asked for, not the temporary file that was being
    // written.
    EXPECT_EQ(result.failure().path(), path);
    EXPECT_EQ(testsupport::readBytes(path), "old contents");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "Info.plist" });
}

TEST(FilesWriteAtomicallyTest, FailsWithAReadableMessageWhenTheFolderIsMissing)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "missing" / "Info.plist";
    // With no parent folder there is no place even for a temporary file, so nothing can be
    // written. The message is the system's own text for the code.
    auto result = Files::writeAtomically(path, "x");
    EXPECT_EQ(result.failure().code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(result.failure().path(), path);
    EXPECT_EQ(result.failure().message(), "No such file or directory");
}

TEST(FilesWriteAtomicallyTest, AReaderSeesTheOldFileOrTheNewOneNeverAPart)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    // Both contents have the same length, so only the bytes tell them apart. A mixture or a
    // shortened read equals neither string.
    const std::string a(200000, 'a');
    const std::string b(200000, 'b');
    // The file has to exist before the reader starts, since a failed read counts as torn too.
    ASSERT_TRUE(testsupport::succeeded(Files::writeAtomically(path, a)));

    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };
    std::thread reader([&] {
        while (!done) {
            auto contents = Files::readFile(path);
            // A failed read counts as well: the path must lead to a whole file at every moment,
            // with no gap between the old file and the new one.
            if (!contents.ok() || (*contents != a && *contents != b))
                ++torn;
        }
    });
    // Pass 0 writes b over the a already there, and the passes alternate from then on, so each
    // write changes the contents.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(testsupport::succeeded(Files::writeAtomically(path, i % 2 ? a : b)));
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

TEST(FilesRemoveRecursivelyTest, RemovesAFolderWithEverythingInIt)
{
    testsupport::TemporaryFolder folder;
    auto theme = folder / "Tintwright";
    testsupport::writeBytes(theme / "Info.plist", "x");
    testsupport::writeBytes(theme / "UIKit" / "UnreadIndicator@2x.png", "x");
    // Folders without any file in them must go too, not just those reached through a file's path.
    fs::create_directories(theme / "empty" / "deeper");
    testsupport::writeBytes(folder / "sibling", "kept");

    ASSERT_TRUE(testsupport::succeeded(Files::removeRecursively(theme)));
    EXPECT_FALSE(fs::exists(theme));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "sibling" });
}

TEST(FilesRemoveRecursivelyTest, NeverFollowsSymbolicLinks)
{
    testsupport::TemporaryFolder folder;
    auto outside = folder / "outside";
    testsupport::writeBytes(outside / "precious", "kept");
    testsupport::writeBytes(outside / "nested" / "precious", "kept");
    auto theme = folder / "theme";
    // The links lie at two depths and lead to a folder, to a file and to nothing. Removal must
    // take the links themselves, so the files behind them are checked afterwards.
    fs::create_directories(theme / "sub");
    fs::create_directory_symlink(outside, theme / "folderLink");
    fs::create_directory_symlink(outside, theme / "sub" / "deepLink");
    fs::create_symlink(outside / "precious", theme / "fileLink");
    fs::create_symlink(folder / "nowhere", theme / "danglingLink");

    ASSERT_TRUE(testsupport::succeeded(Files::removeRecursively(theme)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(theme)));
    EXPECT_EQ(testsupport::readBytes(outside / "precious"), "kept");
    EXPECT_EQ(testsupport::readBytes(outside / "nested" / "precious"), "kept");
}

TEST(FilesRemoveRecursivelyTest, ALinkAsTheTargetIsRemovedItself)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "real" / "file", "kept");
    fs::create_directory_symlink(folder / "real", folder / "link");
    ASSERT_TRUE(testsupport::succeeded(Files::removeRecursively(folder / "link")));
    // symlink_status looks at the link itself. A plain exists() would follow it, and would call a
    // link gone if only its target had been removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "link")));
    EXPECT_EQ(testsupport::readBytes(folder / "real" / "file"), "kept");
}

TEST(FilesRemoveRecursivelyTest, RemovesFilesAndAcceptsNothingThere)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "file", "x");
    EXPECT_TRUE(testsupport::succeeded(Files::removeRecursively(folder / "file")));
    EXPECT_FALSE(fs::exists(folder / "file"));
    // Having nothing to remove counts as success, even when the parent folder is missing too, so a
    // removal can be repeated.
    EXPECT_TRUE(testsupport::succeeded(Files::removeRecursively(folder / "missing")));
    EXPECT_TRUE(testsupport::succeeded(Files::removeRecursively(folder / "missing" / "deeper")));
}

TEST(FilesRemoveRecursivelyTest, ATrailingSeparatorNamesTheFolder)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "theme" / "file", "x");
    // In std::filesystem a path that ends in a separator has an empty filename(), so code that
    // took the last component as it stands would find no name to remove.
    ASSERT_TRUE(testsupport::succeeded(Files::removeRecursively((folder / "theme").string() + "/")));
    EXPECT_FALSE(fs::exists(folder / "theme"));
}

TEST(FilesRemoveRecursivelyTest, RefusesDotPaths)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "file", "x");
    EXPECT_FALSE(Files::removeRecursively(folder / ".").ok());
    // "sub" does not exist, and a missing entry would count as success, so this refusal comes from
    // the form of the path. Both dot paths stand for the folder that holds "file".
    EXPECT_FALSE(Files::removeRecursively(folder / "sub" / "..").ok());
    EXPECT_TRUE(fs::exists(folder / "file"));
}

TEST(FilesCreateFoldersTest, CreatesIntermediatesAndAcceptsAnExistingFolder)
{
    testsupport::TemporaryFolder folder;
    auto deep = folder / "var" / "mobile" / "Library" / "biteThemes" / "Tintwright";
    ASSERT_TRUE(testsupport::succeeded(Files::createFolders(deep, 0755)));
    EXPECT_TRUE(fs::is_directory(deep));
    // The second call finds each folder already in place, which is success and not an error.
    EXPECT_TRUE(testsupport::succeeded(Files::createFolders(deep, 0755)));
}

TEST(FilesCreateFoldersTest, FailsWhenAFileIsInTheWay)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "var", "a file");
    // The file stands once as the last component and once in the middle of the path. Both times
    // the error names "var", where the creation stopped, and not the longer path asked for.
    for (auto path : { folder / "var", folder / "var" / "mobile" }) {
        auto result = Files::createFolders(path, 0755);
        EXPECT_EQ(result.failure().code(), std::errc::not_a_directory) << path;
        EXPECT_EQ(result.failure().path(), folder / "var") << "the entry standing in the way";
    }
    EXPECT_EQ(testsupport::readBytes(folder / "var"), "a file");
}

TEST(FilesSetModeTest, SetsTheBits)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "Info.plist", "x");
    fs::create_directory(folder / "UIKit");
    // 0777 has the write bits for group and others that a usual umask takes away, so the mode must
    // be set exactly and not filtered by the mask.
    for (mode_t mode : { 0777u, 0600u, 0755u }) {
        ASSERT_TRUE(testsupport::succeeded(Files::setMode(folder / "Info.plist", mode)));
        EXPECT_EQ(permissionsOf(folder / "Info.plist"), mode);
        ASSERT_TRUE(testsupport::succeeded(Files::setMode(folder / "UIKit", mode)));
        EXPECT_EQ(permissionsOf(folder / "UIKit"), mode);
    }
}

TEST(FilesSetModeTest, NamesThePathAndReasonOnFailure)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "missing";
    auto result = Files::setMode(path, 0777);
    EXPECT_EQ(result.failure().code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(result.failure().path(), path);
}

TEST(FilesTest, ExistsFollowsLinks)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "file", "x");
    fs::create_symlink(folder / "file", folder / "link");
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    EXPECT_TRUE(Files::exists(folder / "file"));
    EXPECT_TRUE(Files::exists(folder.path()));
    EXPECT_TRUE(Files::exists(folder / "link"));
    // The link's entry is there but its target is not, and exists() answers for the target.
    // entryExists() is the one that answers for the link itself.
    EXPECT_FALSE(Files::exists(folder / "dangling"));
    EXPECT_FALSE(Files::exists(folder / "missing"));
}

TEST(FilesTest, ReadFileReadsRegularFilesOnly)
{
    testsupport::TemporaryFolder folder;
    // The length is given because the constructor would otherwise stop at the zero byte and keep
    // only "a". The four bytes are 'a', 0, 'b' and 0xFF.
    std::string bytes("a\0b\xFF", 4);
    testsupport::writeBytes(folder / "file", bytes);
    auto read = Files::readFile(folder / "file");
    ASSERT_TRUE(testsupport::succeeded(read));
    EXPECT_EQ(*read, bytes);
    EXPECT_EQ(Files::readFile(folder / "missing").failure().code(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(Files::readFile(folder.path()).failure().code(), std::errc::is_a_directory);
    // The limit of 3 is one less than the file's 4 bytes. A file over the limit is refused as a
    // whole, not cut to size.
    EXPECT_EQ(Files::readFile(folder / "file", 3).failure().code(), std::errc::file_too_large);
}

// Two names made by a hard link share one inode number, while a copy gets its own. The result is 0
// when the entry cannot be read.
ino_t inodeOf(const fs::path& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A second name for each kind of entry that is not a folder: a hard link where the file system allows,
// otherwise (refused as across devices) a copy with the same bytes and bits, or a new link to the same target.
TEST(FilesLinkOrCopyTest, GivesEveryKindASecondNameByLinkOrByCopy)
{
    // 0 lets the real link call through. EXDEV is the error for a link across file systems, EPERM
    // the one for a file system without hard links, and both must lead to a copy.
    for (int refusal : { 0, EXDEV, EPERM }) {
        SCOPED_TRACE(refusal ? std::strerror(refusal) : "linking allowed");
        testsupport::TemporaryFolder folder;
        testsupport::writeBytes(folder / "outside", "target bytes");
        testsupport::writeBytes(folder / "file", std::string(300000, 'f'));
        // 0640 differs from the 0644 a new file usually gets, so a copy that does not carry the
        // bits over is noticed.
        ASSERT_TRUE(testsupport::succeeded(Files::setMode(folder / "file", 0640)));
        fs::create_symlink(folder / "outside", folder / "link");
        fs::create_symlink("nowhere", folder / "dangling");
        // Made after the set-up and gone at the end of the pass, so only the calls of linkOrCopy
        // meet the refusal.
        testsupport::StepGate gate(refusal ? testsupport::StepGate::failEvery(testsupport::Step::Link, refusal)
                                           : testsupport::StepGate::Decision());

        for (const char* name : { "file", "link", "dangling" })
            ASSERT_TRUE(testsupport::succeeded(Files::linkOrCopy(folder / name, folder / (std::string(name) + "2")))) << name;

        EXPECT_EQ(testsupport::readBytes(folder / "file2"), std::string(300000, 'f'));
        EXPECT_EQ(permissionsOf(folder / "file2"), 0640u);
        // The inodes must match exactly when linking was allowed. In the EXDEV and EPERM passes
        // the second name has to be a separate file.
        EXPECT_EQ(inodeOf(folder / "file2") == inodeOf(folder / "file"), refusal == 0);
        // The second name is again a link with the same target text, so the link was not followed.
        // That is also why a dangling one can be given a second name.
        EXPECT_EQ(fs::read_symlink(folder / "link2"), folder / "outside");
        EXPECT_EQ(fs::read_symlink(folder / "dangling2"), "nowhere");
        EXPECT_EQ(testsupport::readBytes(folder / "outside"), "target bytes");
    }
}

TEST(FilesLinkOrCopyTest, AnotherFailureIsReportedAndLeavesNothing)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "file", "x");
    testsupport::writeBytes(folder / "taken", "kept");
    // A name already in use is no reason to fall back to copying, which could overwrite the file
    // there.
    auto taken = Files::linkOrCopy(folder / "file", folder / "taken");
    EXPECT_EQ(taken.failure().code(), std::errc::file_exists);
    EXPECT_EQ(testsupport::readBytes(folder / "taken"), "kept");

    // A copy that fails partway (here its first write) removes what it made.
    std::size_t writes = 0;
    // Each link is refused with EXDEV to force the copy, and 0 lets a step go ahead. The counter
    // moves only on writes: the first sees 0 and gets ENOSPC, later ones see 1 or more and pass.
    testsupport::StepGate gate([&](std::size_t, const testsupport::TakenStep& step) {
        if (step.step == testsupport::Step::Link)
            return EXDEV;
        return step.step == testsupport::Step::Write && writes++ == 0 ? ENOSPC : 0;
    });
    auto failed = Files::linkOrCopy(folder / "file", folder / "copy");
    EXPECT_EQ(failed.failure().code(), std::errc::no_space_on_device);
    EXPECT_EQ(failed.failure().path(), folder / "copy");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "copy")));
}

TEST(FilesListFolderTest, ListsNamesAndDoesNotFollowALink)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "a" / "one", "x");
    testsupport::writeBytes(folder / "a" / ".hidden", "x");
    fs::create_directory(folder / "a" / "sub");
    fs::create_directory_symlink(folder / "a", folder / "link");

    auto names = Files::listFolder(folder / "a");
    ASSERT_TRUE(testsupport::succeeded(names));
    // The names are sorted here because their order is not part of what is checked. The dot puts
    // ".hidden" first, and "." and ".." are not listed.
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string> { ".hidden", "one", "sub" }));

    auto error = Files::listFolder(folder / "link");
    ASSERT_FALSE(error.ok());
    // Systems differ in the code they give for opening a link as a folder without following it.
    // Either one shows that the link was not followed.
    EXPECT_TRUE(error.failure().code() == std::errc::not_a_directory || error.failure().code() == std::errc::too_many_symbolic_link_levels)
        << error.failure().message();
    EXPECT_TRUE(Files::isFolder(folder / "a"));
    EXPECT_FALSE(Files::isFolder(folder / "link"));
    EXPECT_TRUE(Files::entryExists(folder / "link"));
}

// Every step of an atomic write goes through the gate, and a refused step leaves the old file whole.
TEST(SystemCallsTest, EachStepOfAnAtomicWriteCanFailAndLeavesTheOldFile)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    testsupport::writeBytes(path, "old");
    std::vector<testsupport::TakenStep> steps;
    {
        // A gate without a decision refuses nothing and only records. The steps are copied out
        // before it goes, and the block ends it before the failing gates are made.
        testsupport::StepGate counting;
        ASSERT_TRUE(testsupport::succeeded(Files::writeAtomically(path, "new")));
        steps = counting.steps();
    }
    std::vector<testsupport::Step> kinds;
    for (const auto& step : steps)
        kinds.push_back(step.step);
    using testsupport::Step;
    // The contents are synced before the rename, so that after a crash the name cannot lead to
    // data that never reached the disk. The last Open and Sync flush the folder that holds the new
    // name.
    EXPECT_EQ(kinds, (std::vector<Step> { Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::Open,
        Step::Sync }));

    // The steps before the rename: the old file stays. The rename's folder flush comes after the file is in
    // place, so only its failure is reported.
    for (std::size_t failing = 0; failing < 5; ++failing) {
        SCOPED_TRACE(steps[failing].describe());
        testsupport::writeBytes(path, "old");
        testsupport::StepGate gate(testsupport::StepGate::failAt(failing, EIO));
        auto error = Files::writeAtomically(path, "new");
        EXPECT_EQ(error.failure().code(), std::errc::io_error);
        EXPECT_EQ(error.failure().path(), path);
        EXPECT_EQ(testsupport::readBytes(path), "old");
        // The temporary file must be gone whichever step failed, also when Close or Rename did
        // after all the bytes were written.
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "Info.plist" });
    }
}

}
