/*
 * Holds the one table that ties each theme key to its kind, its default and the preview parts it
 * affects. The table is built on first use and shared from then on, and both lookups walk it in
 * order: by key for the default, or by part for the keys behind it. Keys and part names are
 * matched as exact text, so they must agree with the names used where the theme is read and the
 * parts are drawn.
 */
#include "preview/ThemeBindings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tintwright {

namespace {

constexpr std::string_view balloons[] = { "received-balloon", "sent-sms-balloon", "sent-imessage-balloon" };

// The bindings hold views of the keys and part names, which stay valid because they are string
// literals.
std::vector<KeyBinding> makeTable()
{
    auto color = [](const char* key, const char* value, std::vector<std::string_view> parts) {
        return KeyBinding { key, BindingKind::Color, value, std::move(parts) };
    };
    std::vector<std::string_view> allBalloons(std::begin(balloons), std::end(balloons));
    std::vector<std::string_view> balloonsAndLink = allBalloons;
    // Only the copy gains the link: the font size affects the link's text too, while style, shadow
    // and tails belong to the balloons.
    balloonsAndLink.push_back("link");
    return {
        color("green-balloon-colors_1", "#5FD36BFF", { "sent-sms-balloon" }),
        color("green-balloon-colors_2", "#2FB047FF", { "sent-sms-balloon" }),
        color("blue-balloon-colors_1", "#4DA6FFFF", { "sent-imessage-balloon" }),
        color("blue-balloon-colors_2", "#1A7CF0FF", { "sent-imessage-balloon" }),
        color("gray-balloon-colors_1", "#F2F2F5FF", { "received-balloon" }),
        color("gray-balloon-colors_2", "#E1E1E6FF", { "received-balloon" }),
        color("green-balloon-text-color", "#FFFFFFFF", { "sent-sms-balloon" }),
        color("blue-balloon-text-color", "#FFFFFFFF", { "sent-imessage-balloon" }),
        color("gray-balloon-text-color", "#1C1C1EFF", { "received-balloon" }),
        color("balloon-link-color", "#0A5FC4FF", { "link" }),
        { "list-background-image", BindingKind::ImageColor, "#F6F4EFFF", { "conversation-background" } },
        color("timestamp-text-color", "#8E8E93FF", { "timestamp" }),
        color("send-button-color", "#1A7CF0FF", { "send-button" }),
        color("entry-bar-color", "#FBFBFCFF", { "typing-bar" }),
        { "unread-indicator-image", BindingKind::ImageColor, "#1A7CF0FF", { "unread-indicator" } },
        color("contact-name-color", "#111111FF", { "contact-name" }),
        color("message-preview-color", "#7C7C82FF", { "message-preview" }),
        color("conversation-date-color", "#9A9AA0FF", { "date" }),
        color("conversation-list-background-color", "#FFFFFFFF", { "list-background" }),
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
    // Built once, on the first call, even if several threads arrive together. It is const and
    // lives until the program ends, so references into it can be kept.
    static const std::vector<KeyBinding> table = makeTable();
    return table;
}

const KeyBinding& ThemeBindings::of(std::string_view key)
{
    const auto& table = all();
    auto it = std::find_if(table.begin(), table.end(), [&](const KeyBinding& binding) { return binding.key == key; });
    // An unknown key is a mistake in the calling code, not in the theme, so it throws instead of
    // giving a default.
    if (it == table.end())
        throw std::out_of_range("the preview has no binding for " + std::string(key));
    return *it;
}

std::vector<std::string_view> ThemeBindings::keysOfPart(std::string_view part)
{
    std::vector<std::string_view> keys;
    for (const auto& binding : all()) {
        // A key is listed when the part is among those it affects, so "link" gives
        // balloon-link-color and message-font-size, in table order. A part that no binding names,
        // such as "status-bar", gives an empty list.
        if (std::find(binding.parts.begin(), binding.parts.end(), part) != binding.parts.end())
            keys.push_back(binding.key);
    }
    return keys;
}

}
