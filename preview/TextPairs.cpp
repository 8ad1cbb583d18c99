#include "preview/TextPairs.h"

#include "palette/Contrast.h"

#include <algorithm>

namespace tintwright {

namespace {

double onColor(const ui::Color& text, const ui::Color& behind)
{
    return Contrast::ratio(Contrast::compositeOver(text, behind), behind);
}

// The text over both ends of the balloon, as they show over the conversation background.
double onBalloon(const ui::Color& text, const BalloonColors& balloon, const ui::Color& background)
{
    double lowest = 21;
    for (const auto& end : { balloon.top, balloon.bottom })
        lowest = std::min(lowest, onColor(text, Contrast::compositeOver(end, background)));
    return lowest;
}

}

bool TextPair::passes() const
{
    return Contrast::passes(ratio);
}

std::vector<TextPair> TextPairs::of(const PreviewTheme& theme)
{
    const ui::Color& background = theme.conversationBackground;
    ui::Color list = Contrast::compositeOver(theme.listBackground, ui::Color::blackColor());
    return {
        { "received-balloon", "gray-balloon-text-color", { "gray-balloon-colors_1", "gray-balloon-colors_2" },
            onBalloon(theme.received.text, theme.received, background) },
        { "sent-sms-balloon", "green-balloon-text-color", { "green-balloon-colors_1", "green-balloon-colors_2" },
            onBalloon(theme.sentSms.text, theme.sentSms, background) },
        { "sent-imessage-balloon", "blue-balloon-text-color", { "blue-balloon-colors_1", "blue-balloon-colors_2" },
            onBalloon(theme.sentIMessage.text, theme.sentIMessage, background) },
        { "link", "balloon-link-color", { "green-balloon-colors_1", "green-balloon-colors_2" },
            onBalloon(theme.link, theme.sentSms, background) },
        { "link", "balloon-link-color", { "blue-balloon-colors_1", "blue-balloon-colors_2" },
            onBalloon(theme.link, theme.sentIMessage, background) },
        { "timestamp", "timestamp-text-color", { "list-background-image" }, onColor(theme.timestamp, background) },
        { "contact-name", "contact-name-color", { "conversation-list-background-color" }, onColor(theme.contactName, list) },
        { "message-preview", "message-preview-color", { "conversation-list-background-color" },
            onColor(theme.messagePreview, list) },
        { "date", "conversation-date-color", { "conversation-list-background-color" }, onColor(theme.date, list) },
    };
}

std::optional<double> TextPairs::lowestRatio(const std::vector<TextPair>& pairs, std::string_view part)
{
    std::optional<double> lowest;
    for (const auto& pair : pairs) {
        if (pair.part == part)
            lowest = std::min(lowest.value_or(pair.ratio), pair.ratio);
    }
    return lowest;
}

}
