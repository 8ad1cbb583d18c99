// `tintwright import` in-process: what it prints, and hostile archives refused with nothing changed.

#include "app/ImportCommand.h"

#include "deliver/ArchiveWriter.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/Succeeded.h"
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
    deb.addFile("control.tar", tarMember("./control", '0', 6, "x: y\n\n") + tarEnd(), 0644);
    deb.addFile("data.tar", dataTar, 0644);
    auto finished = deb.finish();
    EXPECT_TRUE(testsupport::succeeded(finished));
    std::string bytes = finished.valueOr("");
    return bytes;
}

// `python3 claiming-less.py OUT SIZE:CLAIM...` writes a deflated zip with the theme's Info.plist and the
// files "Tintwright/big0.png", ... of SIZE zero bytes each, whose headers then claim CLAIM bytes, as a
// zip made to exhaust its reader does.
const char* const zipClaimingLess = R"(import struct, sys, zipfile
out, files = sys.argv[1], [tuple(int(n) for n in pair.split(":")) for pair in sys.argv[2:]]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("Tintwright/Info.plist", "<plist><dict/></plist>")
    for index, (size, claim) in enumerate(files):
        z.writestr("Tintwright/big%d.png" % index, bytes(size))
data = bytearray(open(out, "rb").read())
for signature, sizeAt, nameLengthAt, nameAt in ((b"PK\1\2", 24, 28, 46), (b"PK\3\4", 22, 26, 30)):
    at = data.find(signature)
    while at >= 0:
        nameLength = struct.unpack("<H", data[at + nameLengthAt:at + nameLengthAt + 2])[0]
        name = bytes(data[at + nameAt:at + nameAt + nameLength])
        if name.startswith(b"Tintwright/big"):
            claim = files[int(name[len(b"Tintwright/big"):-len(b".png")])][1]
            data[at + sizeAt:at + sizeAt + 4] = struct.pack("<I", claim)
        at = data.find(signature, at + 4)
open(out, "wb").write(data)
)";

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
    // A new theme, under the name its property list gives.
    auto savedCopy = root / "device/var/mobile/Documents/Tintwright/Themes/Shared/Info.plist";
    EXPECT_EQ(printed, fmt::format("Imported {} as the theme \"Shared\": {}\nRestored (1):\n  green-balloon-text-color\n"
                                   "Not in the catalogue, so a save will not write them (1):\n  sound-name\n",
                           (root / "shared").string(), savedCopy.string()));
    EXPECT_EQ(core::PropertyList::readDictionaryFile(savedCopy).valueOr(core::Value()), core::PropertyList::fromBytes(propertyList).valueOr(core::Value()));
}

TEST_F(ImportCommandTest, SaysWhichBalloonListsItTookAndWhichValuesItRefused)
{
    // The phone's list for the sent balloon and nothing under its two keys; values of every wrong kind.
    Value theme { { "green-balloon-colors", Value::array({ "#112233FF", "#445566FF" }) },
        { "green-balloon-text-color", "red" }, { "blue-balloon-text-color", "#GGGGGGGG" }, { "message-font-size", "huge" },
        { "balloon-shadow", 99 }, { "show-contact-photos", "yes" }, { "balloon-style", "square" } };
    testsupport::writeBytes(root / "shared" / "Info.plist", *core::PropertyList::toXml(theme));
    std::string printed;
    ASSERT_EQ(import(root / "shared", printed), 0);
    // A new theme, named after its folder, as its property list names none.
    auto savedCopy = root / "device/var/mobile/Documents/Tintwright/Themes/shared/Info.plist";
    EXPECT_EQ(printed, fmt::format("Imported {} as the theme \"shared\": {}\n"
                                   "Balloon colours taken from green-balloon-colors, which the phone reads\n"
                                   "Restored (3):\n  balloon-style\n  green-balloon-colors_1\n  green-balloon-colors_2\n"
                                   "Refused, as neither the editor nor the phone can use them, and left out (5):\n"
                                   "  green-balloon-text-color: \"red\" is no colour code\n"
                                   "  blue-balloon-text-color: \"#GGGGGGGG\" is no colour code\n"
                                   "  message-font-size: \"huge\" is none of its options\n"
                                   "  balloon-shadow: 99 is none of its options\n"
                                   "  show-contact-photos: \"yes\" is none of its options\n"
                                   "Not in the catalogue, so a save will not write them (0):\n",
                           (root / "shared").string(), savedCopy.string()));
    EXPECT_EQ(core::PropertyList::readDictionaryFile(savedCopy).valueOr(core::Value()),
        (Value { { "green-balloon-colors", Value::array({ "#112233FF", "#445566FF" }) }, { "green-balloon-colors_1", "#112233FF" },
            { "green-balloon-colors_2", "#445566FF" }, { "balloon-style", "square" }, { "name", "shared" } }));
}

