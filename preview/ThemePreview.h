#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Geometry.h"
#include "preview/ConversationPage.h"
#include "preview/ListPage.h"
#include "preview/PreviewPart.h"
#include "preview/PreviewTheme.h"
#include "preview/TextPairs.h"

#include <memory>
#include <vector>

namespace ui {
class GraphicsContext;
}

namespace tintwright {

// The theme drawn as the messaging app shows it, from a theme property list (the dictionary a save
// writes): the conversation page and the conversation list, side by side when both are drawn. Keeps its
// text layouts between draws, so drawing again after a change of colour lays nothing out again.
class ThemePreview {
public:
    enum class Pages { Conversation, List, Both };
    static constexpr ui::Size pageSize = previewPageSize;

    // The picture's size in points: one page, or two side by side.
    static ui::Size pictureSize(Pages pages);

    explicit ThemePreview(const core::Value& propertyList = core::Value::object());

    void setPropertyList(const core::Value& propertyList);
    // The photo behind the conversation (ConversationPage::setBackgroundPhoto); null for the colour.
    void setBackgroundPhoto(std::shared_ptr<const ui::Image> photo);

    // Every text checked against what lies behind it, as the badges show them: over a photo behind the
    // conversation, the timestamps by the photo's pixels under them.
    const std::vector<TextPair>& pairs() const { return m_pairs; }
    // The veil the photo lies under (for the fix that dims it further).
    void setBackgroundDim(double dim);

    // Draws the pages into the context's user space (points; the list page starts at x = 320 when both
    // are drawn) and returns every part drawn, in drawing order.
    std::vector<PreviewPart> draw(ui::GraphicsContext& context, Pages pages);

private:
    void checkPairs();

    PreviewTheme m_theme;
    double m_dim { 0 };
    std::vector<TextPair> m_pairs;
    ConversationPage m_conversation;
    ListPage m_list;
};

}
