// The library of themes through the program as a user runs it: themes side by side, names refused, and
// rename and delete killed at every step of their work.

#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/Program.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testsupport::folderContents;
using testsupport::Program;

class ThemeLibraryCommandsTest : public testing::Test {
protected:
    // Only builds the command line, so that a test can also wrap it in a shell or put strace in
    // front. XDG_DATA_HOME points into the temporary folder, which keeps deleted themes out of the
    // trash of whoever runs the tests.
    std::vector<std::string> command(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(),
            { "env", "XDG_DATA_HOME=" + (folder / "data").string(), TW_PROGRAM, "--device-root", root.string(), "--quiet" });
        return arguments;
    }

    // `input` becomes the program's standard input, which is where `--script -` reads its lines
    // from.
    Program::Outcome run(std::vector<std::string> arguments, const std::string& input = "") const
    {
        return Program::run(command(std::move(arguments)), input);
    }

    // Picks a colour for the sent balloon's second shade in the editor and saves, as a user does.
    // Returns the view tree with the "Saved" alert.
    std::string chooseAndSave(const std::string& theme, const std::string& hex) const
    {
        // The taps go by position, so a change to the editor's layout means new numbers here.
        // `hex` comes without "#" or alpha: "112233" is stored as "#112233FF". The final `dump -`
        // writes the view tree to standard output, which is what gets returned.
        auto script = "tap 160 95\nwait 0.5\ntap 160 90\nkey selectall\npaste " + hex
            + "\nkey return\ntap 270 40\nwait 0.5\ntap 160 543\nwait 1\ndump -\n";
        auto outcome = run({ "--headless", "--script", "-", "--theme-name", theme }, script);
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        return outcome.standardOutput;
    }

    // Gives the shade and the name as the theme's own list has them, such as "#112233FF Night".
    // The name is not copied from the argument, so asking for "night" also shows which theme was
    // found.
    std::string shadeOf(const std::string& theme) const
    {
        auto plist = run({ "plist", "--theme-name", theme });
        auto value = core::PropertyList::fromBytes(plist.standardOutput).valueOr(core::Value());
        return value.value("green-balloon-colors_2", "") + " " + value.value("name", "");
    }

    core::Value themes() const
    {
        auto listed = run({ "themes", "--json" });
        EXPECT_EQ(listed.status, 0) << listed.standardError;
        return core::Value::parse(listed.standardOutput);
    }

    // A set makes comparisons independent of the order of the listing; two themes listed under one
    // name would count as one here.
    std::set<std::string> names() const
    {
        std::set<std::string> names;
        for (const auto& theme : themes())
            names.insert(theme["name"].get<std::string>());
        return names;
    }

    // Where the phone looks for themes. The program's own copy of each theme other than the
    // default lies in savedCopyFolder, and the tests check the two places separately.
    fs::path themeFolder(const std::string& name) const { return root / "var/mobile/Library/biteThemes" / name; }
    fs::path savedCopyFolder(const std::string& name) const
    {
        return root / "var/mobile/Documents/Tintwright/Themes" / name;
    }

    // Declared before `root`, which is built from it.
    testsupport::TemporaryFolder folder;
    fs::path root = folder / "device";
};

TEST_F(ThemeLibraryCommandsTest, TwoThemesSideBySideEachRestoreTheirOwnChoices)
{
    ASSERT_EQ(run({ "new", "Night" }).status, 0);
    // The dump is JSON, so the quotes around the theme's name appear in it with a backslash before
    // them.
    EXPECT_THAT(chooseAndSave("Night", "112233"), HasSubstr("Check biteSMS for \\\"Night\\\" under themes"));
    EXPECT_THAT(chooseAndSave("Tintwright", "445566"), HasSubstr("Check biteSMS for \\\"Tintwright\\\" under themes"));
    EXPECT_EQ(shadeOf("night"), "#112233FF Night");
    EXPECT_EQ(shadeOf("Tintwright"), "#445566FF Tintwright");
    // The default keeps today's paths, the other theme its own.
    EXPECT_TRUE(fs::exists(root / "var/mobile/Documents/Tintwright/Info.plist"));
    EXPECT_TRUE(fs::exists(savedCopyFolder("Night") / "Info.plist"));
    // Reads the file in the phone's theme folder directly, where shadeOf goes through the `plist`
    // command; saving must have written the choice there too.
    auto saved = core::PropertyList::readDictionaryFile(themeFolder("Night") / "Info.plist").valueOr(core::Value());
    EXPECT_EQ(saved["name"], "Night");
    EXPECT_EQ(saved["green-balloon-colors_2"], "#112233FF");

    auto listed = themes();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1]["name"], "Night");
    EXPECT_EQ(listed[1]["themeFolder"], themeFolder("Night").string());
    EXPECT_TRUE(listed[1]["lastSaved"].is_string());
    // Compares two fields of one entry with each other, so the test holds whatever number of pairs
    // happens to fail.
    EXPECT_EQ(listed[1]["passesCheck"], listed[1]["failingPairs"] == 0);

    auto unknown = run({ "plist", "--theme-name", "Dusk" });
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.standardError, HasSubstr("No theme named \"Dusk\""));
}

