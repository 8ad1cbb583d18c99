// `tintwright background` through the real program: the placed photo in the theme, the original and its
// placement kept beside the saved copy, the next start placing it the same way, and bad photos refused
// with the theme as it was.

#include "photo/PhotoReader.h"
#include "platform/core/PropertyList.h"
#include "tests/photo/PhotoTools.h"
#include "tests/support/FolderContents.h"
#include "tests/support/Program.h"
#include "tests/support/Succeeded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using namespace photo_test;
using testing::HasSubstr;
using testsupport::folderContents;
using testsupport::Program;
using tintwright::PhotoReader;

class BackgroundCommandTest : public testing::Test {
protected:
    Program::Outcome tintwright(std::vector<std::string> arguments, const std::string& input = "") const
    {
        arguments.insert(arguments.begin(), { TW_PROGRAM, "--device-root", (workshop / "device").string() });
        return Program::run(arguments, input);
    }
    Program::Outcome background(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), "background");
        return tintwright(arguments);
    }

    fs::path themeFolder() const { return workshop / "device/var/mobile/Library/biteThemes/Tintwright"; }
    fs::path savedCopyFolder() const { return workshop / "device/var/mobile/Documents/Tintwright"; }
    std::string listBackground() const { return testsupport::readBytes(themeFolder() / "ListBackground@2x.jpg"); }

    std::shared_ptr<const tintwright::Photo> themeBackground() const
    {
        auto reading = PhotoReader::read(listBackground());
        EXPECT_TRUE(testsupport::succeeded(reading));
        return reading.valueOr(nullptr);
    }

    Workshop workshop;
};

TEST_F(BackgroundCommandTest, ThePlacedPhotoIsSavedAndItsOriginalKept)
{
    workshop.quarters();
    std::string before = tintwright({ "plist" }).standardOutput;
    auto outcome = background({ (workshop / "quarters.png").string(), "--dim", "0.5" });
    ASSERT_EQ(outcome.status, 0) << outcome.standardError;
    EXPECT_THAT(outcome.standardOutput, HasSubstr("(80 x 60), zoom 1, focus 0.5,0.5, dim 0.5, blur 0"));

    auto placed = themeBackground();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->picture().pixelWidth(), 1280);
    EXPECT_EQ(placed->picture().pixelHeight(), 2272);
    EXPECT_PRED3(near, pixelOf(*placed, 0.25, 0.25), (Rgb { 128, 0, 0 }), 8);
    EXPECT_PRED3(near, pixelOf(*placed, 0.75, 0.75), (Rgb { 128, 128, 128 }), 8);

    // The original as given and its placement beside the saved copy; the property list as before, in both
    // places, the colour element's colour kept for when the photo goes.
    EXPECT_EQ(testsupport::readBytes(savedCopyFolder() / "Background.png"), workshop.bytes("quarters.png"));
    auto placement = core::Value::parse(testsupport::readBytes(savedCopyFolder() / "Background.json"));
    EXPECT_EQ(placement["photo"], "Background.png");
    EXPECT_EQ(placement["dim"], 0.5);
    EXPECT_EQ(testsupport::readBytes(themeFolder() / "Info.plist"), before);
    EXPECT_EQ(testsupport::readBytes(savedCopyFolder() / "Info.plist"), before);
}

// The next start finds the kept photo and places it the same way: a save from the editor writes the very
// same image, and so does placing it anew without a photo given. A new placement changes only itself.
TEST_F(BackgroundCommandTest, ThePlacementSurvivesARestart)
{
    workshop.run("convert -size 600x900 gradient:'#FF8000'-'#0040C0' -quality 95 gradient.jpg");
    ASSERT_EQ(background({ (workshop / "gradient.jpg").string(), "--zoom", "2.5", "--focus", "0.3,0.8", "--blur", "3" }).status, 0);
    std::string placed = listBackground();

    auto save = tintwright({ "--headless", "--script", "-" }, "tap 160 543\nwait 1\n");
    ASSERT_EQ(save.status, 0) << save.standardError;
    EXPECT_EQ(listBackground(), placed) << "the editor's save placed the kept photo differently";

    auto anew = background({ "--dim", "0.4" });
    ASSERT_EQ(anew.status, 0) << anew.standardError;
    EXPECT_THAT(anew.standardOutput, HasSubstr("zoom 2.5, focus 0.3,0.8, dim 0.4, blur 3"));
    EXPECT_NE(listBackground(), placed);
}

