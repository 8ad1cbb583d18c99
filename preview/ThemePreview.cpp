/*
 * Keeps the text pairs of a theme checked and draws the pages with them. A new theme, photo or
 * veil leads to checkPairs(), which rebuilds the pairs from the theme and, over a photo, replaces
 * the timestamp's ratio with one measured in the photo. draw() then passes the pairs to the canvas
 * of each page and gathers the parts of both in one list.
 */
#include "preview/ThemePreview.h"

#include "palette/Contrast.h"
#include "preview/PageCanvas.h"
#include "preview/PhotoReadability.h"

#include <algorithm>

namespace tintwright {

ui::Size ThemePreview::pictureSize(Pages pages)
{
    return { pages == Pages::Both ? 2 * pageSize.width : pageSize.width, pageSize.height };
}

ThemePreview::ThemePreview(const core::Value& propertyList)
{
    setPropertyList(propertyList);
}

void ThemePreview::setPropertyList(const core::Value& propertyList)
{
    m_theme = PreviewTheme::fromPropertyList(propertyList);
    checkPairs();
}

void ThemePreview::setBackgroundPhoto(std::shared_ptr<const ui::Image> photo)
{
    m_conversation.setBackgroundPhoto(std::move(photo));
    checkPairs();
}

void ThemePreview::setBackgroundDim(double dim)
{
    if (dim == m_dim)
        return;
    m_dim = dim;
    checkPairs();
}

void ThemePreview::checkPairs()
{
    m_pairs = TextPairs::of(m_theme);
    const auto& photo = m_conversation.backgroundPhoto();
    if (!photo)
        return;
    for (auto& pair : m_pairs) {
        if (pair.part != "timestamp")
            continue;
        pair.onPhoto = true;
        auto worstOf = [&](const ui::Color& text) {
            // 21 is the highest contrast ratio there is, black against white, so a frame can only
            // lower it.
            double worst = 21;
            for (const ui::Rect& frame : m_conversation.timestampFrames())
                worst = std::min(worst, PhotoReadability::worstRatio(*photo, frame, text));
            return worst;
        };
        pair.ratio = worstOf(m_theme.timestamp);
        if (pair.passes())
            continue;
        // One veil has to serve all frames, so the search starts at the present one and keeps the
        // strongest needed: from 0.2, frames needing 0.3 and 0.45 give 0.45. Once a frame has no
        // veil that passes, the result stays none.
        std::optional<double> dim = m_dim;
        for (const ui::Rect& frame : m_conversation.timestampFrames()) {
            auto passing = dim ? PhotoReadability::dimThatPasses(*photo, frame, m_theme.timestamp, m_dim) : std::nullopt;
            dim = passing ? std::optional(std::max(*dim, *passing)) : std::nullopt;
        }
        pair.dimThatPasses = dim;
        // Each candidate is judged by its worst frame, since one colour serves all timestamps; on
        // a tie white is taken.
        double black = worstOf(ui::Color::blackColor()), white = worstOf(ui::Color::whiteColor());
        if (Contrast::passes(std::max(black, white)))
            pair.textThatPasses = black > white ? ui::Color::blackColor() : ui::Color::whiteColor();
    }
}

std::vector<PreviewPart> ThemePreview::draw(ui::GraphicsContext& context, Pages pages)
{
    std::vector<PreviewPart> parts;
    // What lies behind the pages is black, as behind the messaging app's window.
    auto size = pictureSize(pages);
    context.fill(ui::Path().addRect(ui::Rect(ui::Point {}, size)), ui::Color::blackColor());
    // The left edge of the next page: the list starts one page width in when the conversation is
    // drawn too, else at 0.
    double x = 0;
    if (pages != Pages::List) {
        PageCanvas canvas(context, PreviewPage::Conversation, { x, 0 }, m_pairs, parts);
        m_conversation.draw(canvas, m_theme);
        x += pageSize.width;
    }
    if (pages != Pages::Conversation) {
        PageCanvas canvas(context, PreviewPage::List, { x, 0 }, m_pairs, parts);
        m_list.draw(canvas, m_theme);
    }
    return parts;
}

}
