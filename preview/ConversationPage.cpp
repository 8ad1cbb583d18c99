/*
 * Paints the conversation page at fixed positions in page points and names its parts to the
 * canvas. draw() works from back to front: background, first timestamp, messages, second
 * timestamp, typing bar, and the chrome last. The constructor sets the texts once, with the fonts
 * of the timestamps and the placeholder; the message fonts follow the theme and are set again at
 * each draw, before a balloon is measured. Balloons are sized from their text, and their shape
 * then tells where the text goes.
 */
#include "preview/ConversationPage.h"

#include "platform/graphics/Image.h"
#include "preview/PreviewPart.h"

#include <algorithm>
#include <numbers>

namespace tintwright {

namespace {

constexpr double pageWidth = previewPageSize.width;
constexpr double pageHeight = previewPageSize.height;
constexpr double typingBarHeight = 44;
// Each timestamp stands 20 points above a pair of message slots: the slots after 72 start at 92
// and 172, and the second ends at 172 + 76 = 248, which leaves 8 points before 256.
constexpr double timestampTops[2] = { 72, 256 };
constexpr double slotHeight = 76;
constexpr double textWidth = 200;
constexpr double paddingX = 12;
constexpr double paddingY = 7;
constexpr double photoSize = 28;
// Where received balloons start (room for the photo, kept when photos are hidden) and sent ones end.
constexpr double receivedLeft = 42;
constexpr double sentRight = pageWidth - 10;

const ui::Color placeholderColor(0.6, 0.6, 0.63, 1);

// Two lines of at most 200 points bound the balloon's size. The font is left out because
// drawMessages sets it from the theme.
void setMessage(ui::TextLayout& layout, const char* text)
{
    layout.setText(text);
    layout.setWidth(textWidth);
    layout.setMaximumLines(2);
}

}

ConversationPage::ConversationPage()
    : m_chrome("Alex Morgan", "\u2039 Back")
{
    m_timestamps[0].setText("Today 9:38");
    m_timestamps[1].setText("Today 9:40");
    for (auto& timestamp : m_timestamps)
        timestamp.setFont(ui::Font::systemFontOfSize(11));
    setMessage(m_received, "Still on for lunch today?");
    setMessage(m_sentSms, "Yes! 12:30 at the usual place");
    setMessage(m_sentIMessage, "Booked a table for two");
    setMessage(m_link, "example.com/menu");
    m_placeholder.setText("Text Message");
    m_placeholder.setFont(ui::Font::systemFontOfSize(15));
}

void ConversationPage::draw(PageCanvas& canvas, const PreviewTheme& theme)
{
    // Fills what the bars leave free: on a page 568 points high, from 64 down to 524, so 460
    // points.
    ui::Rect background(0, PageChrome::top, pageWidth, pageHeight - PageChrome::top - typingBarHeight);
    if (m_photo)
        drawBackgroundPhoto(canvas, background);
    else
        canvas.fillRect(background, theme.conversationBackground);
    canvas.addPart("conversation-background", background);
    drawTimestamp(canvas, m_timestamps[0], timestampTops[0], theme.timestamp);
    drawMessages(canvas, theme);
    drawTimestamp(canvas, m_timestamps[1], timestampTops[1], theme.timestamp);
    drawTypingBar(canvas, theme);
    m_chrome.draw(canvas, pageWidth);
}

// Repeats the centring that drawTimestamp does, so a change to the placement there must be made
// here too. The sizes are those of the texts alone, without the gap and the badge.
std::array<ui::Rect, 2> ConversationPage::timestampFrames() const
{
    std::array<ui::Rect, 2> frames;
    for (size_t k = 0; k < frames.size(); ++k) {
        auto size = m_timestamps[k].size();
        frames[k] = ui::Rect((pageWidth - size.width) / 2, timestampTops[k], size.width, size.height);
    }
    return frames;
}

// Dereferences m_photo, so call it only when a photo is set, as draw() does.
void ConversationPage::drawBackgroundPhoto(PageCanvas& canvas, ui::Rect background)
{
    // The phone lays the wallpaper under the whole screen; the bars cover its top and bottom.
    ui::GraphicsContext::ClipScope clip(canvas.context(), background);
    canvas.context().paintImage(*m_photo, ui::Rect(0, 0, pageWidth, pageHeight));
}

void ConversationPage::drawTimestamp(PageCanvas& canvas, ui::TextLayout& text, double y, const ui::Color& color)
{
    auto size = text.size();
    double x = (pageWidth - size.width) / 2;
    canvas.drawText(text, { x, y }, color);
    // The part reaches past the text by a gap of 4 and the badge, so a warning stands beside the
    // words. A text 60 wide starts at 130, its part ends at 206, and the badge takes 194 to 206.
    // The height is at least the badge's.
    canvas.addPart("timestamp", ui::Rect(x, y, size.width + 4 + PageCanvas::badgeSize, std::max(size.height, PageCanvas::badgeSize)));
}

// Draws the balloon only and records no part: the caller must first draw the text over it and then
// add the part, or the text would cover the badge.
BalloonShape ConversationPage::drawBalloon(PageCanvas& canvas, double slotTop, BalloonShape::Side side,
    ui::Size content, const BalloonColors& colors, const PreviewTheme& theme)
{
    double width = content.width + 2 * paddingX;
    // A sent balloon keeps its right edge and grows to the left: content 100 wide makes a width of
    // 124 and a left edge of 310 - 124 = 186.
    double left = side == BalloonShape::Side::Left ? receivedLeft : sentRight - width;
    BalloonShape shape(ui::Rect(left, slotTop + 1, width, content.height + 2 * paddingY), side, theme.balloonStyle,
        theme.balloonTails);
    shape.draw(canvas.context(), colors, theme.shadow);
    return shape;
}

void ConversationPage::drawMessages(PageCanvas& canvas, const PreviewTheme& theme)
{
    // The fonts must be set before the first size() below, since the balloons are built from the
    // measured texts.
    auto font = ui::Font::systemFontOfSize(theme.fontSize);
    for (auto* layout : { &m_received, &m_sentSms, &m_sentIMessage, &m_link })
        layout->setFont(font);
    // The text starts at the body's corner plus the same padding that drawBalloon added around the
    // content, so the two stay in step.
    auto textIn = [](const BalloonShape& shape) {
        return ui::Point { shape.body().minX() + paddingX, shape.body().minY() + paddingY };
    };
    using Side = BalloonShape::Side;

    double slot = 92;
    auto balloon = drawBalloon(canvas, slot, Side::Left, m_received.size(), theme.received, theme);
    canvas.drawText(m_received, textIn(balloon), theme.received.text);
    canvas.addPart("received-balloon", balloon.frame());
    if (theme.contactPhotos) {
        ui::Rect photo(6, slot + 1, photoSize, photoSize);
        canvas.drawContactPhoto(photo, PageCanvas::contactPhotoColors[0]);
        canvas.addPart("contact-photo", photo);
    }

    slot += slotHeight + 4;
    balloon = drawBalloon(canvas, slot, Side::Right, m_sentSms.size(), theme.sentSms, theme);
    canvas.drawText(m_sentSms, textIn(balloon), theme.sentSms.text);
    canvas.addPart("sent-sms-balloon", balloon.frame());

    // Starts the second pair of slots, 20 points below the second timestamp's top at 256; the
    // link's slot follows at 356.
    slot = 276;
    balloon = drawBalloon(canvas, slot, Side::Right, m_sentIMessage.size(), theme.sentIMessage, theme);
    canvas.drawText(m_sentIMessage, textIn(balloon), theme.sentIMessage.text);
    canvas.addPart("sent-imessage-balloon", balloon.frame());

    // The link's own badge needs room beside it inside the balloon.
    slot += slotHeight + 4;
    auto link = m_link.size();
    // The balloon is made 16 points wider than the link, 4 for the gap and 12 for the badge, while
    // the underline below keeps the link's own width.
    ui::Size content { link.width + 4 + PageCanvas::badgeSize, link.height };
    balloon = drawBalloon(canvas, slot, Side::Right, content, theme.sentIMessage, theme);
    auto at = textIn(balloon);
    canvas.drawText(m_link, at, theme.link);
    canvas.fillRect(ui::Rect(at.x, at.y + link.height - 1.5, link.width, 1), theme.link);
    canvas.addPart("sent-imessage-balloon", balloon.frame());
    // Uses the widened content, so the badge in the part's right corner falls into the room kept
    // for it and not on the link's last letters.
    canvas.addPart("link", ui::Rect(at.x, at.y, content.width, std::max(link.height, PageCanvas::badgeSize)));
}

void ConversationPage::drawTypingBar(PageCanvas& canvas, const PreviewTheme& theme)
{
    ui::Rect bar(0, pageHeight - typingBarHeight, pageWidth, typingBarHeight);
    canvas.fillRect(bar, theme.typingBar);
    const ui::Color& hairline = PageCanvas::hairlineColor;
    canvas.fillRect(ui::Rect(0, bar.minY(), pageWidth, 0.5), hairline);

    ui::GraphicsContext& context = canvas.context();
    // The field ends at 8 + 262 = 270, and the button follows from 280 to 310, which leaves 10
    // points to the page's edge. Both are 30 high, centred in the bar's 44.
    ui::Rect field(8, bar.minY() + 7, 262, 30);
    double radius = field.height() / 2;
    ui::Path capsule;
    // With y growing downwards, the left arc runs from the field's bottom round its left end to
    // the top, and the right arc from the top round to the bottom, so both turn the same way and
    // close() leads back along the bottom edge.
    capsule.newPiece()
        .arc({ field.minX() + radius, field.midY() }, radius, 0.5 * std::numbers::pi, 1.5 * std::numbers::pi)
        .arc({ field.maxX() - radius, field.midY() }, radius, -0.5 * std::numbers::pi, 0.5 * std::numbers::pi)
        .close();
    context.fill(capsule, ui::Color(1, 1, 1, 1));
    context.stroke(capsule, ui::Color(hairline.red(), hairline.green(), hairline.blue(), 1), { 1 });
    canvas.drawText(m_placeholder, { field.minX() + 12, field.midY() - m_placeholder.size().height / 2 }, placeholderColor);

    ui::Rect button(field.maxX() + 10, field.minY(), 30, 30);
    canvas.fillCircle({ button.midX(), button.midY() }, 15, theme.sendButton);
    // A white arrow pointing up.
    ui::Path arrow;
    arrow.moveTo({ button.midX(), button.maxY() - 8 }).lineTo({ button.midX(), button.minY() + 8 });
    arrow.moveTo({ button.midX() - 6, button.minY() + 14 }).lineTo({ button.midX(), button.minY() + 8 }).lineTo({ button.midX() + 6, button.minY() + 14 });
    context.stroke(arrow, ui::Color(1, 1, 1, 1), { 2.5, ui::LineJoin::Miter, ui::LineCap::Round });
    // Added after the button and its arrow are drawn, so that a badge would lie on top of them.
    canvas.addPart("send-button", button);
    canvas.addPart("typing-bar", bar);
}

}