// Going back to the colour: the theme's image is the colour element's colour again, and the kept photo goes.
TEST_F(BackgroundCommandTest, NoneGoesBackToTheColour)
{
    workshop.quarters();
    ASSERT_EQ(background({ (workshop / "quarters.png").string() }).status, 0);
    auto outcome = background({ "--none" });
    ASSERT_EQ(outcome.status, 0) << outcome.standardError;
    EXPECT_FALSE(fs::exists(savedCopyFolder() / "Background.json"));
    EXPECT_FALSE(fs::exists(savedCopyFolder() / "Background.png"));
    auto plain = themeBackground();
    ASSERT_TRUE(plain);
    // The catalogue's default conversation colour, the same all over.
    EXPECT_PRED3(near, pixelOf(*plain, 0.1, 0.1), pixelOf(*plain, 0.9, 0.9), 0);
    EXPECT_PRED3(near, pixelOf(*plain, 0.75, 0.75), pixelOf(*plain, 0.25, 0.25), 0);

    // A photo of another format replaces the kept one, never left beside it.
    workshop.run("convert quarters.png q.webp");
    ASSERT_EQ(background({ (workshop / "quarters.png").string() }).status, 0);
    ASSERT_EQ(background({ (workshop / "q.webp").string() }).status, 0);
    EXPECT_TRUE(fs::exists(savedCopyFolder() / "Background.webp"));
    EXPECT_FALSE(fs::exists(savedCopyFolder() / "Background.png"));
}

void putBigEndian(std::string& bytes, size_t at, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<char>(value >> (24 - 8 * k));
}

// Each bad photo gives one message and exit status 1, and the theme folder and the saved copy stay
// byte for byte as they were, the photo kept before included.
TEST_F(BackgroundCommandTest, BadPhotosLeaveTheThemeAsItWas)
{
    workshop.quarters();
    ASSERT_EQ(background({ (workshop / "quarters.png").string(), "--zoom", "2" }).status, 0);
    workshop.run("convert quarters.png ppm:- | cjpeg > q.jpg && convert quarters.png -quality 90 q.heic");
    workshop.write("notes.jpg", "not a photo at all\n");
    workshop.write("empty.png", "");
    std::string jpeg = workshop.bytes("q.jpg");
    workshop.write("cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    std::string heic = workshop.bytes("q.heic");
    workshop.write("cut.heic", heic.substr(0, heic.size() / 2));
    // A PNG header claiming 30000 x 30000 pixels, with its checksum made good.
    std::string bomb = workshop.bytes("quarters.png");
    putBigEndian(bomb, 16, 30000);
    putBigEndian(bomb, 20, 30000);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bomb.data() + 12), 17);
    putBigEndian(bomb, 29, static_cast<uint32_t>(crc));
    workshop.write("bomb.png", bomb);
    fs::create_directories(workshop / "folder.jpg");

    const auto theme = folderContents(themeFolder()), saved = folderContents(savedCopyFolder());
    struct Case {
        std::string file;
        std::string message;
    };
    for (const Case& c : { Case { "notes.jpg", "not a JPEG, PNG, WebP or HEIC image" }, Case { "empty.png", "the file is empty" },
             Case { "cut.jpg", "JPEG: the file is cut short" }, Case { "cut.heic", "HEIC: " },
             Case { "bomb.png", "PNG: the picture is 30000 x 30000 pixels, over the limit of 100 megapixels" },
             Case { "folder.jpg", "Is a directory" }, Case { "missing.jpg", "No such file or directory" } }) {
        auto outcome = background({ (workshop / c.file).string(), "--quiet" });
        EXPECT_EQ(outcome.status, 1) << c.file;
        EXPECT_THAT(outcome.standardError, HasSubstr("The background was not changed")) << c.file;
        EXPECT_THAT(outcome.standardError, HasSubstr(c.message)) << c.file;
        EXPECT_EQ(folderContents(themeFolder()), theme) << c.file;
        EXPECT_EQ(folderContents(savedCopyFolder()), saved) << c.file;
    }
    for (std::vector<std::string> misuse : { std::vector<std::string> { "--zoom", "5" }, { "--zoom", "nan" },
             { "--dim", "0.9" }, { "--blur", "-1" }, { "--focus", "0.5" }, { "--focus", "0.5,1.5" },
             { "--none", "--dim", "0.2" } }) {
        misuse.insert(misuse.begin(), (workshop / "quarters.png").string());
        if (misuse.back() == "0.2")
            misuse.erase(misuse.begin());
        EXPECT_EQ(background(misuse).status, 2) << misuse[1];
        EXPECT_EQ(folderContents(savedCopyFolder()), saved) << misuse[1];
    }
}

