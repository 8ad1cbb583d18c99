/*
 * Checks measuring, wrapping, truncation, alignment and drawing of text through relations that
 * hold whatever font is installed. The helpers build on one another: a layout is given its
 * settings, then either asked for its size or drawn on a fresh transparent Cairo surface, whose
 * touched pixels are boxed or compared row by row with another surface. Sizes and drawing
 * positions are in points, while boxes and rows are in device pixels, so expectations on ink
 * multiply by the scale of the drawing.
 */
#include "platform/graphics/TextLayout.h"

#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace graphics_test;

namespace {

// No golden images of text (fonts differ between machines): the tests compare measurements with one
// another and look at where ink lands.

const std::string sentence = "The quick brown fox jumps over the lazy dog again and again";

// Returns the layout it was given, so a test can chain one more setter or size() onto the call.
// The defaults ask for a single line without a width to wrap at; the tests pass 0 lines for any
// number of them.
ui::TextLayout& configured(ui::TextLayout& layout, const std::string& text, double size = 17, double width = -1, int lines = 1)
{
    layout.setText(text);
    layout.setFont(ui::Font::systemFontOfSize(size));
    layout.setWidth(width);
    layout.setMaximumLines(lines);
    return layout;
}

// Uses a new layout for each measurement, so no setting carries over from one call to the next.
ui::Size measure(const std::string& text, double size = 17, double width = -1, int lines = 1)
{
    ui::TextLayout layout;
    return configured(layout, text, size, width, lines).size();
}

// Both ends are inclusive: a single touched pixel gives minX == maxX, and the ink is maxX - minX +
// 1 pixels wide.
struct InkBox {
    int minX, minY, maxX, maxY;
};

// The bounding box of every touched pixel, in pixels.
std::optional<InkBox> inkBounds(cairo_surface_t* surface)
{
    // Stays empty when no pixel is touched, which is how a test tells that nothing was drawn.
    std::optional<InkBox> box;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            // Any alpha above 0 counts, so faint antialiased edges widen the box too. This relies
            // on a surface that starts out transparent; on an opaque one the box would be the
            // whole image.
            if (pixelAt(surface, x, y).alpha == 0)
                continue;
            if (!box)
                box = InkBox { x, y, x, y };
            box->minX = std::min(box->minX, x);
            box->minY = std::min(box->minY, y);
            box->maxX = std::max(box->maxX, x);
            box->maxY = std::max(box->maxY, y);
        }
    }
    return box;
}

// A new surface of width x height points with the layout drawn on it at the point; the caller frees it.
cairo_surface_t* drawnOn(const ui::TextLayout& layout, ui::Point at, double width, double height, double scale,
    ui::Color colour = ui::Color(0, 0, 0, 1))
{
    // The surface is sized in device pixels: 200 points at scale 2 make 400 pixels. A fractional
    // product is cut down to a whole number.
    cairo_surface_t* surface = createSurface(int(width * scale), int(height * scale));
    cairo_t* cairo = cairo_create(surface);
    // With the scale on the context, the layout draws in points, and the position it is given is
    // scaled as well.
    cairo_scale(cairo, scale, scale);
    layout.draw(cairo, at, colour);
    // Only the drawing context ends here; the surface has a reference of its own and goes to the
    // caller.
    cairo_destroy(cairo);
    return surface;
}

// Frees the surface itself, so callers that need only the box have nothing to clean up.
std::optional<InkBox> drawnInk(const ui::TextLayout& layout, ui::Point at, double width, double height, double scale,
    ui::Color colour = ui::Color(0, 0, 0, 1))
{
    cairo_surface_t* surface = drawnOn(layout, at, width, height, scale, colour);
    std::optional<InkBox> box = inkBounds(surface);
    cairo_surface_destroy(surface);
    return box;
}

TEST(TextLayout, WidthGrowsWithTheTextAndTheFont)
{
    ui::Size save = measure("Save");
    ui::Size saveTheme = measure("Save Theme");
    ui::Size longer = measure("Save Theme and more");
    EXPECT_GT(save.width, 0);
    EXPECT_LT(save.width, saveTheme.width);
    EXPECT_LT(saveTheme.width, longer.width);
    // The height comes from the font and not from the length of the text, as long as both are one
    // line.
    EXPECT_EQ(save.height, longer.height);
    // One line of a 17-point font is 17 points tall or a little more.
    EXPECT_GE(save.height, 17);
    EXPECT_LT(save.height, 17 * 1.6);

    // The size is in points: twice the font, about twice the size.
    ui::Size doubled = measure("Save Theme", 34);
    // Ratios from 1.9 to 2.1 pass, which leaves room for rounding of glyph measurements at either
    // size.
    EXPECT_NEAR(doubled.width / saveTheme.width, 2, 0.1);
    EXPECT_NEAR(doubled.height / saveTheme.height, 2, 0.1);

    ui::TextLayout bold;
    // The helper sets the plain font first; the chained call replaces it at the same size, so only
    // the weight differs from the text compared with.
    configured(bold, "Save Theme").setFont(ui::Font::boldSystemFontOfSize(17));
    EXPECT_GT(bold.size().width, saveTheme.width);
}

