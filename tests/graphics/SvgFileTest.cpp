/*
 * Writes SVG files into a temporary folder and checks the outcome. One test reads the file back as
 * text and searches it for vector markup; the other writes below a folder that does not exist and
 * checks the failure it gets.
 */
#include "platform/graphics/SvgFile.h"

#include "platform/graphics/GraphicsContext.h"

#include "tests/graphics/SurfaceSampling.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(SvgFile, WritesWhatWasDrawnAsVectorsOfTheSize)
{
    graphics_test::TemporaryFolder folder;
    const auto file = folder.path() / "icon.svg";
    auto written = ui::SvgFile::write(file, { 40, 30 }, [](ui::GraphicsContext& context) {
        context.fill(ui::Path().addCircle({ 20, 15 }, 10), ui::Color(1, 0, 0, 1));
    });
    ASSERT_TRUE(written.ok()) << written.failure().message();
    const std::string svg = testsupport::readBytes(file);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The size passed to write becomes the view box unscaled: 40 by 30 gives "0 0 40 30".
    EXPECT_NE(svg.find("viewBox=\"0 0 40 30\""), std::string::npos) << svg;
    // The circle as a path filled red, not as pixels.
    EXPECT_NE(svg.find("<path"), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill:rgb(100%,0%,0%)"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("<image"), std::string::npos) << svg;
}

TEST(SvgFile, AFileThatCannotBeWrittenIsAFailureOnItsPath)
{
    graphics_test::TemporaryFolder folder;
    // The folder "missing" is never created, so the write fails although there is nothing to draw.
    const auto file = folder.path() / "missing" / "icon.svg";
    auto written = ui::SvgFile::write(file, { 4, 4 }, [](ui::GraphicsContext&) { });
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure().path(), file);
    EXPECT_FALSE(written.failure().message().empty());
}

}
