// `tintwright import` in-process: what it prints, and hostile archives refused with nothing changed.

#include "app/ImportCommand.h"

#include "deliver/ArchiveWriter.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

namespace fs = std::filesystem;
using core::Value;
using testing::HasSubstr;
using testsupport::folderContents;
using tintwright::ArchiveWriter;

// One ustar member: a header as any tar writes it, claiming `claimedSize`, then `data` padded to the block.
std::string tarMember(const std::string& name, char type, uint64_t claimedSize, const std::string& data = "", const std::string& link = "")
{
    // Starts as 512 zero bytes. Each field copies at most its own length, so a seven-digit text in
    // an eight-byte field keeps a zero behind it as terminator.
    std::string header(512, '\0');
    auto field = [&](size_t offset, size_t length, const std::string& text) { std::memcpy(&header[offset], text.data(), std::min(length, text.size())); };
    field(0, 100, name);
    field(100, 8, "0000644");
    field(108, 8, "0000000");
    field(116, 8, "0000000");
    // Eleven octal digits fill the field but for its terminator. The 4 GB case, 4 << 30, is
    // 40000000000 in octal and just fits.
    field(124, 12, fmt::format("{:011o}", claimedSize));
    field(136, 12, "00000000000");
    // The callers use '0' for a file, '1' for a hard link, '2' for a symbolic link and '5' for a
    // folder.
    header[156] = type;
    field(157, 100, link);
    field(257, 6, std::string("ustar\0", 6));
    field(263, 2, "00");
    // The checksum is defined over the header with its own field read as eight spaces, so they
    // must be in place before the sum and overwritten after it.
    std::memset(&header[148], ' ', 8);
    unsigned sum = 0;
    // Summing unsigned bytes keeps values above 127 from counting as negative.
    for (unsigned char c : header)
        sum += c;
    field(148, 8, fmt::format("{:06o}", sum) + std::string("\0 ", 2));
    std::string padded = data;
    // Rounds up to whole blocks: 6 bytes become 512 and 0 stays 0. It goes by the actual data, so
    // a member can claim a size that it doesn't carry.
    padded.resize((data.size() + 511) / 512 * 512, '\0');
    return header + padded;
}

// Two zero blocks, the end mark of a tar archive.
std::string tarEnd() { return std::string(1024, '\0'); }

// A .deb around the given data.tar, as dpkg-deb lays one out.
std::string debAround(const std::string& dataTar)
{
    ArchiveWriter deb(ArchiveWriter::Format::Ar);
    deb.addFile("debian-binary", "2.0\n", 0644);
    // The text is exactly the 6 bytes that its header claims.
    deb.addFile("control.tar", tarMember("./control", '0', 6, "x: y\n\n") + tarEnd(), 0644);
    deb.addFile("data.tar", dataTar, 0644);
    std::string bytes;
    EXPECT_TRUE(deb.finish(bytes).ok());
    return bytes;
}

// Calls importTheme directly, with every path under one temporary folder but with the shipped
// catalogue, so that known and unknown keys are told apart as in the real program. The property
// list holds one key that the catalogue knows and one that it doesn't, beside the theme's name.
class ImportCommandTest : public testing::Test {
protected:
    ImportCommandTest()
    {
        core::Paths::configure(root / "device", std::filesystem::path(TW_SOURCE_DIR) / "resources");
        propertyList = *core::PropertyList::toXml(Value { { "name", "Shared" }, { "green-balloon-text-color", "#101010FF" },
            { "sound-name", "ding" } });
    }

    // importTheme prints to a C stream, so a temporary file catches the text. It must be rewound
    // before reading, and what is read is appended to the caller's string.
    int import(const fs::path& path, std::string& printed)
    {
        std::FILE* out = std::tmpfile();
        int status = tintwright::importTheme(path, out);
        std::rewind(out);
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, out)) > 0)
            printed.append(buffer, got);
        std::fclose(out);
        return status;
    }

    testsupport::TemporaryFolder root;
    testsupport::LogCapture log;
    std::string propertyList;
};