TEST_F(ThemeLibraryCommandsTest, AnImportAddsATheme_OnAClashAsName2_AndReplacesOnlyOnPurpose)
{
    ASSERT_EQ(run({ "new", "Night" }).status, 0);
    chooseAndSave("Night", "112233");
    // The exact bytes of the user's own theme, compared twice below: still in place after the
    // plain imports, and moved to Info.plist.previous after the replacement.
    auto mine = testsupport::readBytes(savedCopyFolder("Night") / "Info.plist");

    // A friend's theme called Night too, and one whose property list names nothing, in a folder "Beach".
    testsupport::writeBytes(folder / "friend/Night/Info.plist",
        *core::PropertyList::toXml(core::Value { { "name", "Night" }, { "green-balloon-colors_2", "#778899FF" } }));
    testsupport::writeBytes(folder / "friend/Night/Sounds/ding.caf", "ding");
    testsupport::writeBytes(folder / "friend/Beach/Info.plist",
        *core::PropertyList::toXml(core::Value { { "green-balloon-colors_2", "#AABBCCFF" } }));

    auto first = run({ "import", (folder / "friend/Night").string() });
    ASSERT_EQ(first.status, 0) << first.standardError;
    EXPECT_THAT(first.standardOutput, HasSubstr("as the theme \"Night 2\""));
    // The same theme again, this time by its property list rather than its folder. "Night" and
    // "Night 2" are both taken by now, so it becomes "Night 3".
    auto second = run({ "import", (folder / "friend/Night/Info.plist").string() });
    EXPECT_THAT(second.standardOutput, HasSubstr("as the theme \"Night 3\""));
    // This list has no name of its own, so the theme is called after the folder it lies in.
    auto beach = run({ "import", (folder / "friend/Beach").string() });
    EXPECT_THAT(beach.standardOutput, HasSubstr("as the theme \"Beach\""));

    EXPECT_EQ(names(), (std::set<std::string> { "Tintwright", "Night", "Night 2", "Night 3", "Beach" }));
    EXPECT_EQ(testsupport::readBytes(savedCopyFolder("Night") / "Info.plist"), mine) << "never replaced";
    EXPECT_EQ(shadeOf("Night 2"), "#778899FF Night 2");
    EXPECT_EQ(testsupport::readBytes(themeFolder("Night 2") / "Sounds/ding.caf"), "ding");
    EXPECT_EQ(shadeOf("Beach"), "#AABBCCFF Beach");
    EXPECT_FALSE(fs::exists(savedCopyFolder("Night 2") / "Info.plist.previous"));

    // On purpose: the theme named keeps its name, and its copy before as Info.plist.previous.
    auto replaced = run({ "import", "--replace", "night", (folder / "friend/Beach").string() });
    ASSERT_EQ(replaced.status, 0) << replaced.standardError;
    EXPECT_THAT(replaced.standardOutput, HasSubstr("as the theme \"Night\" (replaced"));
    // The colour is the one from "Beach" while the name stays "Night", with its capital, although
    // the command said "night".
    EXPECT_EQ(shadeOf("Night"), "#AABBCCFF Night");
    EXPECT_EQ(testsupport::readBytes(savedCopyFolder("Night") / "Info.plist.previous"), mine);
    auto missing = run({ "import", "--replace", "Dusk", (folder / "friend/Beach").string() });
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.standardError, HasSubstr("No theme named \"Dusk\""));
}

