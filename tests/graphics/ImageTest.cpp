/*
 * Checks how images are found by name, decoded from PNG, cached and made resizable. The fixture
 * points the global resource folder at a temporary one, tests write small PNGs of one colour into
 * it, and imageNamed is then asked for them; size, scale and pixel colour tell which file was
 * loaded and how. Resource folder and screen scale are process-wide state, so they are saved
 * before each fixture test and restored after it. The last tests build images directly from
 * surfaces, bytes or file paths and need no fixture.
 */
#include "platform/graphics/Image.h"

#include "platform/graphics/Bitmap.h"

#include "tests/graphics/SurfaceSampling.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace graphics_test;

namespace {

// Each test gets its own resource folder and puts the screen scale and resource folder back afterwards.
class ImageNamedTest : public ::testing::Test {
protected:
    // Both globals are read before anything changes them. The scale is saved here although only
    // the lookup tests set it.
    void SetUp() override
    {
        m_savedFolder = ui::Image::resourceFolder();
        m_savedScale = ui::Image::screenScale();
        ui::Image::setResourceFolder(m_folder.path());
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the resource folder stops pointing at
        // m_folder while that still exists.
        ui::Image::setResourceFolder(m_savedFolder);
        ui::Image::setScreenScale(m_savedScale);
    }

    // A PNG of one colour; an RGB24 surface makes a PNG without alpha.
    void writePng(const std::string& file, int width, int height, Pixel colour, cairo_format_t format = CAIRO_FORMAT_ARGB32)
    {
        cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
        cairo_t* cairo = cairo_create(surface);
        // Cairo takes colour that is not premultiplied here, so the given Pixel holds straight
        // alpha, unlike the pixels read back from a surface.
        cairo_set_source_rgba(cairo, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0);
        cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cairo);
        cairo_destroy(cairo);
        ASSERT_EQ(cairo_surface_write_to_png(surface, (m_folder.path() / file).c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(surface);
    }

    TemporaryFolder m_folder;

private:
    std::filesystem::path m_savedFolder;
    double m_savedScale { 2 };
};

const Pixel red { 255, 0, 0, 255 };
const Pixel blue { 0, 0, 255, 255 };

struct LookupCase {
    const char* description;
    bool hasSingle;
    bool hasDouble;
    double screenScale;
    const char* name;
    double expectedScale;
    Pixel expectedColour;
};

// GoogleTest finds this by argument lookup and prints the description instead of the raw bytes of
// the struct.
void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.description;
}

// ImageNamedTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ImageLookupTest : public ImageNamedTest, public ::testing::WithParamInterface<LookupCase> { };

TEST_P(ImageLookupTest, PicksTheFileForTheScreenScaleAndMeasuresInPoints)
{
    const LookupCase& c = GetParam();
    // The 1x file is 30 x 20 red pixels, the @2x file 60 x 40 blue: both 30 x 20 points.
    if (c.hasSingle)
        writePng("button.png", 30, 20, red);
    if (c.hasDouble)
        writePng("button@2x.png", 60, 40, blue);
    ui::Image::setScreenScale(c.screenScale);

    std::shared_ptr<ui::Image> image = ui::Image::imageNamed(c.name);
    ASSERT_NE(image, nullptr);
    // The scale is that of the file found, not of the screen: a 1x file used on a 2x screen keeps
    // scale 1, so its 30 x 20 pixels still measure 30 x 20 points.
    EXPECT_EQ(image->scale(), c.expectedScale);
    EXPECT_EQ(image->size(), (ui::Size { 30, 20 }));
    EXPECT_EQ(image->pixelWidth(), static_cast<int>(30 * c.expectedScale));
    EXPECT_EQ(image->pixelHeight(), static_cast<int>(20 * c.expectedScale));
    EXPECT_EQ(pixelAt(image->surface(), 3, 3), c.expectedColour);
    // The name carries neither the .png suffix nor @2x, whichever way the image was asked for.
    EXPECT_EQ(image->name(), "button");
}

INSTANTIATE_TEST_SUITE_P(Files, ImageLookupTest,
    ::testing::Values(
        LookupCase { "both files at scale 2 take @2x", true, true, 2, "button", 2, blue },
        LookupCase { "the .png suffix is optional", true, true, 2, "button.png", 2, blue },
        LookupCase { "both files at scale 1 take 1x", true, true, 1, "button", 1, red },
        LookupCase { "only 1x at scale 2 falls back to it", true, false, 2, "button.png", 1, red },
        LookupCase { "only @2x at scale 2", false, true, 2, "button", 2, blue }),
    [](const auto& info) { return testsupport::testName(info.param.description); });

TEST_F(ImageNamedTest, MissingOrUnreadableImagesAreNull)
{
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the lookup.
    std::ofstream(m_folder.path() / "broken.png") << "not a png";
    // A directory whose name matches exists as a path but cannot be read as an image.
    std::filesystem::create_directory(m_folder.path() / "folder.png");
    for (const char* name : { "absent", "absent.png", "broken", "folder", "", ".png" })
        EXPECT_EQ(ui::Image::imageNamed(name), nullptr) << name;
}

TEST_F(ImageNamedTest, LoadedImagesAreSharedUntilTheFolderChanges)
{
    writePng("tile.png", 4, 4, red);
    std::shared_ptr<ui::Image> first = ui::Image::imageNamed("tile");
    ASSERT_NE(first, nullptr);
    // Compares pointers: the name with and without the suffix must lead to the same cached object.
    EXPECT_EQ(ui::Image::imageNamed("tile.png"), first);

    TemporaryFolder other;
    // The same file name with 8 pixels instead of 4, so the width shows whether the old cached
    // image was returned, even while first still keeps it alive.
    cairo_surface_t* surface = createSurface(8, 8);
    cairo_surface_write_to_png(surface, (other.path() / "tile.png").c_str());
    cairo_surface_destroy(surface);
    ui::Image::setResourceFolder(other.path());
    std::shared_ptr<ui::Image> second = ui::Image::imageNamed("tile");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pixelWidth(), 8);
}

