/*
 * Turns a loosely typed property list into the typed values the preview draws. The readers fetch
 * their key through entry(), test the value's type (and, for numbers, the range), and otherwise
 * fall back to the default in ThemeBindings, so a theme with absent or unfit entries still gives a
 * complete result. fromPropertyList() fills the fields one by one from these readers, while
 * colorFor() can also be called alone for a single key.
 */
#include "preview/PreviewTheme.h"

#include "model/HexColor.h"
#include "palette/Contrast.h"
#include "preview/ThemeBindings.h"

#include <optional>
#include <string>

namespace tintwright {

namespace {

// Null stands both for a list that is not an object and for an absent key, so callers need a
// single test. The pointer reaches into the list and must not outlive it.
const core::Value* entry(const core::Value& propertyList, std::string_view key)
{
    if (!propertyList.is_object())
        return nullptr;
    auto it = propertyList.find(std::string(key));
    return it == propertyList.end() ? nullptr : &*it;
}

// The entry when it holds a number within [low, high], else the binding's default.
double numberFor(const core::Value& propertyList, std::string_view key, double low, double high)
{
    const auto& binding = ThemeBindings::of(key);
    const auto* value = entry(propertyList, key);
    if (value && value->is_number() && !value->is_boolean()) {
        double number = value->get<double>();
        // A number out of range is replaced, not clamped: a font size of 30 against 10 to 24 gives
        // the default 16, not 24.
        if (number >= low && number <= high)
            return number;
    }
    return binding.defaultValue.get<double>();
}

bool switchFor(const core::Value& propertyList, std::string_view key)
{
    const auto* value = entry(propertyList, key);
    if (value && value->is_boolean())
        return value->get<bool>();
    // Anything but 0 is on, 0.5 and -1 included. A text such as "true" is neither boolean nor
    // number and gives the default.
    if (value && value->is_number())
        return value->get<double>() != 0;
    return ThemeBindings::of(key).defaultValue.get<bool>();
}

// The match is exact: "Rounded" with a capital gives none, and styleFor() then takes the default.
std::optional<BalloonStyle> styleNamed(const core::Value& value)
{
    if (!value.is_string())
        return std::nullopt;
    const auto& name = value.get_ref<const std::string&>();
    if (name == "rounded")
        return BalloonStyle::Rounded;
    if (name == "square")
        return BalloonStyle::Square;
    if (name == "classic")
        return BalloonStyle::Classic;
    return std::nullopt;
}

BalloonStyle styleFor(const core::Value& propertyList, std::string_view key)
{
    const auto* value = entry(propertyList, key);
    if (auto style = value ? styleNamed(*value) : std::nullopt)
        return *style;
    return styleNamed(ThemeBindings::of(key).defaultValue).value_or(BalloonStyle::Rounded);
}

// The name is the prefix of three keys, "gray" giving gray-balloon-colors_1 and so on; each of
// them needs a binding, or colorFor() throws.
BalloonColors balloonFor(const core::Value& propertyList, std::string_view name)
{
    std::string prefix(name);
    return { PreviewTheme::colorFor(propertyList, prefix + "-balloon-colors_1"),
        PreviewTheme::colorFor(propertyList, prefix + "-balloon-colors_2"),
        PreviewTheme::colorFor(propertyList, prefix + "-balloon-text-color") };
}

}

// An ordinary colour keeps its alpha, to be composited later by code that knows what lies behind
// it. An image colour comes back already flattened, so half-transparent white gives a mid grey.
ui::Color PreviewTheme::colorFor(const core::Value& propertyList, std::string_view key)
{
    // Looked up first, so a key without a binding throws even when the list holds a colour for it.
    const auto& binding = ThemeBindings::of(key);
    const auto* value = entry(propertyList, key);
    std::string text = binding.defaultValue.get<std::string>();
    if (value && value->is_string()) {
        const auto& given = value->get_ref<const std::string&>();
        // A removed image colour is saved as an image of no colour, which the JPEG shows black.
        if (HexColor::isColorCode(given) || (binding.kind == BindingKind::ImageColor && given.empty()))
            text = given;
    }
    ui::Color color = HexColor::colorFromHexString(text);
    // The JPEG holds premultiplied pixels without alpha: an image's colour shows over black.
    return binding.kind == BindingKind::ImageColor ? Contrast::compositeOver(color, ui::Color::blackColor()) : color;
}

PreviewTheme PreviewTheme::fromPropertyList(const core::Value& propertyList)
{
    const auto& p = propertyList;
    PreviewTheme theme;
    theme.received = balloonFor(p, "gray");
    theme.sentSms = balloonFor(p, "green");
    theme.sentIMessage = balloonFor(p, "blue");
    theme.link = colorFor(p, "balloon-link-color");
    theme.conversationBackground = colorFor(p, "list-background-image");
    theme.timestamp = colorFor(p, "timestamp-text-color");
    theme.sendButton = colorFor(p, "send-button-color");
    theme.typingBar = colorFor(p, "entry-bar-color");
    theme.unreadIndicator = colorFor(p, "unread-indicator-image");
    theme.contactName = colorFor(p, "contact-name-color");
    theme.messagePreview = colorFor(p, "message-preview-color");
    theme.date = colorFor(p, "conversation-date-color");
    theme.listBackground = colorFor(p, "conversation-list-background-color");
    theme.balloonStyle = styleFor(p, "balloon-style");
    theme.fontSize = numberFor(p, "message-font-size", 10, 24);
    theme.shadow = numberFor(p, "balloon-shadow", 0, 1);
    theme.contactPhotos = switchFor(p, "show-contact-photos");
    theme.balloonTails = switchFor(p, "balloon-tails");
    return theme;
}

}