// A save with a photo is all or nothing: when the kept placement cannot be replaced, nothing of the
// theme or the saved copy changes.
TEST_F(BackgroundCommandTest, ASaveThatCannotKeepThePhotoChangesNothing)
{
    workshop.quarters();
    ASSERT_EQ(tintwright({ "--headless", "--script", "-" }, "tap 160 543\nwait 1\n").status, 0);
    // A folder, with something in it, where Background.json should go.
    testsupport::writeBytes(savedCopyFolder() / "Background.json" / "in-the-way", "x");
    const auto theme = folderContents(themeFolder()), saved = folderContents(savedCopyFolder());
    auto outcome = background({ (workshop / "quarters.png").string() });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.standardError, HasSubstr("The theme could not be written to"));
    EXPECT_EQ(folderContents(themeFolder()), theme);
    // As every command's save, it keeps the saved copy as a backup first; the rest is as it was.
    auto after = folderContents(savedCopyFolder());
    std::erase_if(after, [](const auto& entry) { return entry.first.starts_with("Info.plist.previous"); });
    EXPECT_EQ(after, saved);
}

// A shared theme's photo survives import and the saves after it, placed as it is; a theme whose image is
// one colour brings none and takes the kept photo away; a bare Info.plist leaves the kept photo alone.
TEST_F(BackgroundCommandTest, ImportKeepsASharedThemesPhoto)
{
    fs::path shared = workshop / "shared/Beach";
    fs::create_directories(shared);
    testsupport::writeBytes(shared / "Info.plist", tintwright({ "plist" }).standardOutput);
    workshop.run("convert -size 1280x2272 gradient:'#F0C080'-'#2060A0' ppm:- | cjpeg -quality 90 > shared/Beach/ListBackground@2x.jpg");
    auto imported = tintwright({ "import", "--replace", "Tintwright", shared.string() });
    ASSERT_EQ(imported.status, 0) << imported.standardError;
    EXPECT_THAT(imported.standardOutput, HasSubstr("Behind the conversation: the theme's photo (ListBackground@2x.jpg), placed as it is"));
    EXPECT_EQ(testsupport::readBytes(savedCopyFolder() / "Background.jpg"), testsupport::readBytes(shared / "ListBackground@2x.jpg"));

    // The next save writes the same picture again.
    ASSERT_EQ(tintwright({ "--headless", "--script", "-" }, "tap 160 543\nwait 1\n").status, 0);
    auto original = PhotoReader::read(testsupport::readBytes(shared / "ListBackground@2x.jpg"));
    auto saved = themeBackground();
    ASSERT_TRUE(testsupport::succeeded(original));
    ASSERT_TRUE(saved);
    for (double y : { 0.05, 0.5, 0.95 })
        EXPECT_PRED3(near, pixelOf(*saved, 0.5, y), pixelOf(**original, 0.5, y), 4) << y;

    // A bare Info.plist says nothing of the picture.
    auto bare = tintwright({ "import", "--replace", "Tintwright", (shared / "Info.plist").string() });
    ASSERT_EQ(bare.status, 0) << bare.standardError;
    EXPECT_THAT(bare.standardOutput, testing::Not(HasSubstr("Behind the conversation")));
    EXPECT_TRUE(fs::exists(savedCopyFolder() / "Background.json"));

    // A theme made from a colour has a flat image: no photo, the kept one goes.
    fs::path flat = workshop / "shared/Flat";
    fs::create_directories(flat);
    testsupport::writeBytes(flat / "Info.plist", tintwright({ "plist" }).standardOutput);
    workshop.run("convert -size 1280x2272 xc:'#336699' ppm:- | cjpeg -quality 80 > shared/Flat/ListBackground@2x.jpg");
    auto colour = tintwright({ "import", "--replace", "Tintwright", flat.string() });
    ASSERT_EQ(colour.status, 0) << colour.standardError;
    EXPECT_THAT(colour.standardOutput, HasSubstr("the theme's colour, as it has no photo (the photo kept before is removed)"));
    EXPECT_FALSE(fs::exists(savedCopyFolder() / "Background.json"));
    EXPECT_FALSE(fs::exists(savedCopyFolder() / "Background.jpg"));
}

