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

typedef struct _cairo cairo_t;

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

    // Draws the pages into the context's user space (points; the list page starts at x = 320 when both
    // are drawn) and returns every part drawn, in drawing order.
    std::vector<PreviewPart> draw(cairo_t* cairo, Pages pages);

private:
    PreviewTheme m_theme;
    std::vector<TextPair> m_pairs;
    ConversationPage m_conversation;
    ListPage m_list;
};

}
