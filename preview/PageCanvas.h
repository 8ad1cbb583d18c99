#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "preview/PreviewPart.h"
#include "preview/TextPairs.h"

#include <array>
#include <string_view>
#include <vector>

namespace ui {
class TextLayout;
}

namespace tintwright {

// What a preview page draws on: a context whose user space is the page's own points, and the list
// of parts drawn so far, each with its frame in the picture's points. A part that carries a text whose
// contrast fails gets a warning badge in its top right corner.
class PageCanvas {
public:
    // Draws at `origin` of the picture; the context, the pairs and the parts belong to the caller and
    // outlive the canvas.
    PageCanvas(ui::GraphicsContext& context, PreviewPage page, ui::Point origin, const std::vector<TextPair>& pairs,
        std::vector<PreviewPart>& parts);
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    // The page's own drawing context; the origin moves back when the canvas goes.
    ui::GraphicsContext& context() const { return m_context; }

    void fillRect(ui::Rect rect, const ui::Color& color);
    void fillCircle(ui::Point center, double radius, const ui::Color& color);
    void drawText(const ui::TextLayout& text, ui::Point topLeft, const ui::Color& color);
    // A contact's photo: a round silhouette on the colour.
    void drawContactPhoto(ui::Rect rect, const ui::Color& color);

    // Records one drawing of the part (frame in page points), with its contrast, and draws its badge when
    // the contrast fails. Call it once the part's own drawing is done, so the badge lies on top.
    void addPart(std::string_view name, ui::Rect frame);

    // Room a badge takes beside a text.
    static constexpr double badgeSize = 12;
    // Where the badge of a part drawn at this frame lies: its top right corner.
    static ui::Rect badgeFrame(ui::Rect partFrame);
    // The thin grey lines that set the bars and the list's rows apart.
    static inline const ui::Color hairlineColor { 0.78, 0.78, 0.8, 1 };
    // One for each contact, in the list's order; the conversation is with the first.
    static inline const std::array<ui::Color, 3> contactPhotoColors {
        ui::Color(0.55, 0.62, 0.74, 1), ui::Color(0.72, 0.6, 0.55, 1), ui::Color(0.56, 0.7, 0.6, 1)
    };

private:
    void drawBadge(ui::Rect frame);

    ui::GraphicsContext& m_context;
    ui::GraphicsContext::StateScope m_pageOrigin;
    PreviewPage m_page;
    ui::Point m_origin;
    const std::vector<TextPair>& m_pairs;
    std::vector<PreviewPart>& m_parts;
};

}