// `check` measures the timestamps against the photo's pixels under them: a white timestamp over a bright
// patch fails, names the veil that passes, and passes once the photo is dimmed that much.
TEST_F(BackgroundCommandTest, CheckMeasuresTimestampsOverThePhoto)
{
    workshop.run("convert -size 1280x2272 xc:'#202830' -fill white -draw 'rectangle 400,250 880,360' cloud.png");
    ASSERT_EQ(background({ (workshop / "cloud.png").string() }).status, 0);
    auto saved = core::PropertyList::readDictionaryFile(savedCopyFolder() / "Info.plist");
    ASSERT_TRUE(testsupport::succeeded(saved));
    (*saved)["timestamp-text-color"] = "#FFFFFFFF";
    ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(savedCopyFolder() / "Info.plist", *saved)));

    auto failing = tintwright({ "check", "--suggest" });
    EXPECT_EQ(failing.status, 1);
    EXPECT_THAT(failing.standardOutput, HasSubstr("timestamp on photo: 1.00 at the worst 5 %, fail\n  suggest dim 0.55"));
    ASSERT_EQ(background({ "--dim", "0.55" }).status, 0);
    auto passing = tintwright({ "check" });
    EXPECT_THAT(passing.standardOutput, testing::ContainsRegex("timestamp on photo: [0-9.]+ at the worst 5 %, pass"));
}

