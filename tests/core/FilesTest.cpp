#include "platform/core/Files.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using core::Files;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permissionsOf(const fs::path& path)
{
    struct stat info;
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) { }
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST(FilesWriteAtomicallyTest, CreatesAndReplacesTheFileLeavingNoTemporaryFile)
{
    testsupport::TemporaryFolder folder;
    ScopedUmask mask(022);
    auto path = folder / "Info.plist";

    ASSERT_TRUE(Files::writeAtomically(path, "first").ok());
    EXPECT_EQ(testsupport::readBytes(path), "first");
    EXPECT_EQ(permissionsOf(path), 0644u);

    ASSERT_TRUE(Files::writeAtomically(path, std::string(100000, 'x')).ok());
    EXPECT_EQ(testsupport::readBytes(path), std::string(100000, 'x'));
    ASSERT_TRUE(Files::writeAtomically(path, "").ok());
    EXPECT_EQ(testsupport::readBytes(path), "");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "Info.plist" });
}

TEST(FilesWriteAtomicallyTest, ReplacesASymbolicLinkItselfNotWhatItPointsTo)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "target", "kept");
    fs::create_symlink(folder / "target", folder / "link");
    ASSERT_TRUE(Files::writeAtomically(folder / "link", "new").ok());
    EXPECT_FALSE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(testsupport::readBytes(folder / "link"), "new");
    EXPECT_EQ(testsupport::readBytes(folder / "target"), "kept");
}

TEST(FilesWriteAtomicallyTest, AFailedRenameLeavesTheOldEntryAndNoTemporaryFile)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    testsupport::writeBytes(path / "inside", "old"); // a non-empty folder where the file would go

    auto result = Files::writeAtomically(path, "new");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().find(path.string()), std::string::npos) << result.message();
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
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = oldLimit;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto result = Files::writeAtomically(path, std::string(1 << 20, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().find(path.string()), std::string::npos) << result.message();
    EXPECT_NE(result.message().find("File too large"), std::string::npos) << result.message();
    EXPECT_EQ(testsupport::readBytes(path), "old contents");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "Info.plist" });
}

TEST(FilesWriteAtomicallyTest, FailsWithAReadableMessageWhenTheFolderIsMissing)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "missing" / "Info.plist";
    auto result = Files::writeAtomically(path, "x");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.message(), "Could not write " + path.string() + ": No such file or directory");
}

TEST(FilesWriteAtomicallyTest, AReaderSeesTheOldFileOrTheNewOneNeverAPart)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    const std::string a(200000, 'a');
    const std::string b(200000, 'b');
    ASSERT_TRUE(Files::writeAtomically(path, a).ok());

    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };
    std::thread reader([&] {
        while (!done) {
            auto contents = Files::readFile(path);
            if (!contents || (*contents != a && *contents != b))
                ++torn;
        }
    });
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(Files::writeAtomically(path, i % 2 ? a : b).ok());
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
    fs::create_directories(theme / "empty" / "deeper");
    testsupport::writeBytes(folder / "sibling", "kept");

    auto result = Files::removeRecursively(theme);
    ASSERT_TRUE(result.ok()) << result.message();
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
    fs::create_directories(theme / "sub");
    fs::create_directory_symlink(outside, theme / "folderLink");
    fs::create_directory_symlink(outside, theme / "sub" / "deepLink");
    fs::create_symlink(outside / "precious", theme / "fileLink");
    fs::create_symlink(folder / "nowhere", theme / "danglingLink");

    ASSERT_TRUE(Files::removeRecursively(theme).ok());
    EXPECT_FALSE(fs::exists(fs::symlink_status(theme)));
    EXPECT_EQ(testsupport::readBytes(outside / "precious"), "kept");
    EXPECT_EQ(testsupport::readBytes(outside / "nested" / "precious"), "kept");
}

