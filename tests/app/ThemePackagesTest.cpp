// A package per theme, as the phone's package manager takes them: two themes' packages side by side in one
// dpkg database, versions that grow across machines, and what lintian says of one.

#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/Program.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testsupport::Program;

// Each test drives the built program as a separate process and reads the result with Debian's own
// tools. exported() makes a theme on a device root if needed and turns it into a .deb, field()
// reads one control field back, and phone() with dpkg() gives a scratch package database to
// install into. Device root and phone are separate folders, so what appears on the phone can only
// have come out of a package. The exports counter is the one piece of state that changes between
// calls.
class ThemePackagesTest : public testing::Test {
protected:
    // Debian's two author variables are taken out of the environment, so the settings of whoever
    // runs the tests cannot reach a package. A test about those variables has to call Program::run
    // itself.
    Program::Outcome run(const fs::path& root, std::vector<std::string> arguments) const
    {
        // Everything goes in front, so `arguments` starts with the program's further options or
        // its command.
        arguments.insert(arguments.begin(), { "env", "-u", "DEBFULLNAME", "-u", "DEBEMAIL", TW_PROGRAM, "--device-root",
                                                root.string(), "--quiet" });
        return Program::run(arguments);
    }

    // A new theme on the device, exported as a .deb.
    fs::path exported(const fs::path& root, const std::string& theme, std::vector<std::string> options = {})
    {
        // `new` runs just for a theme whose folder is not there yet, so one theme can be exported
        // several times in a test. "Tintwright" is exported without being made here.
        if (theme != "Tintwright" && !fs::exists(root / "var/mobile/Documents/Tintwright/Themes" / theme)) {
            auto made = run(root, { "new", theme });
            EXPECT_EQ(made.status, 0) << made.standardError;
        }
        // The counter keeps the file names apart: two exports of "Night" give Night-1.deb and
        // Night-2.deb, and the earlier package stays readable.
        fs::path deb = folder / (theme + "-" + std::to_string(++exports) + ".deb");
        std::vector<std::string> arguments { "--theme-name", theme, "export", "--deb", "-o", deb.string() };
        // The options follow the command, so they are read as options of `export`, such as
        // --author.
        arguments.insert(arguments.end(), options.begin(), options.end());
        auto outcome = run(root, arguments);
        // EXPECT, as an ASSERT cannot be used in a function that returns a value. The path is
        // returned even when the export failed.
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        return deb;
    }

    // Gives the first line of the field only, which cuts a long Description to its summary.
    // Without a line break, find() gives npos and the whole text is kept. The exit status is not
    // looked at, so a failed read shows in the caller's comparison.
    static std::string field(const fs::path& deb, const std::string& name)
    {
        auto outcome = Program::run({ "dpkg-deb", "--field", deb.string(), name });
        return outcome.standardOutput.substr(0, outcome.standardOutput.find('\n'));
    }

    // A phone's file system with an empty package database, as dpkg --root expects it.
    fs::path phone()
    {
        fs::path root = folder / "phone";
        for (const char* part : { "info", "updates", "triggers" })
            fs::create_directories(root / "var/lib/dpkg" / part);
        // An empty status file tells dpkg that no package is installed.
        testsupport::writeBytes(root / "var/lib/dpkg/status", "");
        return root;
    }

    // The force options let a package for the phone be installed on the machine running the tests:
    // its architecture is another one, the package's scripts run without a chroot into `root`, and
    // the user need not be root.
    static Program::Outcome dpkg(const fs::path& root, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), { "dpkg", "--root=" + root.string(), "--force-architecture",
                                                "--force-script-chrootless", "--force-not-root" });
        return Program::run(arguments);
    }

    testsupport::TemporaryFolder folder;
    // GoogleTest builds a new fixture for each test, so the numbering starts again at 1.
    int exports = 0;
};