// `preview --theme` and `check --theme` of a theme folder look at its own photo, as import takes it: its
// ListBackground@2x.jpg when that is not one flat colour. The saved theme's photo plays no part.
TEST_F(BackgroundCommandTest, PreviewAndCheckOfAThemeFolderUseItsOwnPhoto)
{
    workshop.quarters();
    ASSERT_EQ(background({ (workshop / "quarters.png").string() }).status, 0) << "a kept photo, which must not show";
    auto plist = core::PropertyList::fromBytes(tintwright({ "plist" }).standardOutput);
    ASSERT_TRUE(testsupport::succeeded(plist));
    (*plist)["timestamp-text-color"] = "#FFFFFFFF";
    for (const char* name : { "Cloud", "Flat" }) {
        fs::create_directories(workshop / name);
        ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(workshop / name / "Info.plist", *plist)));
    }
    workshop.run("convert -size 1280x2272 xc:'#202830' -fill white -draw 'rectangle 400,250 880,360' ppm:- | cjpeg -quality 92 > "
                 "'Cloud/ListBackground@2x.jpg'");
    workshop.run("convert -size 1280x2272 xc:'#336699' ppm:- | cjpeg -quality 80 > 'Flat/ListBackground@2x.jpg'");

    auto cloud = tintwright({ "check", "--theme", (workshop / "Cloud").string() });
    EXPECT_EQ(cloud.status, 1);
    EXPECT_THAT(cloud.standardOutput, HasSubstr("timestamp on photo: 1.00 at the worst 5 %, fail"));
    auto byPlist = tintwright({ "check", "--theme", (workshop / "Cloud/Info.plist").string() });
    EXPECT_THAT(byPlist.standardOutput, HasSubstr("timestamp on photo: 1.00 at the worst 5 %, fail"));
    auto flat = tintwright({ "check", "--theme", (workshop / "Flat").string() });
    EXPECT_THAT(flat.standardOutput, testing::Not(HasSubstr("on photo"))) << "one colour is no photo";

    for (const auto& [name, expected] : { std::pair { "Cloud", Rgb { 0x20, 0x28, 0x30 } }, std::pair { "Flat", Rgb {} } }) {
        SCOPED_TRACE(name);
        fs::path png = workshop / (std::string(name) + ".png");
        auto drawn = tintwright({ "preview", "--theme", (workshop / name).string(), "--page", "conversation", "-o", png.string() });
        ASSERT_EQ(drawn.status, 0) << drawn.standardError;
        auto picture = PhotoReader::read(testsupport::readBytes(png));
        ASSERT_TRUE(testsupport::succeeded(picture));
        // Clear of the balloons, on the dark part of the cloud photo; the flat one shows the theme's colour.
        Rgb shown = pixelOf(**picture, 0.125, 0.74);
        if (std::string_view(name) == "Cloud")
            EXPECT_PRED3(near, shown, expected, 6);
        else
            EXPECT_FALSE(near(shown, Rgb { 0x20, 0x28, 0x30 }, 6)) << shown;
    }
}

// The whole road from a photo: its colours, a theme seeded by the best of them, the photo behind the
// conversation veiled as little as the timestamps need, every text passing.
TEST_F(BackgroundCommandTest, GenerateFromAPhotoDoesTheWholeRoad)
{
    workshop.run("convert -size 1200x1600 gradient:'#F4A460'-'#1E3A5F' -fill '#2E8B57' -draw 'circle 600,900 600,1300'"
                 " -quality 92 sunset.jpg");
    auto generated = tintwright({ "generate", "--from-photo", (workshop / "sunset.jpg").string() });
    ASSERT_EQ(generated.status, 0) << generated.standardError;
    EXPECT_THAT(generated.standardOutput, testing::ContainsRegex("Colours of the photo:( #[0-9A-F]{8} \\([0-9]+ %\\)){6}\n"));
    auto seed = generated.standardOutput.substr(generated.standardOutput.find("Colours of the photo: ") + 22, 9);
    EXPECT_THAT(generated.standardOutput, testing::ContainsRegex("Behind the conversation: .*sunset.jpg, dim 0.[0-9]+\n"));
    EXPECT_TRUE(fs::exists(savedCopyFolder() / "Background.jpg"));
    auto saved = core::PropertyList::readDictionaryFile(savedCopyFolder() / "Info.plist");
    ASSERT_TRUE(testsupport::succeeded(saved));
    EXPECT_EQ((*saved)["green-balloon-colors_1"], seed) << "the seed is the sent balloon's colour";

    auto check = tintwright({ "check" });
    EXPECT_THAT(check.standardOutput, testing::ContainsRegex("timestamp on photo: [0-9.]+ at the worst 5 %, pass"));
    for (std::string_view failing : { " fail\n", ", fail\n" })
        EXPECT_THAT(check.standardOutput, testing::Not(HasSubstr(failing))) << check.standardOutput;
    EXPECT_EQ(check.status, 0);

    EXPECT_EQ(tintwright({ "generate", "--from-photo", (workshop / "missing.jpg").string() }).status, 1);
    EXPECT_EQ(tintwright({ "generate", "--from", "#336699", "--from-photo", (workshop / "sunset.jpg").string() }).status, 2);
    EXPECT_EQ(tintwright({ "generate" }).status, 2);
}

}
