// Share codes through the real program: `share` and `import CODE` give back the theme, a code pasted into
// the window adds it, and damaged or foreign codes are refused with nothing written.

#include "platform/core/Handle.h"
#include "tests/photo/PhotoTools.h"
#include "tests/support/FolderContents.h"
#include "tests/support/Program.h"

#include <fmt/format.h>
#include <glib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testsupport::folderContents;
using testsupport::Program;

// The pieces of a code, made here from their standards so that a test can damage each one.
std::string deflated(std::string_view bytes)
{
    // compressBound gives the worst-case length, so the buffer cannot be too small. compress2 then
    // overwrites `size` with the length it really used, and without the resize the zeros left over
    // would follow the stream as stray bytes.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

// Builds the unpadded, URL-safe form out of GLib's standard one: "+" becomes "-", "/" becomes "_",
// and "QQ==" ends as "QQ".
std::string base64url(std::string_view bytes)
{
    // GLib allocates the text and leaves freeing it to the caller, which the handle does with
    // g_free once `text` holds its copy.
    core::Handle<gchar, g_free> encoded(g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()));
    std::string text(encoded.get());
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    // For "QQ==" the last letter that is no "=" sits at 1, so everything from 2 on goes. For an
    // empty text the search gives npos, and npos + 1 wraps to 0, which erases nothing.
    text.erase(text.find_last_not_of('=') + 1);
    return text;
}

// Takes the JSON as raw text and does not check it, so a test can wrap a broken or oversized body
// in an otherwise correct code.
std::string codeOf(std::string_view json) { return "tintwright:1:" + base64url(deflated(json)); }

// Two device roots stand for two phones. Each command is a process of its own, so what one leaves
// for the next lies in the files under its root, and a theme gets from `mine` to `friends` only by
// the code a test hands over.
class ShareCodeTest : public testing::Test {
protected:
    Program::Outcome tintwright(const fs::path& root, std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), { TW_PROGRAM, "--device-root", root.string() });
        return Program::run(arguments);
    }
    Program::Outcome here(std::vector<std::string> arguments) const { return tintwright(mine, std::move(arguments)); }

    // Returns standard output as printed, with the newline after the code, which callers cut off
    // before they use it. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::string share(const fs::path& root, const std::string& theme) const
    {
        auto outcome = tintwright(root, { "--theme-name", theme, "share" });
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        return outcome.standardOutput;
    }
    std::string plist(const fs::path& root, const std::string& theme) const
    {
        auto outcome = tintwright(root, { "--theme-name", theme, "plist" });
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        return outcome.standardOutput;
    }

    // Must stay declared before the two paths below, since members are initialised in this order
    // and both are built from it.
    photo_test::Workshop workshop;
    fs::path mine = workshop / "mine";
    fs::path friends = workshop / "friends";
};

TEST_F(ShareCodeTest, AThemeSharedAndImportedElsewhereIsTheSameTheme)
{
    ASSERT_EQ(here({ "new", "Night", "--from-preset", "Midnight" }).status, 0);
    auto shared = share(mine, "Night");
    // One line, the versioned prefix, then base64url alone: it survives a chat message or a URL.
    ASSERT_TRUE(shared.ends_with("\n")) << shared;
    std::string code = shared.substr(0, shared.size() - 1);
    ASSERT_THAT(code, testing::StartsWith("tintwright:1:"));
    auto body = code.substr(std::string("tintwright:1:").size());
    EXPECT_TRUE(std::all_of(body.begin(), body.end(), [](char c) { return g_ascii_isalnum(c) || c == '-' || c == '_'; })) << body;
    EXPECT_LT(code.size(), 1000u);

    // The friend's root has had no command run on it yet, so the name is free there and the theme
    // keeps it.
    auto imported = tintwright(friends, { "import", code });
    ASSERT_EQ(imported.status, 0) << imported.standardError;
    EXPECT_THAT(imported.standardOutput, HasSubstr("Imported the share code as the theme \"Night\""));
    EXPECT_EQ(plist(friends, "Night"), plist(mine, "Night"));
    EXPECT_NE(plist(friends, "Night"), plist(friends, "Tintwright")); // the preset's colours travelled

    // Back home, the name is taken: a new theme beside it, with the same choices.
    auto again = here({ "import", code });
    ASSERT_EQ(again.status, 0) << again.standardError;
    EXPECT_THAT(again.standardOutput, HasSubstr("as the theme \"Night 2\""));
    // The expected list is the original with only its name changed, so any other difference
    // between the two themes fails. Were the name not in the list, find would give npos and
    // replace would throw, which fails the test too.
    auto renamed = plist(mine, "Night");
    auto name = std::string("<string>Night</string>");
    renamed.replace(renamed.find(name), name.size(), "<string>Night 2</string>");
    EXPECT_EQ(plist(mine, "Night 2"), renamed);
}