TEST_F(ImageNamedTest, AnImageThatAppearsLaterIsFound)
{
    // This failed lookup must not be remembered, or the one after the file is written would fail
    // too.
    EXPECT_EQ(ui::Image::imageNamed("late"), nullptr);
    writePng("late.png", 2, 2, red);
    EXPECT_NE(ui::Image::imageNamed("late"), nullptr);
}

TEST_F(ImageNamedTest, PngWithoutAlphaBecomesArgb32)
{
    // Cairo reads a PNG without alpha into an RGB24 surface, so the loader has to convert it to
    // reach the format expected below.
    writePng("opaque.png", 5, 5, blue, CAIRO_FORMAT_RGB24);
    std::shared_ptr<ui::Image> image = ui::Image::imageNamed("opaque");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(image->surface()), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(pixelAt(image->surface(), 2, 2), blue);
}

TEST_F(ImageNamedTest, TranslucentPixelsLoadPremultiplied)
{
    // White at alpha 128 is stored premultiplied as 255 * 128 / 255 = 128 in each colour channel;
    // the tolerance of 1 allows for rounding.
    writePng("glass.png", 3, 3, Pixel { 255, 255, 255, 128 });
    std::shared_ptr<ui::Image> image = ui::Image::imageNamed("glass");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(near(pixelAt(image->surface(), 1, 1), Pixel { 128, 128, 128, 128 }, 1));
}

TEST(Image, ResizableCopySharesPixelsAndLeavesTheOriginalPlain)
{
    // 40 pixels at scale 2 make the 20 points expected below.
    auto image = std::make_shared<ui::Image>(createSurface(40, 40), 2, "button");
    ui::EdgeInsets caps { 4, 5, 6, 7 };
    std::shared_ptr<ui::Image> resizable = image->resizableImageWithCapInsets(caps);
    EXPECT_EQ(resizable->surface(), image->surface());
    EXPECT_EQ(resizable->capInsets(), caps);
    EXPECT_TRUE(resizable->isResizable());
    EXPECT_EQ(resizable->size(), (ui::Size { 20, 20 }));
    EXPECT_EQ(resizable->scale(), 2);
    EXPECT_EQ(resizable->name(), "button");
    EXPECT_FALSE(image->isResizable());
    // Drops the last reference to the original, so the surface lives on only through the copy.
    image.reset();
    // The copy holds its own reference to the pixels.
    EXPECT_EQ(cairo_surface_status(resizable->surface()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(resizable->pixelWidth(), 40);
}

}

namespace {

TEST(Image, PngBytesAndFilesReadBackWhatWasWritten)
{
    ui::Bitmap bitmap(3, 2);
    // Pixels are 0xAARRGGBB, so this is opaque red. Those not set are expected to read back as
    // fully transparent.
    bitmap.row(0)[0] = 0xFFFF0000u;
    bitmap.row(1)[2] = 0x80000080u; // half-transparent blue, premultiplied
    std::ostringstream png;
    // writePng returns an error text, empty on success, for both the stream and the path overload.
    ASSERT_EQ(bitmap.writePng(png), "");
    TemporaryFolder folder;
    const auto file = folder.path() / "picture.png";
    ASSERT_EQ(bitmap.writePng(file), "");
    for (const auto& image : { ui::Image::fromPngBytes(png.str(), 2), ui::Image::fromPngFile(file, 2) }) {
        ASSERT_TRUE(image);
        // 3 x 2 pixels at scale 2 give 1.5 x 1 points: sizes may be fractional.
        EXPECT_EQ(image->size(), (ui::Size { 1.5, 1 }));
        EXPECT_EQ(pixelAt(*image, 0, 0), (Pixel { 255, 0, 0, 255 }));
        EXPECT_TRUE(near(pixelAt(*image, 2, 1), Pixel { 0, 0, 128, 128 }, 1)) << pixelAt(*image, 2, 1);
        EXPECT_EQ(pixelAt(*image, 1, 1), Pixel {});
    }
    // Cut short, not a PNG at all, or no file: nothing.
    EXPECT_FALSE(ui::Image::fromPngBytes(png.str().substr(0, png.str().size() / 2)));
    EXPECT_FALSE(ui::Image::fromPngBytes("GIF89a"));
    EXPECT_FALSE(ui::Image::fromPngFile(folder.path() / "missing.png"));
}

}