TEST_F(ImportCommandTest, PrintsTheRestoredKeysAndApartThoseTheCatalogueDoesNotKnow)
{
    testsupport::writeBytes(root / "shared" / "Info.plist", propertyList);
    std::string printed;
    ASSERT_EQ(import(root / "shared", printed), 0);
    auto savedCopy = root / "device/var/mobile/Documents/Tintwright/Info.plist";
    EXPECT_EQ(printed, fmt::format("Imported {} as {}\nRestored (1):\n  green-balloon-text-color\n"
                                   "Not in the catalogue, so a save will not write them (1):\n  sound-name\n",
                           (root / "shared").string(), savedCopy.string()));
    // The saved copy keeps the whole dictionary, sound-name included, even though the message says
    // that a save will not write that key.
    EXPECT_EQ(core::PropertyList::readDictionaryFile(savedCopy), core::PropertyList::fromBytes(propertyList));
}

TEST_F(ImportCommandTest, HostileArchivesAreRefusedAndChangeNothing)
{
    // What the user had: a saved copy and a theme folder.
    testsupport::writeFolder(root / "device", { { "var/mobile/Documents/Tintwright/Info.plist", "mine" },
                                                  { "var/mobile/Library/biteThemes/Tintwright/Info.plist", "theme" } });
    // A valid theme folder on its own. Each package below adds one bad member to it or is cut
    // short, so a refusal can only come from that.
    auto theme = tarMember("Tintwright/", '5', 0) + tarMember("Tintwright/Info.plist", '0', propertyList.size(), propertyList);
    auto zipWith = [&](const std::string& path) {
        ArchiveWriter zip(ArchiveWriter::Format::Zip);
        zip.addFile("Tintwright/Info.plist", propertyList, 0644);
        zip.addFile(path, "evil", 0644);
        std::string bytes;
        EXPECT_TRUE(zip.finish(bytes).ok());
        return bytes;
    };
    // A zip with nothing wrong in it, so that the last case fails by its truncation alone.
    auto wholeZip = zipWith("Tintwright/fine.png");

    // The label only names the case in a failure. The message is a part of the expected log line;
    // an empty one matches whatever reason is given.
    struct Case {
        const char* label;
        std::string file;
        const char* message;
    } cases[] = {
        { "absolute path", debAround(theme + tarMember("/tmp/evil.png", '0', 4, "evil") + tarEnd()), "points outside" },
        { "dot-dot path", debAround(theme + tarMember("Tintwright/../../evil.png", '0', 4, "evil") + tarEnd()), "points outside" },
        { "link to an absolute path", debAround(theme + tarMember("Tintwright/x.png", '2', 0, "", "/etc/passwd") + tarEnd()), "points outside" },
        { "link climbing out", debAround(theme + tarMember("Tintwright/x.png", '2', 0, "", "../../../etc/passwd") + tarEnd()), "points outside" },
        { "hard link out", debAround(theme + tarMember("Tintwright/x.png", '1', 0, "", "../../etc/passwd") + tarEnd()), "points outside" },
        { "4 GB claimed", debAround(theme + tarMember("Tintwright/big.png", '0', 4ull << 30) + tarEnd()), "too large" },
        { "truncated package", debAround(theme + tarEnd()).substr(0, 700), "cut short" },
        { "zip with dot-dot", zipWith("../evil.png"), "points outside" },
        { "zip with absolute path", zipWith("/tmp/evil.png"), "points outside" },
        { "truncated zip", wholeZip.substr(0, wholeZip.size() - 30), "" },
    };
    // The packages are cut at different places. 700 bytes end inside control.tar, before data.tar
    // begins; taking 30 bytes off the zip removes its end record, which is 22 bytes without a
    // comment, and some of the directory before it.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        auto before = folderContents(root / "device");
        // Packages and zips share this name, so its extension can't tell which kind a file is. It
        // lies outside the device folder and stays out of the snapshots.
        auto path = root / "hostile" / "theme.file";
        testsupport::writeBytes(path, testCase.file);
        std::string printed;
        EXPECT_EQ(import(path, printed), 1);
        EXPECT_EQ(printed, "");
        // Guards the calls to back() below, which need at least one line.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_THAT(log.lines().back(), HasSubstr("Nothing imported"));
        EXPECT_THAT(log.lines().back(), HasSubstr(testCase.message));
        EXPECT_EQ(folderContents(root / "device"), before);
        EXPECT_FALSE(fs::exists("/tmp/evil.png"));
    }
}

}
