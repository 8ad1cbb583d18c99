// libarchive, and the dozen libraries it brings, are mapped only by the runs that read or write an archive:
// the program loads its archive module for an export or an import of one, and never for a save, a dump or
// a property list. Without the module those archive commands (export, import, push) say so and change
// nothing.

#include "deliver/ArchiveWriter.h"
#include "platform/core/PropertyList.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LoaderReport.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using Outcome = testsupport::Program::Outcome;

const std::string propertyList = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                 "<key>name</key><string>Shared</string></dict></plist>\n";

class ArchiveModuleTest : public testing::Test {
protected:
    ArchiveModuleTest() { testsupport::writeBytes(folder.path() / "shared/Info.plist", propertyList); }

    // Runs the program with the arguments (shell words) on the test's device root and the built
    // resources; the dynamic loader reports on standard error every object it loads.
    Outcome run(const std::string& arguments, const std::string& program = TW_PROGRAM, const std::string& input = "")
    {
        return testsupport::runShellCommand(fmt::format("env LD_DEBUG=files '{}' --device-root '{}' --resources '{}' {}",
                                                program, (folder.path() / "device").string(),
                                                (fs::path(TW_BINARY_DIR) / "share/tintwright").string(), arguments),
            folder.path(), input);
    }

    static bool loaded(const Outcome& outcome, const std::string& library)
    {
        return testsupport::loaderReportNames(outcome.standardError, library);
    }

    fs::path savedCopy() const { return folder.path() / "device/var/mobile/Documents/Tintwright/Info.plist"; }
    // The theme an import makes, named by the shared property list.
    fs::path importedCopy() const { return folder.path() / "device/var/mobile/Documents/Tintwright/Themes/Shared/Info.plist"; }

    testsupport::TemporaryFolder folder;
};

TEST_F(ArchiveModuleTest, OnlyArchiveCommandsLoadLibarchive)
{
    struct Case {
        const char* arguments;
        const char* input;
        bool loadsArchives;
    } cases[] = {
        { "--version", "", false },
        { "plist", "", false },
        { "--headless --script -", "dump editor.json\n", false },
        { "export --theme shared --zip -o theme.zip", "", true },
        { "import theme.zip", "", true },
    };
    for (const auto& testCase : cases) {
        auto outcome = run(testCase.arguments, TW_PROGRAM, testCase.input);
        EXPECT_EQ(outcome.status, 0) << testCase.arguments << ": " << outcome.standardError.substr(0, 2000);
        // The loader's report is there (the C library is always loaded).
        EXPECT_TRUE(loaded(outcome, "libc.so")) << testCase.arguments;
        EXPECT_EQ(loaded(outcome, "libarchive.so"), testCase.loadsArchives) << testCase.arguments;
        EXPECT_EQ(loaded(outcome, "libtintwright-archive"), testCase.loadsArchives) << testCase.arguments;
    }
    // The archive went out and came back through the module: the saved copy is the shared theme's.
    EXPECT_EQ(core::PropertyList::readDictionaryFile(importedCopy()).valueOr(core::Value()), core::PropertyList::fromBytes(propertyList).valueOr(core::Value()));
}

TEST_F(ArchiveModuleTest, WithoutTheModuleArchiveCommandsSaySoAndChangeNothing)
{
    // The program alone in a tree of its own: bin/tintwright with no lib/tintwright beside it.
    fs::path program = folder.path() / "alone/bin/tintwright";
    fs::create_directories(program.parent_path());
    fs::copy_file(TW_PROGRAM, program);

    {
        tintwright::ArchiveWriter zip(tintwright::ArchiveWriter::Format::Zip);
        zip.addFile("Tintwright/Info.plist", propertyList, 0644);
        auto finished = zip.finish();
        ASSERT_TRUE(testsupport::succeeded(finished));
        std::string bytes = *finished;
        testsupport::writeBytes(folder.path() / "theme.zip", bytes);
    }
    testsupport::writeBytes(savedCopy(), "mine");
    // A saved theme for the push to send; it fails at making the archive, before ssh is started.
    testsupport::writeBytes(folder.path() / "device/var/mobile/Library/biteThemes/Tintwright/Info.plist", propertyList);

    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        { "export --theme shared --zip -o out.zip", "Could not write the archive: the archive module cannot be loaded" },
        { "import theme.zip", "Cannot read the archive: the archive module cannot be loaded" },
        { "push --ssh-option ConnectTimeout=1 tintwright-test.invalid", "Could not write the archive: the archive module cannot be loaded" },
    };
    for (const auto& testCase : cases) {
        auto outcome = run(testCase.arguments, program.string());
        EXPECT_NE(outcome.status, 0) << testCase.arguments;
        EXPECT_THAT(outcome.standardError, HasSubstr(testCase.message)) << testCase.arguments;
        EXPECT_THAT(outcome.standardError, HasSubstr("libtintwright-archive.so")) << testCase.arguments;
        EXPECT_THAT(outcome.standardError, Not(HasSubstr("ssh"))) << testCase.arguments;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "out.zip"));
    EXPECT_EQ(testsupport::readBytes(savedCopy()), "mine");

    // Everything else works without it: a property list, and a theme folder, which is read as it is.
    auto plist = run("plist", program.string());
    EXPECT_EQ(plist.status, 0) << plist.standardError.substr(0, 2000);
    EXPECT_THAT(plist.standardOutput, HasSubstr("<plist"));
    auto folderImport = run("import shared", program.string());
    EXPECT_EQ(folderImport.status, 0) << folderImport.standardError.substr(0, 2000);
    EXPECT_EQ(core::PropertyList::readDictionaryFile(importedCopy()).valueOr(core::Value()), core::PropertyList::fromBytes(propertyList).valueOr(core::Value()));
}

}