TEST(FilesRemoveRecursivelyTest, ALinkAsTheTargetIsRemovedItself)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "real" / "file", "kept");
    fs::create_directory_symlink(folder / "real", folder / "link");
    ASSERT_TRUE(Files::removeRecursively(folder / "link").ok());
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "link")));
    EXPECT_EQ(testsupport::readBytes(folder / "real" / "file"), "kept");
}

TEST(FilesRemoveRecursivelyTest, RemovesFilesAndAcceptsNothingThere)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "file", "x");
    EXPECT_TRUE(Files::removeRecursively(folder / "file").ok());
    EXPECT_FALSE(fs::exists(folder / "file"));
    EXPECT_TRUE(Files::removeRecursively(folder / "missing").ok());
    EXPECT_TRUE(Files::removeRecursively(folder / "missing" / "deeper").ok());
}

TEST(FilesRemoveRecursivelyTest, ATrailingSeparatorNamesTheFolder)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "theme" / "file", "x");
    ASSERT_TRUE(Files::removeRecursively((folder / "theme").string() + "/").ok());
    EXPECT_FALSE(fs::exists(folder / "theme"));
}

TEST(FilesRemoveRecursivelyTest, RefusesDotPaths)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "file", "x");
    EXPECT_FALSE(Files::removeRecursively(folder / ".").ok());
    EXPECT_FALSE(Files::removeRecursively(folder / "sub" / "..").ok());
    EXPECT_TRUE(fs::exists(folder / "file"));
}

TEST(FilesCreateFoldersTest, CreatesIntermediatesAndAcceptsAnExistingFolder)
{
    testsupport::TemporaryFolder folder;
    auto deep = folder / "var" / "mobile" / "Library" / "biteThemes" / "Tintwright";
    ASSERT_TRUE(Files::createFolders(deep).ok());
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(Files::createFolders(deep).ok());
}

TEST(FilesCreateFoldersTest, FailsWhenAFileIsInTheWay)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "var", "a file");
    for (auto path : { folder / "var", folder / "var" / "mobile" }) {
        auto result = Files::createFolders(path);
        EXPECT_FALSE(result.ok()) << path;
        EXPECT_NE(result.message().find(path.string()), std::string::npos) << result.message();
    }
    EXPECT_EQ(testsupport::readBytes(folder / "var"), "a file");
}

TEST(FilesSetPermissionsTest, SetsTheBits)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "Info.plist", "x");
    fs::create_directory(folder / "UIKit");
    for (mode_t mode : { 0777u, 0600u, 0755u }) {
        ASSERT_TRUE(Files::setPermissions(folder / "Info.plist", mode).ok());
        EXPECT_EQ(permissionsOf(folder / "Info.plist"), mode);
        ASSERT_TRUE(Files::setPermissions(folder / "UIKit", mode).ok());
        EXPECT_EQ(permissionsOf(folder / "UIKit"), mode);
    }
}

TEST(FilesSetPermissionsTest, NamesThePathAndReasonOnFailure)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "missing";
    auto result = Files::setPermissions(path, 0777);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.message(), "Could not set permissions 0777 on " + path.string() + ": No such file or directory");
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
    EXPECT_FALSE(Files::exists(folder / "dangling"));
    EXPECT_FALSE(Files::exists(folder / "missing"));
}

TEST(FilesTest, ReadFileReadsRegularFilesOnly)
{
    testsupport::TemporaryFolder folder;
    std::string bytes("a\0b\xFF", 4);
    testsupport::writeBytes(folder / "file", bytes);
    EXPECT_EQ(Files::readFile(folder / "file"), bytes);
    EXPECT_FALSE(Files::readFile(folder / "missing"));
    EXPECT_FALSE(Files::readFile(folder.path()));
}

TEST(FileResultTest, AnEmptyFailureMessageIsStillAFailure)
{
    auto result = core::FileResult::failure("");
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.message().empty());
    EXPECT_TRUE(core::FileResult::success().ok());
    EXPECT_TRUE(core::FileResult::success().message().empty());
}

}
