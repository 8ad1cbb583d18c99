#pragma once

#include "platform/graphics/TextLayout.h"
#include "preview/PageCanvas.h"
#include "preview/PageChrome.h"
#include "preview/PreviewTheme.h"

#include <array>

namespace tintwright {

// The conversation list page: status and navigation bars, the list background, and a few conversations,
// each with its contact's photo (when shown), name, last message, date, and the unread indicator on
// the unread ones. Holds its text layouts between draws.
class ListPage {
public:
    static constexpr int conversationCount = 5;

    ListPage();
    void draw(PageCanvas& canvas, const PreviewTheme& theme);

private:
    struct Row {
        ui::TextLayout name;
        ui::TextLayout preview;
        ui::TextLayout date;
        bool unread { false };
    };
    void drawRow(PageCanvas& canvas, const Row& row, int index, const PreviewTheme& theme);

    PageChrome m_chrome;
    std::array<Row, conversationCount> m_rows;
};

}
