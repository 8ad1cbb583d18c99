// What the picker screen draws, taken with the headless script's screenshot: the patch in the current
// colour (or the white screen through it), the white background, and the three coloured buttons.

#include "tests/picker/PickerScreen.h"

#include "platform/hosts/ScriptRunner.h"

#include <cairo.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

using namespace pickertest;

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int red, green, blue;
};

// A PNG written by the script, read back for sampling.
class Screenshot {
public:
    explicit Screenshot(const fs::path& file)
        : m_surface(cairo_image_surface_create_from_png(file.c_str()))
    {
    }
    ~Screenshot() { cairo_surface_destroy(m_surface); }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool isValid() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }

    // The pixel under a window point, at scale 2 (the screen is opaque: no premultiplication to undo).
    Pixel at(ui::Point point) const
    {
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        int x = static_cast<int>(point.x * 2), y = static_cast<int>(point.y * 2);
        uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(m_surface) + x * 4);
        return { static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF) };
    }

private:
    cairo_surface_t* m_surface;
};

class PickerPictureTest : public PickerScreenTest {
protected:
    void SetUp() override
    {
        PickerScreenTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "tintwright-picker-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        PickerScreenTest::TearDown();
        fs::remove_all(folder);
    }

    fs::path screenshot(std::string_view name)
    {
        fs::path file = folder / name;
        std::ostringstream output;
        ui::ScriptRunner runner(*host, output);
        runner.runLine("screenshot " + file.string());
        return file;
    }

    fs::path folder;
};

void expectPixelNear(Pixel actual, Pixel expected, int tolerance = 2)
{
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
}

TEST_F(PickerPictureTest, DrawsThePatchTheBackgroundAndTheButtons)
{
    openPicker(ui::Color(0.2, 0.4, 0.8, 1));
    Screenshot shot(screenshot("picker.png"));
    ASSERT_TRUE(shot.isValid());
    EXPECT_EQ(shot.width(), 640);
    EXPECT_EQ(shot.height(), 1136);

    // The patch, left of the centred text.
    expectPixelNear(shot.at({ 20, 90 }), { 51, 102, 204 });
    // The white screen between the buttons and the patch.
    expectPixelNear(shot.at({ 160, 65 }), { 255, 255, 255 });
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
    Screenshot shot(screenshot("clear.png"));
    ASSERT_TRUE(shot.isValid());
    expectPixelNear(shot.at({ 20, 90 }), { 255, 255, 255 });
}

}
