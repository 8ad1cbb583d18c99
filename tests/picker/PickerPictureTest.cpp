// What the picker screen draws, taken with the headless script's screenshot: the patch in the current
// colour (or the white screen through it), the white background, and the three coloured buttons.

#include "tests/picker/PickerScreen.h"

#include "platform/hosts/ScriptRunner.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <sstream>

using namespace picker_test;

namespace {

namespace fs = std::filesystem;

using testsupport::near;
using testsupport::Pixel;
using testsupport::Snapshot;

class PickerPictureTest : public PickerScreenTest {
protected:
    // The picture the script's screenshot command writes, read back (at scale 2).
    Snapshot screenshot(std::string_view name)
    {
        fs::path file = folder / name;
        std::ostringstream output;
        ui::ScriptRunner runner(*host, output);
        runner.runLine("screenshot " + file.string());
        return Snapshot(file, 2);
    }

    testsupport::TemporaryFolder folder;
};

TEST_F(PickerPictureTest, DrawsThePatchTheBackgroundAndTheButtons)
{
    openPicker(ui::Color(0.2, 0.4, 0.8, 1));
    auto shot = screenshot("picker.png");
    ASSERT_TRUE(shot.isValid());
    EXPECT_EQ(shot.width(), 640);
    EXPECT_EQ(shot.height(), 1136);

    // The patch, left of the centred text.
    EXPECT_TRUE(near(shot.at({ 20, 90 }), 51, 102, 204, 2)) << shot.at({ 20, 90 });
    // The white screen between the buttons and the patch.
    EXPECT_TRUE(near(shot.at({ 160, 65 }), 255, 255, 255, 2)) << shot.at({ 160, 65 });
    // The buttons' pictures, below their titles: grey, orange, green.
    Pixel cancel = shot.at({ 50, 55 });
    EXPECT_LT(cancel.red, 250);
    EXPECT_NEAR(cancel.red, cancel.blue, 12);
    Pixel remove = shot.at({ 160, 55 });
    EXPECT_GT(remove.red, remove.blue + 100);
    Pixel select = shot.at({ 270, 55 });
    EXPECT_GT(select.green, select.red + 60);
}

TEST_F(PickerPictureTest, ClearLetsTheWhiteScreenThroughThePatch)
{
    openPicker(ui::Color(0.2, 0.4, 0.8, 1));
    tap("Clear");
    auto shot = screenshot("clear.png");
    ASSERT_TRUE(shot.isValid());
    EXPECT_TRUE(near(shot.at({ 20, 90 }), 255, 255, 255, 2)) << shot.at({ 20, 90 });
}

}