TEST_F(ThemePackagesTest, TwoThemesPackagesInstallSideBySideAndGoOneByOne)
{
    auto device = folder / "device";
    // This name has a capital, a space and a sign that a Debian package name cannot hold: "Late
    // Night!" becomes late-night in the identity, while the Name field keeps it as typed.
    auto night = exported(device, "Late Night!");
    auto day = exported(device, "Day");
    EXPECT_EQ(field(night, "Package"), "org.tintwright.theme.late-night");
    EXPECT_EQ(field(night, "Name"), "Late Night!");
    EXPECT_THAT(field(night, "Description"), HasSubstr("\"Late Night!\""));
    EXPECT_EQ(field(day, "Package"), "org.tintwright.theme.day");
    EXPECT_EQ(field(night, "Priority"), "optional");
    // If the field were empty, std::stoi would throw, which GoogleTest reports as a failure too.
    EXPECT_GT(std::stoi(field(night, "Installed-Size")), 0);

    auto root = phone();
    // Both go in with one dpkg call, so two packages claiming the same file would already fail
    // here.
    auto installed = dpkg(root, { "-i", night.string(), day.string() });
    ASSERT_EQ(installed.status, 0) << installed.standardError;
    auto themes = root / "var/mobile/Library/biteThemes";
    // On the phone the folder carries the theme's full name, not the shortened one of the package.
    EXPECT_TRUE(fs::exists(themes / "Late Night!/Info.plist"));
    EXPECT_TRUE(fs::exists(themes / "Day/Info.plist"));

    // Both packages share the biteThemes folder. Removing one must take its own theme folder away
    // and leave the other's files.
    ASSERT_EQ(dpkg(root, { "-r", "org.tintwright.theme.late-night" }).status, 0);
    EXPECT_FALSE(fs::exists(themes / "Late Night!"));
    EXPECT_TRUE(fs::exists(themes / "Day/Info.plist"));
    ASSERT_EQ(dpkg(root, { "-r", "org.tintwright.theme.day" }).status, 0);
    EXPECT_FALSE(fs::exists(themes / "Day"));
}

// Two names that give one package name would be one package on the phone: the export of either .deb is
// refused naming the other, and once one is renamed each exports under its own name's identity again, the
// one kept as it was under the same identity as before.
TEST_F(ThemePackagesTest, ThemesWhosePackageNamesClashAreRefusedUntilOneIsRenamed)
{
    auto device = folder / "device";
    auto before = exported(device, "Night 2");
    EXPECT_EQ(field(before, "Package"), "org.tintwright.theme.night-2");
    // Making the theme is allowed, as the two names differ as folder names. The clash only matters
    // to a .deb: "Night 2" in lower case with a hyphen for the space is night-2 as well.
    ASSERT_EQ(run(device, { "new", "night-2" }).status, 0);

    struct Case {
        const char* theme;
        const char* other;
    } cases[] = { { "night-2", "Night 2" }, { "Night 2", "night-2" } };
    // Run from both sides, as neither theme has precedence for being the older one.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.theme);
        auto deb = folder / "clash.deb";
        // run() is used directly, because exported() expects the export to succeed.
        auto refused = run(device, { "--theme-name", testCase.theme, "export", "--deb", "-o", deb.string() });
        EXPECT_EQ(refused.status, 1);
        EXPECT_THAT(refused.standardError,
            HasSubstr(fmt::format("Not exported: the package of \"{}\" would be org.tintwright.theme.night-2, as the package of "
                                  "\"{}\" is, and on the phone each would replace the other; rename one of them",
                testCase.theme, testCase.other)));
        EXPECT_FALSE(fs::exists(deb));
        // An archive has no package name: it is not refused.
        auto zip = folder / (std::string(testCase.theme) + ".zip");
        EXPECT_EQ(run(device, { "--theme-name", testCase.theme, "export", "--zip", "-o", zip.string() }).status, 0);
    }

    ASSERT_EQ(run(device, { "rename", "night-2", "Night Two" }).status, 0);
    // The theme that was not renamed must get night-2 again, or phones that have its package would
    // see the next one as a different package.
    EXPECT_EQ(field(exported(device, "Night 2"), "Package"), "org.tintwright.theme.night-2");
    EXPECT_EQ(field(exported(device, "Night Two"), "Package"), "org.tintwright.theme.night-two");
}

TEST_F(ThemePackagesTest, TheDefaultThemeKeepsItsIdentityAndVersionsGrowAcrossMachines)
{
    auto first = folder / "first machine", second = folder / "second machine";
    // The script saves the default theme on both roots, as exported() makes no theme for that
    // name.
    for (const auto& root : { first, second })
        ASSERT_EQ(Program::run({ TW_PROGRAM, "--device-root", root.string(), "--headless", "--script", "-", "--quiet" }, "tap 160 543\nwait 1\n").status, 0);
    // A package numbered as exports were before their versions came from the clock.
    testsupport::writeBytes(first / "var/mobile/Documents/Tintwright/export-count", "41\n");
    // The old numbering joined 1 and the count, so 41 stands for 1.41. It is the first entry,
    // which the first clock version has to beat.
    std::vector<std::string> versions { "1.41" };
    auto deb = exported(first, "Tintwright");
    EXPECT_EQ(field(deb, "Package"), "org.tintwright.theme");
    versions.push_back(field(deb, "Version"));
    // A second export straight after the first, with no pause, must still get a higher version.
    versions.push_back(field(exported(first, "Tintwright"), "Version"));
    // Each machine's next export, a second after the other's last, comes after it.
    for (const auto& root : { second, first }) {
        // Waiting 1.1 seconds makes sure the clock has moved on to another second before the other
        // machine exports.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        versions.push_back(field(exported(root, "Tintwright"), "Version"));
    }
    // Five versions give four comparisons, each with the entry before it. dpkg exits with 0 when
    // the relation holds, so its own ordering decides and not a comparison of strings.
    for (size_t index = 1; index < versions.size(); ++index) {
        auto compared = Program::run({ "dpkg", "--compare-versions", versions[index], "gt", versions[index - 1] });
        EXPECT_EQ(compared.status, 0) << versions[index] << " after " << versions[index - 1];
    }
    // Entry 0 is the old-style number, so entry 1 is the first version made by the program.
    EXPECT_THAT(versions[1], testing::MatchesRegex(R"(20[0-9][0-9]\.[01][0-9]\.[0-3][0-9]\.[0-9]{6}\.[0-9]+)"));
}