// The phone lays its screens out for Helvetica: the system font has its advance widths, as Adobe's
// published font metrics give them (thousandths of the size; "Select Color": 5446 plain, 5835 bold).
TEST(TextLayout, TheSystemFontHasThePhonesProportions)
{
    struct Case {
        ui::Font font;
        double thousandths;
    } cases[] = {
        { ui::Font::systemFontOfSize(15), 5446 },
        { ui::Font::boldSystemFontOfSize(15), 5835 },
        { ui::Font::systemFontOfSize(30), 5446 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << testCase.font.pointSize << (testCase.font.bold ? " bold" : ""));
        ui::TextLayout layout;
        configured(layout, "Select Color").setFont(testCase.font);
        // The expected width is thousandths times size over 1000, within 1.5 percent. For the
        // plain font at 15 points that is 5446 * 15 / 1000 = 81.69, give or take about 1.2 points.
        EXPECT_NEAR(layout.size().width, testCase.thousandths * testCase.font.pointSize / 1000,
            0.015 * testCase.thousandths * testCase.font.pointSize / 1000);
    }
}

TEST(TextLayout, EmptyTextHasNoSizeAndDrawsNothing)
{
    ui::TextLayout layout;
    // A width and unlimited lines are set on purpose: neither may give an empty text a size.
    configured(layout, "", 17, 100, 0);
    EXPECT_EQ(layout.size(), ui::Size {});
    EXPECT_FALSE(layout.isTruncated());
    EXPECT_FALSE(drawnInk(layout, { 0, 0 }, 50, 30, 2).has_value());
}

TEST(TextLayout, WrapsUnderANarrowWidthWhenLinesAreAllowed)
{
    ui::Size oneLine = measure(sentence);
    ui::Size wrapped = measure(sentence, 17, 120, 0);
    EXPECT_LE(wrapped.width, 120);
    // Asks for three lines or more, with one point of slack for rounding of the line height.
    EXPECT_GT(wrapped.height, 3 * oneLine.height - 1);
    // A width that holds the whole text leaves it on one line.
    EXPECT_EQ(measure(sentence, 17, oneLine.width + 10, 0).height, oneLine.height);
}

// One limit on the number of lines, the way the tail is cut, and how many lines should then remain
// visible.
struct LimitCase {
    const char* description;
    int maximumLines;
    bool truncatesTail;
    int shownLines;
};

TEST(TextLayout, LimitedLinesAreEllipsizedOrCutOff)
{
    // One letter is enough, because a single line has the same height whatever its text.
    const double lineHeight = measure("x").height;
    const LimitCase cases[] = {
        { "one line, ellipsized", 1, true, 1 },
        { "one line, cut at a word", 1, false, 1 },
        { "two lines, ellipsized", 2, true, 2 },
        { "two lines, cut off", 2, false, 2 },
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.description);
        ui::TextLayout layout;
        configured(layout, sentence, 17, 100, c.maximumLines);
        layout.setTruncatesTail(c.truncatesTail);
        ui::Size size = layout.size();
        // Cutting without an ellipsis counts as truncated too, so this holds for each case.
        EXPECT_TRUE(layout.isTruncated());
        EXPECT_LE(size.width, 100);
        EXPECT_NEAR(size.height, c.shownLines * lineHeight, 1);
        // The ink stays within the lines shown, drawn at (10, 10) at scale 2.
        std::optional<InkBox> ink = drawnInk(layout, { 10, 10 }, 200, 200, 2);
        ASSERT_TRUE(ink.has_value());
        // The layout starts at y 10, so a height of 20 would put its lower edge at (10 + 20) * 2 =
        // 60 pixels. The bounds to the top and right are made the same way: 20 and 220 pixels.
        EXPECT_LE(ink->maxY, (10 + size.height) * 2);
        EXPECT_GE(ink->minY, 10 * 2);
        EXPECT_LE(ink->maxX, (10 + 100) * 2);
    }
    ui::TextLayout fits;
    configured(fits, "Saved", 17, 100, 1);
    EXPECT_FALSE(fits.isTruncated());
}

// Both surfaces' pixels, row by row, are the same in the rows from `fromRow` up to `toRow`.
bool sameRows(cairo_surface_t* a, cairo_surface_t* b, int fromRow, int toRow)
{
    // The first surface alone gives the width, and the rows are not checked against either height.
    // Both surfaces must therefore be at least that wide and have `toRow` rows, or pixels outside
    // the image are read. An empty range of rows counts as the same.
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
            if (pixelAt(a, x, y) != pixelAt(b, x, y))
                return false;
        }
    }
    return true;
}

