// A label whose paragraph is taller than its frame shows the lines that fit and nothing past its
// edges; one that fits, or holds one line, draws as it always did.

#include "tests/ui/ComponentFixture.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace ui_test {
namespace {

using testsupport::Snapshot;

const std::string paragraph = "Colours of the balloons you send, shown behind their text in every conversation "
                              "and in the list of conversations, where the newest message of each shows.";

struct Ink {
    int pixels { 0 };
    double minY { 1e9 };
    double maxY { -1e9 };
};

class LabelTest : public ComponentFixture {
protected:
    std::shared_ptr<ui::Label> showLabel(ui::Rect frame, double fontSize, ui::LineBreakMode mode, int lines = 0)
    {
        auto label = std::make_shared<ui::Label>(frame);
        label->setText(paragraph);
        label->setFont(ui::Font::systemFontOfSize(fontSize));
        label->setNumberOfLines(lines);
        label->setLineBreakMode(mode);
        return show(label);
    }

    // The drawn pixels that are not the white screen, over the whole width, by half points.
    Ink inkBetween(double fromY, double toY)
    {
        Snapshot drawn = snapshot();
        Ink ink;
        for (double y = fromY; y < toY; y += 0.5) {
            for (double x = 0; x < 320; x += 0.5) {
                if (near(drawn.at(x, y), 255, 255, 255, 0))
                    continue;
                ++ink.pixels;
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
        return ink;
    }
};

struct OverflowCase {
    const char* description;
    ui::Rect frame;
    double fontSize;
    ui::LineBreakMode mode;
};

TEST_F(LabelTest, ParagraphTallerThanItsFrameLeavesTheNeighboursUntouched)
{
    const OverflowCase cases[] = {
        { "a row's description: small type, one line of room", ui::Rect(5, 200, 315, 25), 12, ui::LineBreakMode::TailTruncation },
        { "three lines of room, tail truncated", ui::Rect(20, 200, 200, 64), 17, ui::LineBreakMode::TailTruncation },
        { "three lines of room, word wrapped", ui::Rect(20, 200, 200, 64), 17, ui::LineBreakMode::WordWrap },
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.description);
        auto label = showLabel(c.frame, c.fontSize, c.mode);
        // Half a point of antialiasing either side of the frame is the most the glyphs may reach.
        EXPECT_EQ(inkBetween(0, c.frame.minY() - 0.5).pixels, 0) << "above the frame";
        EXPECT_EQ(inkBetween(c.frame.maxY() + 0.5, 568).pixels, 0) << "below the frame";
        Ink inside = inkBetween(c.frame.minY(), c.frame.maxY());
        EXPECT_GT(inside.pixels, 50) << "the lines that fit are drawn";
        // The lines shown are centred in the frame as a whole.
        EXPECT_NEAR((inside.minY + inside.maxY) / 2, c.frame.midY(), c.fontSize * 0.3);
        label->removeFromSuperview();
        host->layout();
    }
}

TEST_F(LabelTest, TheLastLineShownEndsInAnEllipsisWhenTheTailTruncates)
{
    // Word wrapping stops at the last word that fits; truncating the tail puts "…" after it instead.
    auto wrapped = showLabel(ui::Rect(20, 200, 200, 64), 17, ui::LineBreakMode::WordWrap);
    Snapshot cut = snapshot();
    wrapped->removeFromSuperview();
    auto truncated = showLabel(ui::Rect(20, 200, 200, 64), 17, ui::LineBreakMode::TailTruncation);
    Snapshot ellipsized = snapshot();
    int differentAbove = 0, differentInLast = 0;
    for (double y = 200; y < 264; y += 0.5) {
        for (double x = 20; x < 220; x += 0.5) {
            if (cut.at(x, y) == ellipsized.at(x, y))
                continue;
            (y < 200 + 64 * 2.0 / 3 - 3 ? differentAbove : differentInLast) += 1;
        }
    }
    EXPECT_EQ(differentAbove, 0) << "the lines above the last are the same";
    EXPECT_GT(differentInLast, 0);

    // The same text with room for all of it shows no ellipsis: its last line matches the wrapped one.
    truncated->setFrame(ui::Rect(20, 200, 200, 300));
    wrapped->setFrame(ui::Rect(20, 200, 200, 300));
    host->layout();
    Snapshot whole = snapshot();
    truncated->removeFromSuperview();
    show(wrapped);
    Snapshot wholeWrapped = snapshot();
    for (double y = 200; y < 500; y += 0.5) {
        for (double x = 20; x < 220; x += 0.5)
            ASSERT_EQ(whole.at(x, y), wholeWrapped.at(x, y)) << x << ", " << y;
    }
}

TEST_F(LabelTest, SingleLineLabelKeepsItsOneLineWhateverItsHeight)
{
    // A one-line label lower than its font still shows its line, centred on the frame, as before.
    auto label = showLabel(ui::Rect(20, 200, 200, 8), 17, ui::LineBreakMode::TailTruncation, 1);
    Ink ink = inkBetween(180, 230);
    EXPECT_GT(ink.pixels, 50);
    EXPECT_LT(ink.minY, 200) << "its glyphs reach past the low frame";
    // The frame ends at 208: ink in the half point from there on lies below it.
    EXPECT_GE(ink.maxY, 208);
}

}
}
