/*
 * Holds the table that ties each theme key to the kind of its value, its default, the preview
 * parts it affects and, for colours, its role in a generated theme. all() builds the table on
 * first use, and the other methods search it: find() by key, of() likewise but throwing in place
 * of null, and keysOfPart() the other way round, from a part to its keys. The table is constant
 * once built, so references and pointers into it stay valid until the program ends.
 */
#include "preview/ThemeBindings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tintwright {

namespace {

constexpr std::string_view balloons[] = { "received-balloon", "sent-sms-balloon", "sent-imessage-balloon" };

// A default must have the type its kind calls for, because PreviewTheme reads it without a check:
// a text for colours and styles, a number for sizes and strengths, a boolean for switches.
std::vector<KeyBinding> makeTable()
{
    // The parts are stored as views, not copies, so a part name must be a string literal or
    // something else that outlives the table.
    auto color = [](const char* key, const char* value, std::vector<std::string_view> parts, ColorRole role) {
        return KeyBinding { key, BindingKind::Color, value, std::move(parts), role };
    };
    using enum ColorRole;
    std::vector<std::string_view> allBalloons(std::begin(balloons), std::end(balloons));
    // The font size affects the link as well as the balloons, whereas style, shadow and tails list
    // the balloons alone; hence the second list.
    std::vector<std::string_view> balloonsAndLink = allBalloons;
    balloonsAndLink.push_back("link");
    return {
        color("green-balloon-colors_1", "#228539FF", { "sent-sms-balloon" }, SentTop),
        color("green-balloon-colors_2", "#1C7631FF", { "sent-sms-balloon" }, SentBottom),
        color("blue-balloon-colors_1", "#0A4AB5FF", { "sent-imessage-balloon" }, OtherSentTop),
        color("blue-balloon-colors_2", "#083E9CFF", { "sent-imessage-balloon" }, OtherSentBottom),
        color("gray-balloon-colors_1", "#F2F2F5FF", { "received-balloon" }, ReceivedTop),
        color("gray-balloon-colors_2", "#E1E1E6FF", { "received-balloon" }, ReceivedBottom),
        color("green-balloon-text-color", "#FFFFFFFF", { "sent-sms-balloon" }, SentText),
        color("blue-balloon-text-color", "#FFFFFFFF", { "sent-imessage-balloon" }, OtherSentText),
        color("gray-balloon-text-color", "#1C1C1EFF", { "received-balloon" }, ReceivedText),
        color("balloon-link-color", "#FFFFFFFF", { "link" }, Link),
        { "list-background-image", BindingKind::ImageColor, "#F6F4EFFF", { "conversation-background" }, ConversationBackground },
        color("timestamp-text-color", "#6C6C71FF", { "timestamp" }, Timestamp),
        color("send-button-color", "#0A4AB5FF", { "send-button" }, SendButton),
        color("entry-bar-color", "#FBFBFCFF", { "typing-bar" }, TypingBar),
        { "unread-indicator-image", BindingKind::ImageColor, "#0A4AB5FF", { "unread-indicator" }, UnreadIndicator },
        color("contact-name-color", "#111111FF", { "contact-name" }, ContactName),
        color("message-preview-color", "#6C6C71FF", { "message-preview" }, MessagePreview),
        color("conversation-date-color", "#707076FF", { "date" }, Date),
        color("conversation-list-background-color", "#FFFFFFFF", { "list-background" }, ListBackground),
        { "balloon-style", BindingKind::Style, "rounded", allBalloons },
        { "message-font-size", BindingKind::FontSize, 16, balloonsAndLink },
        { "balloon-shadow", BindingKind::Strength, 0.35, allBalloons },
        { "show-contact-photos", BindingKind::Switch, true, { "contact-photo" } },
        { "balloon-tails", BindingKind::Switch, true, allBalloons },
    };
}

}

const std::vector<KeyBinding>& ThemeBindings::all()
{
    static const std::vector<KeyBinding> table = makeTable();
    return table;
}

const KeyBinding& ThemeBindings::of(std::string_view key)
{
    if (const auto* binding = find(key))
        return *binding;
    throw std::out_of_range("the preview has no binding for " + std::string(key));
}

const KeyBinding* ThemeBindings::find(std::string_view key)
{
    const auto& table = all();
    // Were a key listed twice, the first row would win here, while keysOfPart() would report both.
    auto it = std::find_if(table.begin(), table.end(), [&](const KeyBinding& binding) { return binding.key == key; });
    return it == table.end() ? nullptr : &*it;
}

// "link", for example, gives balloon-link-color and message-font-size; a part that no row names
// gives an empty list.
std::vector<std::string_view> ThemeBindings::keysOfPart(std::string_view part)
{
    std::vector<std::string_view> keys;
    for (const auto& binding : all()) {
        if (std::find(binding.parts.begin(), binding.parts.end(), part) != binding.parts.end())
            keys.push_back(binding.key);
    }
    return keys;
}

}