TEST_F(ImportCommandTest, HostileArchivesAreRefusedAndChangeNothing)
{
    // What the user had: a saved copy and a theme folder.
    testsupport::writeFolder(root / "device", { { "var/mobile/Documents/Tintwright/Info.plist", "mine" },
                                                  { "var/mobile/Library/biteThemes/Tintwright/Info.plist", "theme" } });
    auto theme = tarMember("Tintwright/", '5', 0) + tarMember("Tintwright/Info.plist", '0', propertyList.size(), propertyList);
    auto zipWith = [&](const std::string& path) {
        ArchiveWriter zip(ArchiveWriter::Format::Zip);
        zip.addFile("Tintwright/Info.plist", propertyList, 0644);
        zip.addFile(path, "evil", 0644);
        auto finished = zip.finish();
        EXPECT_TRUE(testsupport::succeeded(finished));
        std::string bytes = finished.valueOr("");
        return bytes;
    };
    auto wholeZip = zipWith("Tintwright/fine.png");
    // An archive made by the commands, run in a folder holding the theme folder "Tintwright" with an image
    // that compresses well.
    auto made = [&](const std::string& commands, const std::string& name) {
        testsupport::TemporaryFolder work;
        testsupport::writeBytes(work / "Tintwright/Info.plist", propertyList);
        testsupport::writeBytes(work / "Tintwright/stripes.png", std::string(20000, 'x'));
        testsupport::writeBytes(work / "claiming-less.py", zipClaimingLess);
        auto outcome = testsupport::runShellCommand(commands, work.path());
        EXPECT_EQ(outcome.status, 0) << commands << ": " << outcome.standardError;
        return testsupport::readBytes(work / name);
    };
    const std::string over16MiB = *core::PropertyList::toXml(Value { { "name", std::string(17u << 20, 'x') } });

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
        { "one file claiming more than a theme file holds", debAround(theme + tarMember("Tintwright/big.png", '0', 65ull << 20) + tarEnd()),
            "\"Tintwright/big.png\" claims 68157440 bytes, too large" },
        { "truncated package", debAround(theme + tarEnd()).substr(0, 700), "cut short" },
        { "zip with dot-dot", zipWith("../evil.png"), "points outside" },
        { "zip with absolute path", zipWith("/tmp/evil.png"), "points outside" },
        { "truncated zip", wholeZip.substr(0, wholeZip.size() - 30), "The zip archive is cut short" },
        { "encrypted zip", made("zip -q -r -e -P secret theme.zip Tintwright", "theme.zip"), "The archive is encrypted" },
        { "Deflate64 zip", made("7zz a -tzip -mm=Deflate64 theme.zip Tintwright >/dev/null", "theme.zip"),
            "is compressed with a method that cannot be read here (Unsupported ZIP compression method (9: deflation-64-bit))" },
        { "a property list over 16 MiB", over16MiB, "larger than 16 MiB" },
        { "more entries than a theme has", made("mkdir -p many && cd many && seq -f 'Tintwright/%05g/' 10001 | xargs mkdir -p"
                                                " && cp ../Tintwright/Info.plist Tintwright && zip -q -r ../theme.zip Tintwright", "theme.zip"),
            "more than 10000 entries" },
        { "files claiming more than a theme holds in all",
            made("mkdir -p root/Tintwright && for n in 1 2 3 4; do truncate -s 64M root/Tintwright/big$n.png; done"
                 " && cp Tintwright/Info.plist root/Tintwright"
                 " && tar --sort=name -C root -czf data.tar.gz Tintwright && echo 2.0 > debian-binary && tar -czf control.tar.gz debian-binary"
                 " && ar rc theme.deb debian-binary control.tar.gz data.tar.gz", "theme.deb"),
            "\"Tintwright/big4.png\" claims 67108864 bytes, too large" },
        { "hard links copying a file past what a theme holds in all",
            made("mkdir -p root/Tintwright && cp Tintwright/Info.plist root/Tintwright && truncate -s 60M root/Tintwright/a.png"
                 " && for n in b c d e; do ln root/Tintwright/a.png root/Tintwright/$n.png; done"
                 " && tar --sort=name -C root -czf data.tar.gz Tintwright && echo 2.0 > debian-binary && tar -czf control.tar.gz debian-binary"
                 " && ar rc theme.deb debian-binary control.tar.gz data.tar.gz", "theme.deb"),
            "link \"Tintwright/e.png\" is too large" },
        { "a file inflating past what it claims", made("python3 claiming-less.py theme.zip $((70 << 20)):1000", "theme.zip"),
            "\"Tintwright/big0.png\" is too large" },
        { "files inflating past what a theme holds in all",
            made("m=$((63 << 20)); python3 claiming-less.py theme.zip $m:$m $m:$m $m:$m $m:$m $((10 << 20)):1000", "theme.zip"),
            "\"Tintwright/big4.png\" is too large" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        auto before = folderContents(root / "device");
        auto path = root / "hostile" / "theme.file";
        testsupport::writeBytes(path, testCase.file);
        std::string printed;
        EXPECT_EQ(import(path, printed), 1);
        EXPECT_EQ(printed, "");
        ASSERT_FALSE(log.lines().empty());
        EXPECT_THAT(log.lines().back(), HasSubstr("Nothing imported"));
        EXPECT_THAT(log.lines().back(), HasSubstr(testCase.message));
        EXPECT_EQ(folderContents(root / "device"), before);
        EXPECT_FALSE(fs::exists("/tmp/evil.png"));
    }
}

}
