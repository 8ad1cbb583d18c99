// Exports checked by the tools a user's phone and computer read them with: dpkg-deb and unzip.

#include "deliver/ExportVersion.h"
#include "deliver/ThemeExport.h"
#include "tests/deliver/SampleTheme.h"
#include "tests/support/FolderContents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Program.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testsupport::folderContents;
using testsupport::Program;
using tintwright::ThemeExport;

// Writes a sample theme to a temporary folder, exports it as a .deb and a zip, and has dpkg-deb,
// dpkg, tar, zipinfo and unzip read the results back. The map the theme was written from is also
// the expected answer, for the listings and for the unpacked tree. The fixture's exportTo makes an
// archive and run returns what a tool printed, so a test mostly chains the two. Other tests look
// at a failed export, at links inside the theme, and at version numbering with made-up times.
class ThemeExportTest : public testing::Test {
protected:
    ThemeExportTest() { testsupport::writeFolder(themeFolder, theme); }

    // A failing tool is recorded without ending the test, and its output is still returned. The
    // failure text quotes arguments[1], so a command needs at least two entries.
    std::string run(const std::vector<std::string>& arguments)
    {
        auto outcome = Program::run(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments[0] << " " << arguments[1] << ": " << outcome.standardError;
        return outcome.standardOutput;
    }

    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value;
    // the path comes back even when the export failed. Exporting twice under one name replaces the
    // earlier archive.
    fs::path exportTo(ThemeExport::Kind kind, const std::string& name)
    {
        auto output = folder / name;
        auto result = ThemeExport::write(themeFolder, kind, output, counter);
        EXPECT_TRUE(testsupport::succeeded(result));
        return output;
    }

    // Declared first because themeFolder and counter are built from it, and members are
    // initialised in the order of declaration.
    testsupport::TemporaryFolder folder;
    std::map<std::string, std::string> theme = deliver_test::sampleTheme("exported");
    fs::path themeFolder = folder / "device" / "Tintwright";
    // Lies beside the theme folder, not in it, so it does not turn up among the exported files.
    fs::path counter = folder / "device" / "export-count";
};

TEST_F(ThemeExportTest, TheDebIsAPackageForThePhoneThatUnpacksToTheThemeFolder)
{
    auto deb = exportTo(ThemeExport::Kind::Deb, "theme.deb");

    auto info = run({ "dpkg-deb", "--info", deb.string() });
    // The export runs on the real clock, so of the version only the century is compared; fields
    // ending in a space are checked for presence alone.
    for (const char* field : { "Package: org.tintwright.theme", "Name: Tintwright", "Architecture: iphoneos-arm",
             "Section: Themes", "Maintainer: ", "Description: ", "Priority: optional", "Installed-Size: ", "Version: 20" })
        EXPECT_THAT(info, HasSubstr(field));

    // Each line: mode owner/group size date time path.
    auto contents = run({ "dpkg-deb", "--contents", deb.string() });
    // Keyed by path, so the order of the entries in the package does not matter here.
    std::map<std::string, std::string> listed;
    std::istringstream lines(contents);
    for (std::string row; std::getline(lines, row);) {
        std::istringstream words(row);
        std::string mode, owner, size, date, time, path;
        // Cutting the leading "./" turns "./var/" into "var/" and the root entry "./" into an
        // empty key. Reading with >> ends a path at the first space, so the sample's names must
        // not contain one.
        if (words >> mode >> owner >> size >> date >> time >> path && path.starts_with("./"))
            listed[path.substr(2)] = mode + " " + owner;
    }
    // The slash at the end lets the same string serve as the folder's own entry and as the prefix
    // of everything in it.
    const std::string folderPrefix = "var/mobile/Library/biteThemes/Tintwright/";
    std::map<std::string, std::string> expected {
        { "", "drwxr-xr-x root/root" },
        { "var/", "drwxr-xr-x root/root" },
        { "var/mobile/", "drwxr-xr-x mobile/mobile" },
        { "var/mobile/Library/", "drwxr-xr-x mobile/mobile" },
        { "var/mobile/Library/biteThemes/", "drwxr-xr-x mobile/mobile" },
        { folderPrefix, "drwxr-xr-x mobile/mobile" },
    };
    // dpkg-deb lists a folder with a slash at the end, so the "<folder>" entry UIKit is expected
    // as "UIKit/" while files keep their bare path.
    for (const auto& [path, bytes] : theme)
        expected[folderPrefix + path + (bytes == "<folder>" ? "/" : "")] = bytes == "<folder>" ? "drwxr-xr-x mobile/mobile" : "-rw-r--r-- mobile/mobile";
    // Comparing whole maps makes an entry too many fail just as a missing one does.
    EXPECT_EQ(listed, expected) << contents;

    // Numeric owners as the phone applies them.
    auto numeric = Program::run({ "tar", "-tvf", "-", "--numeric-owner" }, run({ "dpkg-deb", "--fsys-tarfile", deb.string() })).standardOutput;
    // The listing above shows owner names; this one shows the numbers stored in the tar.
    EXPECT_THAT(numeric, HasSubstr("501/501"));

    run({ "dpkg-deb", "-x", deb.string(), (folder / "unpacked").string() });
    EXPECT_EQ(folderContents(folder / "unpacked" / folderPrefix), theme);
}

TEST_F(ThemeExportTest, EveryDebExportHasAGreaterVersionEvenWithinOneSecond)
{
    std::vector<std::string> versions;
    for (int index = 0; index < 3; ++index) {
        // Each round overwrites theme.deb, so its version is read before the next export. The
        // counter file is what carries over between rounds.
        auto deb = exportTo(ThemeExport::Kind::Deb, "theme.deb");
        versions.push_back(run({ "dpkg-deb", "--field", deb.string(), "Version" }));
    }
    for (size_t index = 1; index < versions.size(); ++index) {
        // dpkg answers through its exit status, 0 meaning the relation holds, and it applies the
        // ordering a package manager uses rather than a plain string comparison.
        auto compared = Program::run({ "dpkg", "--compare-versions", versions[index], "gt", versions[index - 1] });
        EXPECT_EQ(compared.status, 0) << versions[index] << " after " << versions[index - 1];
    }
}

TEST_F(ThemeExportTest, TheZipHoldsTheThemeFolderTintwright)
{
    auto zip = exportTo(ThemeExport::Kind::Zip, "theme.zip");
    auto listing = run({ "zipinfo", "-1", zip.string() });
    // Unlike the .deb test this one pins the order too: the folder first, then the map's sorted
    // paths, with "UIKit/" ahead of the file in it.
    std::string expected = "Tintwright/\n";
    for (const auto& [path, bytes] : theme)
        expected += "Tintwright/" + path + (bytes == "<folder>" ? "/" : "") + "\n";
    EXPECT_EQ(listing, expected);
    auto modes = run({ "zipinfo", zip.string() });
    EXPECT_THAT(modes, HasSubstr("-rw-r--r--"));
    EXPECT_THAT(modes, HasSubstr("drwxr-xr-x"));

    run({ "unzip", "-q", zip.string(), "-d", (folder / "unpacked").string() });
    EXPECT_EQ(folderContents(folder / "unpacked" / "Tintwright"), theme);
}

TEST_F(ThemeExportTest, AFailedExportLeavesNoHalfFileAndThePreviousOneWhole)
{
    auto output = exportTo(ThemeExport::Kind::Zip, "theme.zip");
    // Taken after a successful export and over the whole temporary folder, so a changed theme.zip,
    // a leftover partial file or a touched theme would each show as a difference.
    auto before = folderContents(folder.path());

    struct Case {
        const char* label;
        fs::path themeFolder;
        fs::path output;
        const char* message;
    } cases[] = {
        { "no saved theme", folder / "nothing", output, "No saved theme" },
        { "output folder missing", themeFolder, folder / "missing" / "theme.zip", "missing" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        auto result = ThemeExport::write(testCase.themeFolder, ThemeExport::Kind::Zip, testCase.output, counter);
        ASSERT_FALSE(result.ok());
        EXPECT_THAT(result.failure().message(), HasSubstr(testCase.message));
        EXPECT_EQ(folderContents(folder.path()), before);
    }
}

TEST_F(ThemeExportTest, LinksInsideTheThemeUnpackAsLinksAndOnesPointingOutsideAreLeftOutAndNamed)
{
    auto inside = theme;
    inside.insert({ { "sounds", "<folder>" }, { "sounds/ding.caf", "ding" }, { "sounds/again.caf", "<link> ./ding.caf" },
        { "sounds/balloon.png", "<link> ../Balloon-exported@2x.png" }, { "UIKit/self", "<link> ." } });
    // Out of the folder, or back through a folder that may itself be a link ("sounds/.." with sounds a link
    // to "." would lead out).
    const std::map<std::string, std::string> outside { { "escape", "/etc/passwd" }, { "sounds/climb", "../../x" },
        { "up", "../Tintwright/Info.plist" }, { "around", "sounds/../Info.plist" } };
    // The fixture has already written the plain theme, so it is cleared before the version with
    // links is laid down.
    fs::remove_all(themeFolder);
    testsupport::writeFolder(themeFolder, inside);
    // Links are made after writeFolder because "sounds" must exist to hold "climb". Their targets
    // need not exist.
    for (const auto& [path, target] : outside)
        fs::create_symlink(target, themeFolder / path);

    testsupport::LogCapture log;
    auto deb = exportTo(ThemeExport::Kind::Deb, "theme.deb");
    auto zip = exportTo(ThemeExport::Kind::Zip, "theme.zip");
    run({ "dpkg-deb", "-x", deb.string(), (folder / "from-deb").string() });
    run({ "unzip", "-q", zip.string(), "-d", (folder / "from-zip").string() });
    EXPECT_EQ(folderContents(folder / "from-deb/var/mobile/Library/biteThemes/Tintwright"), inside);
    EXPECT_EQ(folderContents(folder / "from-zip/Tintwright"), inside);

    auto lines = log.lines();
    for (const auto& [path, target] : outside) {
        auto line = "Left out " + (themeFolder / path).string() + ": a link to " + target + ", outside the theme folder";
        // Two lines for each link, one from the .deb export and one from the zip export.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 2) << line;
    }
}

TEST(ExportVersionTest, AClockThatWentBackCountsOnFromTheLastVersion)
{
    testsupport::TemporaryFolder folder;
    auto counter = folder / "export-count";
    using namespace std::chrono;
    auto noon = sys_days(year(2027) / 1 / 2) + hours(12);
    // No counter file exists yet, so the count starts at 0. The second call falls in the same
    // second and gives .1; the third is an hour earlier, so it keeps 120000 and gives .2; the
    // fourth is a second past the stored time, so the count restarts at 120001.0.
    auto first = tintwright::ExportVersion::next(counter, noon);
    auto second = tintwright::ExportVersion::next(counter, noon + milliseconds(300));
    auto third = tintwright::ExportVersion::next(counter, noon - hours(1));
    auto fourth = tintwright::ExportVersion::next(counter, noon + seconds(1));
    for (const auto* version : { &first, &second, &third, &fourth })
        ASSERT_TRUE(testsupport::succeeded(*version));
    EXPECT_EQ(*first, "2027.01.02.120000.0");
    EXPECT_EQ(*second, "2027.01.02.120000.1");
    EXPECT_EQ(*third, "2027.01.02.120000.2");
    EXPECT_EQ(*fourth, "2027.01.02.120001.0");
}

}
