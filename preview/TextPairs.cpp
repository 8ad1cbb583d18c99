/*
 * Lists which text colour of a theme is read against which background colours, and measures the
 * contrast of each pair. of() builds the rows from a PreviewTheme, with pair() computing the ratio
 * as a row is made; lowestRatio() folds the rows of one part into a single figure.
 */
#include "preview/TextPairs.h"

#include "palette/Contrast.h"

#include <algorithm>

namespace tintwright {

namespace {

TextPair pair(std::string_view part, std::string_view textKey, std::vector<std::string_view> backgroundKeys,
    TextOnLayers colors)
{
    // Taken before `colors` is moved into the result below, while its layers are still there to
    // measure.
    double ratio = colors.lowestRatio();
    return { part, textKey, std::move(backgroundKeys), std::move(colors), ratio };
}

// The text over both ends of the balloon, as they show over the conversation background.
TextOnLayers onBalloon(const ui::Color& text, const BalloonColors& balloon, const ui::Color& background)
{
    // Both ends go in as separate layers, so the ratio is that of the worse end: white text on a
    // gradient from dark to light is judged at the light one.
    return { text, { balloon.top, balloon.bottom }, background };
}

}

bool TextPair::passes() const
{
    return Contrast::passes(ratio);
}

std::vector<TextPair> TextPairs::of(const PreviewTheme& theme)
{
    const ui::Color& background = theme.conversationBackground;
    const ui::Color black = ui::Color::blackColor();
    // ThemeFixes groups rows by equal text keys and by equal lists of background keys, so rows
    // over the same background must name its keys in the same order. The order also matches that
    // of the layers, top before bottom.
    return {
        pair("received-balloon", "gray-balloon-text-color", { "gray-balloon-colors_1", "gray-balloon-colors_2" },
            onBalloon(theme.received.text, theme.received, background)),
        pair("sent-sms-balloon", "green-balloon-text-color", { "green-balloon-colors_1", "green-balloon-colors_2" },
            onBalloon(theme.sentSms.text, theme.sentSms, background)),
        pair("sent-imessage-balloon", "blue-balloon-text-color", { "blue-balloon-colors_1", "blue-balloon-colors_2" },
            onBalloon(theme.sentIMessage.text, theme.sentIMessage, background)),
        pair("link", "balloon-link-color", { "green-balloon-colors_1", "green-balloon-colors_2" },
            onBalloon(theme.link, theme.sentSms, background)),
        pair("link", "balloon-link-color", { "blue-balloon-colors_1", "blue-balloon-colors_2" },
            onBalloon(theme.link, theme.sentIMessage, background)),
        pair("timestamp", "timestamp-text-color", { "list-background-image" }, { theme.timestamp, { background }, background }),
        pair("contact-name", "contact-name-color", { "conversation-list-background-color" },
            { theme.contactName, { theme.listBackground }, black }),
        pair("message-preview", "message-preview-color", { "conversation-list-background-color" },
            { theme.messagePreview, { theme.listBackground }, black }),
        pair("date", "conversation-date-color", { "conversation-list-background-color" },
            { theme.date, { theme.listBackground }, black }),
    };
}

std::optional<double> TextPairs::lowestRatio(const std::vector<TextPair>& pairs, std::string_view part)
{
    // The first matching row seeds the minimum with its own ratio: link rows of 5.2 and 4.8 give
    // 4.8.
    std::optional<double> lowest;
    for (const auto& pair : pairs) {
        if (pair.part == part)
            lowest = std::min(lowest.value_or(pair.ratio), pair.ratio);
    }
    return lowest;
}

}