TEST_F(ThemeLibraryCommandsTest, NamesThatCannotBeAThemesAreRefused)
{
    ASSERT_EQ(run({ "new", "Night" }).status, 0);
    // Status 2 is for a name no theme could have, status 1 for a proper name already taken. 65
    // letters is one over the limit, and the last two cases show that upper and lower case count
    // as the same name and that the default theme's name is taken as well.
    struct Case {
        std::string name;
        int status;
        const char* message;
    } cases[] = {
        { "", 2, "cannot be empty" },
        { "a/b", 2, "cannot hold \"/\"" },
        { ".", 2, "cannot be \".\"" },
        { "..", 2, "cannot be \"..\"" },
        { ".hidden", 2, "cannot start with \".\"" },
        { "tab\there", 2, "control character" },
        { std::string(65, 'x'), 2, "at most 64" },
        { "night", 1, "A theme named \"Night\" exists already" },
        { "TINTWRIGHT", 1, "A theme named \"Tintwright\" exists already" },
    };
    auto before = folderContents(root);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (const auto& arguments : { std::vector<std::string> { "new", testCase.name },
                 std::vector<std::string> { "duplicate", "Night", testCase.name },
                 std::vector<std::string> { "--theme-name", testCase.name, "plist" } }) {
            auto outcome = run(arguments);
            // Here the name is looked up, not created. The taken names are therefore good ones to
            // give, and only those refused as names are checked, by their status alone.
            if (arguments[0] == "--theme-name") {
                if (testCase.status == 2) {
                    EXPECT_EQ(outcome.status, 2);
                }
                continue;
            }
            EXPECT_EQ(outcome.status, testCase.status);
            EXPECT_THAT(outcome.standardError, HasSubstr(testCase.message));
        }
    }
    EXPECT_EQ(folderContents(root), before);
}