TEST_F(ShareCodeTest, APhotoDoesNotTravelAndTheCommandSaysSo)
{
    ASSERT_EQ(here({ "new", "Beach" }).status, 0);
    // Shared before it has a photo, the theme must give no such notice; this ties the notice
    // checked below to the photo rather than to sharing as such.
    EXPECT_THAT(here({ "--theme-name", "Beach", "share" }).standardError, testing::Not(HasSubstr("photo")));
    workshop.quarters();
    ASSERT_EQ(here({ "--theme-name", "Beach", "background", (workshop / "quarters.png").string() }).status, 0);

    auto shared = here({ "--theme-name", "Beach", "share" });
    ASSERT_EQ(shared.status, 0) << shared.standardError;
    EXPECT_THAT(shared.standardError, HasSubstr("The photo behind the conversation of \"Beach\" does not travel in a share code"));
    std::string code = shared.standardOutput.substr(0, shared.standardOutput.find('\n'));
    ASSERT_EQ(tintwright(friends, { "import", code }).status, 0);
    for (const auto& [path, bytes] : folderContents(friends / "var/mobile/Documents/Tintwright/Themes/Beach"))
        EXPECT_FALSE(path.starts_with("Background")) << path;
    // The lists agree although only one of the two themes has a photo. This also shows that the
    // import took place, which the loop above would not notice if the folder were empty.
    EXPECT_EQ(plist(friends, "Beach"), plist(mine, "Beach"));
}