// The height is given as a multiple of the line height measured on the running machine, so the
// cases do not depend on the font's real height.
struct HeightCase {
    const char* description;
    int maximumLines;
    double heightInLines;
    int shownLines;
};

TEST(TextLayout, AHeightShowsTheLinesThatFitAndEndsTheLastInAnEllipsis)
{
    const double lineHeight = measure("x").height;
    // Adding 0.5 before the cast rounds to the nearest count, so a quotient of 5.98 is six lines
    // and not five.
    const int allLines = static_cast<int>(measure(sentence, 17, 100, 0).height / lineHeight + 0.5);
    // The cases show three lines at most, so with five or more in the whole text each of them has
    // to truncate. A font that wrapped the sentence into fewer lines would make the expectations
    // below meaningless.
    ASSERT_GE(allLines, 5);
    const HeightCase cases[] = {
        { "any number of lines, two fit", 0, 2.5, 2 },
        { "any number of lines, exactly three fit", 0, 3, 3 },
        { "four allowed, three fit", 4, 3.9, 3 },
        { "two allowed, more fit", 2, 4, 2 },
        { "not even one fits: one is shown", 0, 0.5, 1 },
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.description);
        ui::TextLayout limited;
        // Only whole lines count towards the height: 2.5 lines leave room for two, and 3.9 for
        // three. The smaller of this and the line limit decides, except that one line is shown
        // even when none fits.
        configured(limited, sentence, 17, 100, c.maximumLines).setMaximumHeight(c.heightInLines * lineHeight);
        EXPECT_TRUE(limited.isTruncated());
        EXPECT_NEAR(limited.size().height, c.shownLines * lineHeight, 1);
        // Drawn exactly as a layout limited to that many lines, which ellipsizes its last one.
        ui::TextLayout ellipsized;
        configured(ellipsized, sentence, 17, 100, c.shownLines);
        cairo_surface_t* expected = drawnOn(ellipsized, { 0, 0 }, 120, 200, 2);
        cairo_surface_t* drawn = drawnOn(limited, { 0, 0 }, 120, 200, 2);
        // 200 points at scale 2 are 400 rows, so this compares the pictures from top to bottom.
        EXPECT_TRUE(sameRows(expected, drawn, 0, 400));
        // Cut at a word instead, the lines above the last are the same and the last one differs.
        ui::TextLayout cut;
        configured(cut, sentence, 17, 100, c.maximumLines).setMaximumHeight(c.heightInLines * lineHeight);
        cut.setTruncatesTail(false);
        EXPECT_TRUE(cut.isTruncated());
        EXPECT_NEAR(cut.size().height, c.shownLines * lineHeight, 1);
        cairo_surface_t* cutDrawn = drawnOn(cut, { 0, 0 }, 120, 200, 2);
        // The row where the last shown line begins. With three lines of 20 points it would be (3 -
        // 1) * 20 * 2 = 80. With one line shown it is 0, and the comparison of the lines above
        // covers no rows.
        int lastLineTop = static_cast<int>((c.shownLines - 1) * lineHeight * 2);
        EXPECT_TRUE(sameRows(cutDrawn, drawn, 0, lastLineTop));
        EXPECT_FALSE(sameRows(cutDrawn, drawn, lastLineTop, 400)) << "the last line ends in an ellipsis";
        std::optional<InkBox> ink = drawnInk(cut, { 0, 0 }, 120, 200, 2);
        ASSERT_TRUE(ink.has_value());
        // One pixel of slack absorbs the rounding of a line height that is not a whole number of
        // pixels.
        EXPECT_LE(ink->maxY, c.shownLines * lineHeight * 2 + 1) << "no line past the last shown";
        for (cairo_surface_t* surface : { expected, drawn, cutDrawn })
            cairo_surface_destroy(surface);
    }
}