TEST_F(ThemeLibraryCommandsTest, AThemeOpenInTheEditorIsNeitherRenamedNorDeletedUnderIt)
{
    ASSERT_EQ(run({ "new", "Night" }).status, 0);
    auto before = folderContents(root);
    // The editor waits for its script's next line as long as the pipe stays open.
    auto editor = command({ "--headless", "--script", "-", "--theme-name", "Night" });
    // `sleep` holds the pipe open without writing, so the editor finds neither a line nor an end
    // of input for up to 30 seconds. `exec` puts the program in place of the subshell, which makes
    // it a direct child of `sh`, as the search for its process below relies on. The quotes keep an
    // argument with a space in one piece.
    std::string line = "sleep 30 | exec";
    for (const auto& argument : editor)
        line += " '" + argument + "'";
    Program open({ "sh", "-c", line });

    // Once the editor has started, the system lists its lock on the theme's saved copy folder.
    struct stat info {};
    ASSERT_EQ(::stat(savedCopyFolder("Night").c_str(), &info), 0);
    // /proc/locks writes a file as major:minor:inode followed by a space. With the colon and the
    // space around it, inode 123 matches neither 5123 nor 1234.
    auto inode = ":" + std::to_string(info.st_ino) + " ";
    bool marked = false;
    // Waits at most 200 * 50 ms = 10 seconds, well within the 30 the editor stays open. Without
    // the wait, the rename could run before the lock is taken and succeed.
    for (int tries = 0; tries < 200 && !marked; ++tries) {
        marked = testsupport::readBytes("/proc/locks").find(inode) != std::string::npos;
        if (!marked)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(marked);
    auto renamed = run({ "rename", "Night", "Dusk" });
    EXPECT_EQ(renamed.status, 1);
    // The editor is the child of sh that runs the program.
    std::string editorPid;
    // The kernel lists the child processes' numbers here with spaces between them. `sleep` is
    // among them, so each one's executable is compared with the program.
    std::istringstream children(testsupport::readBytes(fmt::format("/proc/{0}/task/{0}/children", open.pid())));
    for (std::string child; children >> child;) {
        // With an error code, a child that has ended or cannot be read counts as no match instead
        // of throwing.
        std::error_code error;
        if (fs::equivalent(fs::read_symlink("/proc/" + child + "/exe", error), TW_PROGRAM, error))
            editorPid = child;
    }
    ASSERT_FALSE(editorPid.empty());
    EXPECT_THAT(renamed.standardError,
        HasSubstr("\"Night\" is open in the editor (process " + editorPid + "); close it there first"));
    auto deleted = run({ "delete", "Night" });
    EXPECT_EQ(deleted.status, 1);
    EXPECT_THAT(deleted.standardError, HasSubstr("open in the editor (process " + editorPid + ")"));
    EXPECT_EQ(run({ "duplicate", "Night", "Night copy" }).status, 0) << "a copy leaves it where it is";
    EXPECT_EQ(names(), (std::set<std::string> { "Tintwright", "Night", "Night copy" }));

    // The whole group is killed so that `sleep` goes as well. Only after the wait is the editor
    // surely gone and its lock with it, and the same rename then succeeds, which shows that the
    // open editor was what stood in its way.
    open.killGroup();
    open.wait();
    EXPECT_EQ(run({ "rename", "Night", "Dusk" }).status, 0);
}

// A command run under strace, which kills it (SIGKILL) at the `index`th call of `call`: the moment just
// before that step of its work takes effect.
class KilledCommandTest : public ThemeLibraryCommandsTest {
protected:
    // LeakSanitizer cannot run under ptrace, so in the sanitizer build a traced command runs without it.
    static constexpr const char* leakCheckOff = "ASAN_OPTIONS=detect_leaks=0";

    // The steps of the command that change files, as a clean run makes them, counted per system call.
    std::map<std::string, int> stepsOf(const std::vector<std::string>& arguments)
    {
        // `-f` follows child processes and `-o` keeps the trace apart from the program's own
        // output. The command really runs here and changes the library, so callers make the theme
        // anew before the next run.
        auto trace = folder / "trace";
        auto traced = command(arguments);
        traced.insert(traced.begin(), { "strace", "-E", leakCheckOff, "-f", "-qq", "-o", trace.string(), "-e", "trace=" + std::string(changing) });
        auto outcome = Program::run(traced);
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        std::map<std::string, int> counts;
        // With these options a line starts with the process number, as in "1234 renameat2(", from
        // which the call's name is taken. The "<... resumed>" half of an interrupted call and the
        // lines about exits do not match, so a call is not counted twice.
        std::regex call(R"(^\d+\s+(\w+)\()");
        std::istringstream lines(testsupport::readBytes(trace));
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, call))
                ++counts[match[1]];
        }
        return counts;
    }

    // `call` and `index` come from the counts of stepsOf, and `index` starts at 1:
    // "inject=rename:signal=KILL:when=2" kills at the second rename.
    Program::Outcome killedAt(const std::vector<std::string>& arguments, const std::string& call, int index)
    {
        auto traced = command(arguments);
        traced.insert(traced.begin(), { "strace", "-E", leakCheckOff, "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                                          "inject=" + call + ":signal=KILL:when=" + std::to_string(index) });
        return Program::run(traced);
    }

    // A saved theme with an extra of the user's in its theme folder.
    void makeNight()
    {
        // Every round has to start from the same state. A "Dusk" or "Probe" left from the round
        // before would alter the steps or get the command refused, and an old trash could pass for
        // this round's.
        fs::remove_all(root);
        fs::remove_all(folder / "data");
        ASSERT_EQ(run({ "new", "Night" }).status, 0);
        testsupport::writeBytes(themeFolder("Night") / "Sounds/received.caf", "a sound");
        savedCopy = propertyListOf(savedCopyFolder("Night") / "Info.plist");
        themeFiles = folderContents(themeFolder("Night"));
        // Compared on its own in expectWhole, because a rename changes the name inside it while
        // the other files must stay byte for byte the same.
        themeFiles.erase("Info.plist");
        ASSERT_EQ(savedCopy["name"], "Night");
    }

    // A missing or unreadable file gives an empty value, which differs from the saved copy
    // makeNight recorded and so fails the comparison.
    static core::Value propertyListOf(const fs::path& file)
    {
        return core::PropertyList::readDictionaryFile(file).valueOr(core::Value());
    }

    // The theme as made, under the name `name`: its saved copy, and its theme folder where there is one.
    void expectWhole(const std::string& name)
    {
        SCOPED_TRACE(name);
        // Only the name may differ from the theme as made. A folder already called "Dusk" whose
        // list still says "Night" is half renamed and fails.
        auto expected = savedCopy;
        expected["name"] = name;
        EXPECT_EQ(propertyListOf(savedCopyFolder(name) / "Info.plist"), expected);
        // A theme listed without a theme folder is accepted, but a folder that exists must carry
        // the right name and all of the user's files.
        if (fs::exists(themeFolder(name))) {
            auto files = folderContents(themeFolder(name));
            EXPECT_EQ(propertyListOf(themeFolder(name) / "Info.plist")["name"], name);
            files.erase("Info.plist");
            EXPECT_EQ(files, themeFiles);
        }
    }

    // No theme folder on the phone that no listed theme owns: none is lost from the library's sight.
    void expectNoStrayThemeFolder(const std::set<std::string>& listed)
    {
        // Names starting with "." are let through, as a killed command may leave its working
        // folders behind; expectTidiedByTheNextChange deals with those.
        for (const auto& entry : fs::directory_iterator(root / "var/mobile/Library/biteThemes")) {
            auto name = entry.path().filename().string();
            EXPECT_TRUE(name.starts_with(".") || listed.contains(name)) << name;
        }
    }

    // After the next change, nothing of the killed one is left over.
    void expectTidiedByTheNextChange()
    {
        // Creating a theme is the change that has to clear up. It adds "Probe" to the library, so
        // this check comes last in a round, and the next makeNight removes the theme again.
        ASSERT_EQ(run({ "new", "Probe" }).status, 0);
        for (const auto& place : { root / "var/mobile/Library/biteThemes", root / "var/mobile/Documents/Tintwright/Themes" }) {
            for (const auto& entry : fs::directory_iterator(place))
                EXPECT_FALSE(entry.path().filename().string().starts_with(".tintwright-library-")) << entry.path();
        }
    }

    // The calls at which a command gets killed. Opening and writing files are not among them, so
    // the rounds stop between steps such as a sync and the rename after it, not within the writing
    // of a file.
    static constexpr const char* changing
        = "rename,renameat,renameat2,mkdir,mkdirat,unlink,unlinkat,rmdir,link,linkat,symlinkat,fsync,fdatasync";
    // Both are filled by makeNight and hold what the theme must still look like after a kill.
    core::Value savedCopy;
    std::map<std::string, std::string> themeFiles;
};

TEST_F(KilledCommandTest, RenameKilledAtEveryStepLeavesTheThemeWholeUnderOneNameOrBoth)
{
    makeNight();
    auto steps = stepsOf({ "rename", "Night", "Dusk" });
    // Guards against an empty trace, with which the loops below would check nothing and pass.
    // Asking for a call that was not made adds it with a count of 0, which the inner loop skips.
    ASSERT_GT(steps["renameat2"] + steps["rename"], 0);
    int killed = 0;
    // One round for each call counted: 3 fsync and 2 renameat2 would make 5 rounds, each on a
    // fresh theme.
    for (const auto& [call, count] : steps) {
        for (int index = 1; index <= count; ++index) {
            SCOPED_TRACE(call + " " + std::to_string(index));
            makeNight();
            auto outcome = killedAt({ "rename", "Night", "Dusk" }, call, index);
            killed += outcome.status != 0;
            auto listed = names();
            // Being listed under both names is allowed, since a kill may fall between making the
            // new one and removing the old, but then each of them must be whole.
            EXPECT_TRUE(listed.contains("Night") || listed.contains("Dusk"));
            for (const char* name : { "Night", "Dusk" }) {
                if (listed.contains(name))
                    expectWhole(name);
            }
            expectNoStrayThemeFolder(listed);
            expectTidiedByTheNextChange();
        }
    }
    // Shows that at least one run was really cut off; if no kill struck, every round would only
    // check a finished rename.
    EXPECT_GT(killed, 0);
}

TEST_F(KilledCommandTest, DeleteKilledAtEveryStepLeavesTheThemeWholeOrInTheTrash)
{
    makeNight();
    auto steps = stepsOf({ "delete", "Night" });
    ASSERT_GT(steps["renameat2"] + steps["rename"], 0);
    for (const auto& [call, count] : steps) {
        for (int index = 1; index <= count; ++index) {
            SCOPED_TRACE(call + " " + std::to_string(index));
            makeNight();
            // The outcome is not looked at: whether or not the kill struck, the theme must
            // afterwards be in one of the two states checked below.
            killedAt({ "delete", "Night" }, call, index);
            expectNoStrayThemeFolder(names());
            if (names().contains("Night")) {
                expectWhole("Night");
            } else {
                // Gone from the library only into the trash, whole.
                bool inTrash = false;
                // Looks through all entries instead of expecting a certain folder name, and knows
                // the theme by its property list. If there is no trash folder at all, the iterator
                // throws and the test fails as well.
                for (const auto& entry : fs::directory_iterator(folder / "data/Trash/files"))
                    inTrash = inTrash || propertyListOf(entry.path() / "Info.plist") == savedCopy;
                EXPECT_TRUE(inTrash);
            }
            expectTidiedByTheNextChange();
        }
    }
}

}
