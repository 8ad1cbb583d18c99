/*
 * Measures how alike two parts look where a theme must keep them apart. of() sets up the
 * comparisons from the colours of a PreviewTheme and fills in the closest match of each, which
 * passes() later reads.
 */
#include "preview/ThemeDistinctions.h"

#include "palette/Contrast.h"

namespace tintwright {

std::vector<ui::Color> ThemeDistinction::second() const
{
    std::vector<ui::Color> shown;
    // The stored layers keep their alpha because a fix changes those; only this flattened copy is
    // compared.
    for (const auto& layer : secondLayers)
        shown.push_back(Contrast::compositeOver(layer, secondBackdrop));
    return shown;
}

std::vector<ThemeDistinction> ThemeDistinctions::of(const PreviewTheme& theme)
{
    const ui::Color& background = theme.conversationBackground;
    const ui::Color black = ui::Color::blackColor();
    std::vector<ThemeDistinction> distinctions {
        { "sent-sms-balloon", "sent-imessage-balloon", { "green-balloon-colors_1", "green-balloon-colors_2" },
            { "blue-balloon-colors_1", "blue-balloon-colors_2" },
            { Contrast::compositeOver(theme.sentSms.top, background), Contrast::compositeOver(theme.sentSms.bottom, background) },
            { theme.sentIMessage.top, theme.sentIMessage.bottom }, background, {} },
        { "list-background", "unread-indicator", { "conversation-list-background-color" }, { "unread-indicator-image" },
            { Contrast::compositeOver(theme.listBackground, black) }, { theme.unreadIndicator }, black, {} },
    };
    // Filled in once the rows exist, since second() needs both the layers and the backdrop of its
    // row.
    for (auto& distinction : distinctions)
        distinction.closest = Distinction::closest(distinction.first, distinction.second());
    return distinctions;
}

}