TEST_F(ThemePackagesTest, TheAuthorComesFromTheOptionElseDebiansVariablesAndIsNeverMadeUp)
{
    auto device = folder / "device";
    auto given = exported(device, "Night", { "--author", "Ada Lovelace <ada@example.org>" });
    EXPECT_EQ(field(given, "Maintainer"), "Ada Lovelace <ada@example.org>");
    EXPECT_EQ(field(given, "Author"), "Ada Lovelace <ada@example.org>");

    // Not through run(), which would remove the very variables this checks.
    auto fromEnvironment = folder / "env.deb";
    ASSERT_EQ(Program::run({ "env", "DEBFULLNAME=Bob Builder", "DEBEMAIL=bob@example.org", TW_PROGRAM, "--device-root",
                  device.string(), "--quiet", "--theme-name", "Night", "export", "--deb", "-o", fromEnvironment.string() })
                  .status,
        0);
    EXPECT_EQ(field(fromEnvironment, "Maintainer"), "Bob Builder <bob@example.org>");
    // DEBEMAIL may hold name and address together. With DEBFULLNAME unset, both parts have to come
    // from it. The export goes to the same path, so the package read next is the new one.
    ASSERT_EQ(Program::run({ "env", "-u", "DEBFULLNAME", "DEBEMAIL=Carol C <carol@example.org>", TW_PROGRAM,
                  "--device-root", device.string(), "--quiet", "--theme-name", "Night", "export", "--deb", "-o",
                  fromEnvironment.string() })
                  .status,
        0);
    EXPECT_EQ(field(fromEnvironment, "Maintainer"), "Carol C <carol@example.org>");

    // run() leaves no author variable set and no option is given. The field must then hold
    // something, but no address, which would have to be invented.
    auto none = exported(device, "Night");
    EXPECT_EQ(field(none, "Maintainer").find('@'), std::string::npos) << field(none, "Maintainer");
    EXPECT_FALSE(field(none, "Maintainer").empty());

    // An author without an address is a wrong command line, hence 2, where the refusal of a
    // clashing package name gives 1.
    auto refused = run(device, { "--theme-name", "Night", "export", "--deb", "-o", (folder / "x.deb").string(), "--author", "just a name" });
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.standardError, HasSubstr("NAME <MAIL>"));
}

TEST_F(ThemePackagesTest, LintianFindsNothingBeyondWhatAPhonesThemePackageMustHave)
{
    auto deb = exported(folder / "device", "Night", { "--author", "Ada Lovelace <ada@example.org>" });
    // A limit of 0 shows every occurrence of a tag, where lintian would otherwise cut off repeated
    // ones. The verdict is taken from the printed lines and not from the exit status.
    auto outcome = Program::run({ "lintian", "--tag-display-limit", "0", deb.string() });
    // The phone's architecture, section and fields; the /var/mobile paths owned by mobile; no changelog or
    // copyright file, which a phone's theme package does not carry.
    const std::set<std::string> expected { "unknown-architecture", "unknown-section", "unknown-field",
        "non-standard-dir-in-var", "file-in-unusual-dir", "wrong-file-owner-uid-or-gid", "no-changelog",
        "no-copyright-file" };
    // Takes errors and warnings only. In "E: some-package: unknown-section ..." the second group
    // is unknown-section.
    std::regex tag(R"(^([EW]): \S+: (\S+))");
    std::set<std::string> found;
    std::istringstream lines(outcome.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, tag)) {
            found.insert(match[2]);
            EXPECT_TRUE(expected.contains(match[2])) << line;
        }
    }
    // If lintian did not run or its line format changed, the loop would find no tag and pass.
    // Requiring one tag that is sure to appear rules that out.
    EXPECT_TRUE(found.contains("unknown-architecture")) << outcome.standardOutput << outcome.standardError;
}

}
