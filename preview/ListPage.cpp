/*
 * Paints the conversation list from a fixed table of samples. The constructor turns the table into
 * text layouts once, so a draw only measures and places them. draw() fills the background, then
 * goes down the rows, then paints the chrome; within a row, a part is recorded after its own
 * drawing so that its badge lies on top.
 */
#include "preview/ListPage.h"

#include "preview/PreviewPart.h"

#include <algorithm>

namespace tintwright {

namespace {

constexpr double pageWidth = previewPageSize.width;
constexpr double pageHeight = previewPageSize.height;
constexpr double rowHeight = 72;
// The photo ends at 22 + 44 = 66, so the texts start 10 points after it. They keep this column
// when photos are hidden.
constexpr double textLeft = 76;
// With the gap and the badge, a preview's part ends at 76 + 216 + 4 + 12 = 308, the same edge as
// dateRight.
constexpr double previewWidth = 216;
constexpr double dateRight = pageWidth - 12;

struct Conversation {
    const char* name;
    const char* preview;
    const char* date;
    bool unread;
};

// Change this list and conversationCount together: with too few entries the code still compiles,
// but the remaining ones hold null texts.
constexpr std::array<Conversation, ListPage::conversationCount> conversations { {
    { "Alex Morgan", "Booked a table for two", "9:41", true },
    { "Sam Rivera", "The photos from Saturday are up, have a look when you get a chance", "Yesterday", true },
    { "Jordan Lee", "Call me when you land", "Tuesday", false },
    { "Taylor Brooks", "Thanks for the recommendation!", "12/14/26", false },
    { "Casey Kim", "See you at the game tonight", "12/12/26", false },
} };

// A text's frame with the room for its badge on the right.
ui::Rect textFrame(ui::Point at, ui::Size text, double width)
{
    // The width is passed apart from the measured size because a preview reserves its whole
    // column, whatever its text takes up.
    return ui::Rect(at.x, at.y, width + 4 + PageCanvas::badgeSize, std::max(text.height, PageCanvas::badgeSize));
}

}

ListPage::ListPage()
    : m_chrome("Messages", "Edit")
{
    for (size_t index = 0; index < m_rows.size(); ++index) {
        auto& row = m_rows[index];
        row.name.setText(conversations[index].name);
        row.name.setFont(ui::Font::boldSystemFontOfSize(16));
        row.preview.setText(conversations[index].preview);
        row.preview.setFont(ui::Font::systemFontOfSize(14));
        row.preview.setWidth(previewWidth);
        row.preview.setMaximumLines(2);
        row.date.setText(conversations[index].date);
        row.date.setFont(ui::Font::systemFontOfSize(13));
        row.unread = conversations[index].unread;
    }
}

void ListPage::draw(PageCanvas& canvas, const PreviewTheme& theme)
{
    ui::Rect background(0, PageChrome::top, pageWidth, pageHeight - PageChrome::top);
    canvas.fillRect(background, theme.listBackground);
    canvas.addPart("list-background", background);
    for (size_t index = 0; index < m_rows.size(); ++index)
        drawRow(canvas, m_rows[index], static_cast<int>(index), theme);
    m_chrome.draw(canvas, pageWidth);
}

void ListPage::drawRow(PageCanvas& canvas, const Row& row, int index, const PreviewTheme& theme)
{
    // Rows are stacked below the chrome: index 1 starts at 64 + 72 = 136.
    double top = PageChrome::top + index * rowHeight;
    canvas.fillRect(ui::Rect(textLeft, top + rowHeight - 0.5, pageWidth - textLeft, 0.5), PageCanvas::hairlineColor);
    canvas.addPart("conversation-row", ui::Rect(0, top, pageWidth, rowHeight));

    if (row.unread) {
        canvas.fillCircle({ 10, top + rowHeight / 2 }, 5, theme.unreadIndicator);
        canvas.addPart("unread-indicator", ui::Rect(5, top + rowHeight / 2 - 5, 10, 10));
    }
    if (theme.contactPhotos) {
        ui::Rect photo(22, top + 14, 44, 44);
        const auto& colors = PageCanvas::contactPhotoColors;
        // The colours repeat when there are more rows than colours: with three colours, index 3
        // takes the first again.
        canvas.drawContactPhoto(photo, colors[index % colors.size()]);
        canvas.addPart("contact-photo", photo);
    }

    auto name = row.name.size();
    ui::Point nameAt { textLeft, top + 10 };
    canvas.drawText(row.name, nameAt, theme.contactName);
    canvas.addPart("contact-name", textFrame(nameAt, name, name.width));

    auto date = row.date.size();
    // Works back from the right edge to leave room for the badge: a date 50 wide starts at 308 - 4
    // - 12 - 50 = 242.
    ui::Point dateAt { dateRight - 4 - PageCanvas::badgeSize - date.width, top + 12 };
    canvas.drawText(row.date, dateAt, theme.date);
    canvas.addPart("date", textFrame(dateAt, date, date.width));

    auto preview = row.preview.size();
    ui::Point previewAt { textLeft, top + 32 };
    canvas.drawText(row.preview, previewAt, theme.messagePreview);
    canvas.addPart("message-preview", textFrame(previewAt, preview, previewWidth));
}

}