// Values the catalogue cannot use are refused as an imported property list's are, and the theme comes
// without them.
TEST_F(ShareCodeTest, TheValuesOfACodeAreCheckedAsAnImportChecksThem)
{
    // Two values that cannot be used stand beside one that can. The import must still end with
    // status 0, name both refused values, and keep the colour.
    auto code = codeOf(R"({"name":"Odd","green-balloon-text-color":"pink","message-font-size":"huge","contact-name-color":"#102030FF"})");
    auto imported = here({ "import", code });
    ASSERT_EQ(imported.status, 0) << imported.standardError;
    EXPECT_THAT(imported.standardOutput, HasSubstr("as the theme \"Odd\""));
    EXPECT_THAT(imported.standardOutput, HasSubstr("green-balloon-text-color: \"pink\" is no colour code"));
    EXPECT_THAT(imported.standardOutput, HasSubstr("message-font-size: \"huge\" is none of its options"));
    auto theme = plist(mine, "Odd");
    EXPECT_THAT(theme, HasSubstr("#102030FF"));
    EXPECT_THAT(theme, testing::Not(HasSubstr("pink")));
}

TEST_F(ShareCodeTest, DamagedAndForeignCodesAreRefusedWithNothingWritten)
{
    ASSERT_EQ(here({ "new", "Night" }).status, 0);
    std::string good = share(mine, "Night");
    // Drops the newline, so that what the cases insert or append touches the code itself.
    good.pop_back();
    std::string body = good.substr(std::string("tintwright:1:").size());
    std::string json = R"({"name":"Fine","contact-name-color":"#102030FF"})";

    // The prefix is 13 letters long, so cutting at 20 keeps 7 letters of the body and the inserted
    // one is its letter 8. Of a body of 203 letters, the "lone last letter" cut keeps 200 - 3 =
    // 197, one more than a multiple of 4, which no base64 text can have; the cut in the middle
    // keeps 25 * 4 = 100, which decodes but ends the compressed stream early. The 300 KiB of
    // spaces are valid JSON whitespace, so only the size is at fault there.
    struct Case {
        const char* label;
        std::string code;
        const char* message;
    } cases[] = {
        { "another program's", "otherapp:1:" + body, "Not a Tintwright share code: it does not begin with \"tintwright:1:\"" },
        { "a newer version", "tintwright:2:" + body, "of version 2, made by a newer Tintwright; this one reads version 1" },
        { "no version", "tintwright:one:" + body, "damaged: no version after \"tintwright:\"" },
        { "nothing after the version", "tintwright:1:", "damaged: nothing follows its version" },
        { "a letter outside base64url", good.substr(0, 20) + "+" + good.substr(20), "\"+\" (letter 8 of its body) is not one of base64url's" },
        { "a control character", good.substr(0, 20) + "\x1b[2J" + good.substr(20), "\"\\x1B\" (letter 8 of its body)" },
        { "padding", good + (body.size() % 4 ? "=" : "===="), "is not one of base64url's" },
        { "cut to a lone last letter", "tintwright:1:" + body.substr(0, body.size() / 4 * 4 - 3), "cut short or lengthened" },
        { "cut in the middle", "tintwright:1:" + body.substr(0, body.size() / 8 * 4), "its body was cut short" },
        { "not compressed", "tintwright:1:" + base64url(json), "its body does not inflate" },
        { "bytes after the end", "tintwright:1:" + base64url(deflated(json) + "more"), "bytes follow the end of its body" },
        { "inflating too far", codeOf(std::string(300 * 1024, ' ') + json), "inflates to more than 256 KiB" },
        { "not JSON", codeOf("{\"name\": \"Fine\""), "it holds no theme (not JSON" },
        { "a list", codeOf("[\"Fine\"]"), "it holds no theme (not a dictionary)" },
        { "a nested value", codeOf(R"({"name":"Fine","balloon-style":{"a":1}})"), "its \"balloon-style\" is object, neither a colour nor an option" },
        { "a null", codeOf(R"({"name":null})"), "its \"name\" is null, neither a colour nor an option" },
    };
    // Taken once, before the first case, so a file that any refused import adds, changes or
    // removes shows up as a difference from here.
    auto before = folderContents(mine);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        auto outcome = here({ "import", testCase.code });
        EXPECT_EQ(outcome.status, 1) << outcome.standardOutput;
        EXPECT_THAT(outcome.standardError, HasSubstr("Nothing imported: "));
        EXPECT_THAT(outcome.standardError, HasSubstr(testCase.message));
        EXPECT_EQ(outcome.standardOutput, "");
        EXPECT_EQ(folderContents(mine), before);
    }
    // The same body, whole, is a theme.
    EXPECT_EQ(here({ "import", good }).status, 0);
}

// Ctrl+V of a code where no text field has the focus adds it as a theme; a damaged one shows why, and the
// window goes on.
TEST_F(ShareCodeTest, ACodePastedIntoTheWindowIsAddedAsATheme)
{
    auto code = codeOf(R"({"name":"Pasted","contact-name-color":"#102030FF"})");
    // The dump comes last, so it shows the window as the refused second paste left it, and its
    // being written at all shows that the window went on. The second code needs no real body,
    // because its version is what gets reported.
    auto script = fmt::format("paste {}\npaste tintwright:9:AAAA\ndump {}\n", code, (workshop / "after.json").string());
    testsupport::writeBytes(workshop / "script.txt", script);
    auto outcome = here({ "--headless", "--script", (workshop / "script.txt").string() });
    ASSERT_EQ(outcome.status, 0) << outcome.standardError;
    EXPECT_THAT(outcome.standardOutput, HasSubstr("Imported the share code as the theme \"Pasted\""));
    EXPECT_THAT(plist(mine, "Pasted"), HasSubstr("#102030FF"));
    // The refusal is expected twice: here on standard error and below in the alert of the dumped
    // window.
    EXPECT_THAT(outcome.standardError, HasSubstr("Nothing imported: The share code is of version 9"));
    auto dump = testsupport::readBytes(workshop / "after.json");
    EXPECT_THAT(dump, HasSubstr("Share Code Refused"));
    EXPECT_THAT(dump, HasSubstr("The share code is of version 9, made by a newer Tintwright"));
}

}
