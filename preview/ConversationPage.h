#pragma once

#include "platform/graphics/TextLayout.h"
#include "preview/BalloonShape.h"
#include "preview/PageCanvas.h"
#include "preview/PageChrome.h"
#include "preview/PreviewTheme.h"

#include <array>
#include <memory>

namespace ui {
class Image;
}

namespace tintwright {

// The conversation page: status and navigation bars, the conversation background, timestamps, a
// received balloon beside the contact's photo, a sent SMS balloon, a sent iMessage balloon, one holding a
// link, and the typing bar with its send button. Each message has a slot of its own, so a larger text
// grows its balloon and moves nothing else. Holds its text layouts between draws.
class ConversationPage {
public:
    ConversationPage();
    void draw(PageCanvas& canvas, const PreviewTheme& theme);

    // The photo behind the conversation, placed on the whole page (320 x 568 points at its own scale),
    // drawn instead of the background colour; null for the colour.
    void setBackgroundPhoto(std::shared_ptr<const ui::Image> photo) { m_photo = std::move(photo); }
    const std::shared_ptr<const ui::Image>& backgroundPhoto() const { return m_photo; }
    // Where the timestamps' texts lie on the page, in points (without their badges).
    std::array<ui::Rect, 2> timestampFrames() const;

private:
    void drawTimestamp(PageCanvas& canvas, ui::TextLayout& text, double y, const ui::Color& color);
    // A balloon with room for content at the top of its slot; its content is drawn over it.
    BalloonShape drawBalloon(PageCanvas& canvas, double slotTop, BalloonShape::Side side, ui::Size content,
        const BalloonColors& colors, const PreviewTheme& theme);
    void drawMessages(PageCanvas& canvas, const PreviewTheme& theme);
    void drawTypingBar(PageCanvas& canvas, const PreviewTheme& theme);

    void drawBackgroundPhoto(PageCanvas& canvas, ui::Rect background);

    PageChrome m_chrome;
    std::shared_ptr<const ui::Image> m_photo;
    std::array<ui::TextLayout, 2> m_timestamps;
    ui::TextLayout m_received;
    ui::TextLayout m_sentSms;
    ui::TextLayout m_sentIMessage;
    ui::TextLayout m_link;
    ui::TextLayout m_placeholder;
};

}