TEST(TextLayout, TextThatFitsTheHeightIsLaidOutAsWithoutIt)
{
    const double lineHeight = measure("x").height;
    // A limit of one line may truncate this text by itself, so the two layouts are compared with
    // each other and not with a fixed answer.
    for (int lines : { 0, 1, 2 }) {
        SCOPED_TRACE(lines);
        ui::TextLayout plain;
        configured(plain, "Save Theme now", 17, 60, lines);
        ui::TextLayout limited;
        configured(limited, "Save Theme now", 17, 60, lines).setMaximumHeight(3 * lineHeight);
        EXPECT_EQ(limited.size(), plain.size());
        EXPECT_EQ(limited.isTruncated(), plain.isTruncated());
        cairo_surface_t* a = drawnOn(plain, { 0, 0 }, 80, 80, 2);
        cairo_surface_t* b = drawnOn(limited, { 0, 0 }, 80, 80, 2);
        // 80 points at scale 2 give the 160 rows of the whole surface.
        EXPECT_TRUE(sameRows(a, b, 0, 160));
        cairo_surface_destroy(a);
        cairo_surface_destroy(b);
    }
    // The height follows later changes of the text (a shorter text shows all its lines again)
    ui::TextLayout changing;
    // One layout goes through all the changes below without its height being set again, so the
    // limit has to survive new text and a new font.
    configured(changing, sentence, 17, 100, 0).setMaximumHeight(2 * lineHeight);
    EXPECT_TRUE(changing.isTruncated());
    changing.setText("Saved");
    EXPECT_FALSE(changing.isTruncated());
    changing.setText(sentence);
    // and of the font: smaller type fits more lines into the same height.
    changing.setFont(ui::Font::systemFontOfSize(8));
    // More than 2.5 lines of the small type means that at least three are shown, where the larger
    // type had room for two.
    EXPECT_GT(changing.size().height, 2.5 * measure("x", 8).height);
    EXPECT_LE(changing.size().height, 2 * lineHeight);
}

TEST(TextLayout, DrawsInTheColourWhereTheLayoutSays)
{
    ui::TextLayout layout;
    configured(layout, "Tintwright", 20);
    ui::Size size = layout.size();
    cairo_surface_t* surface = createSurface(400, 100);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, 2, 2);
    layout.draw(cairo, { 20, 10 }, ui::Color(1, 0, 0, 1));
    cairo_destroy(cairo);
    std::optional<InkBox> ink = inkBounds(surface);
    ASSERT_TRUE(ink.has_value());
    // Sideways the ink may pass the measured box by two pixels, one point at this scale, since a
    // glyph can reach beyond its advance width. Upwards and downwards no slack is given.
    EXPECT_GE(ink->minX, 20 * 2 - 2);
    EXPECT_LE(ink->maxX, (20 + size.width) * 2 + 2);
    EXPECT_GE(ink->minY, 10 * 2);
    EXPECT_LE(ink->maxY, (10 + size.height) * 2);
    // The ink is red, however antialiased.
    int fullyCovered = 0;
    for (int y = ink->minY; y <= ink->maxY; ++y) {
        for (int x = ink->minX; x <= ink->maxX; ++x) {
            Pixel p = pixelAt(surface, x, y);
            ASSERT_EQ(p.green, 0);
            ASSERT_EQ(p.blue, 0);
            // Pixels are premultiplied, so pure red has a red component equal to its alpha at any
            // coverage: a half covered pixel holds about 128 in both.
            ASSERT_EQ(p.red, p.alpha);
            fullyCovered += p.alpha == 255;
        }
    }
    // Without one fully covered pixel, a text drawn too faintly would still pass the checks on
    // colour.
    EXPECT_GT(fullyCovered, 0);
    cairo_surface_destroy(surface);
}

TEST(TextLayout, AlignmentPlacesTheLineWithinTheWidth)
{
    const double width = 200;
    auto inkFor = [&](ui::TextAlignment alignment) {
        ui::TextLayout layout;
        configured(layout, "Saved", 17, width, 1);
        layout.setAlignment(alignment);
        // value() throws when nothing was drawn, so a missing text fails the test here and not in
        // the comparisons.
        return drawnInk(layout, { 0, 0 }, width, 40, 1).value();
    };
    InkBox left = inkFor(ui::TextAlignment::Left);
    InkBox centre = inkFor(ui::TextAlignment::Center);
    InkBox right = inkFor(ui::TextAlignment::Right);
    EXPECT_LT(left.minX, 5);
    // The middle of the ink should be at 100, half the width; three pixels allow for uneven space
    // beside the first and last glyph.
    EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, width / 2, 3);
    EXPECT_GT(right.maxX, width - 5);
    // Alignment only shifts the line, so the ink keeps its extent from one side to the other.
    EXPECT_EQ(left.maxX - left.minX, right.maxX - right.minX);
}

// Each setter follows a call of size(), so a layout that held on to its earlier measurement would
// give the old answer and fail.
TEST(TextLayout, ChangingSettingsLaysOutAgain)
{
    ui::TextLayout layout;
    configured(layout, sentence, 17, 120, 0);
    ui::Size wrapped = layout.size();
    layout.setWidth(-1);
    EXPECT_LT(layout.size().height, wrapped.height);
    layout.setText("Save");
    EXPECT_LT(layout.size().width, wrapped.width);
    layout.setFont(ui::Font::systemFontOfSize(8.5));
    // The other text was measured at 17 points, twice this font size, so half its width is
    // expected.
    EXPECT_NEAR(layout.size().width, measure("Save").width / 2, 1);
    EXPECT_EQ(layout.font(), ui::Font::systemFontOfSize(8.5));
}

}
