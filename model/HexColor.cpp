#include "model/HexColor.h"

#include "platform/core/Utf8Text.h"
#include "platform/graphics/ColorHexText.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tintwright {

namespace {

// Length of the white space or line break at `text[i]` (Unicode separators, tab to carriage
// return, next line), or 0.
std::size_t whiteSpaceLength(std::string_view text, std::size_t i)
{
    static constexpr std::array<std::string_view, 19> multiByte {
        "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
        "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
    };
    char byte = text[i];
    if (byte == ' ' || (byte >= '\t' && byte <= '\r'))
        return 1;
    std::string_view rest = text.substr(i);
    for (auto space : multiByte) {
        if (rest.starts_with(space))
            return space.size();
    }
    return 0;
}

// The digit's value, or -1 for a character that is no hex digit.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An unsigned 32-bit hex number from the start of the text, saturating; 0 without digits.
std::uint32_t scanHexInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t space = whiteSpaceLength(text, i);
        if (space == 0)
            break;
        i += space;
    }
    // Skipping "0x" before a non-digit gives 0, as reading its "0" would.
    std::string_view rest = text.substr(i);
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        i += 2;
    std::uint64_t value = 0;
    for (; i < text.size() && hexDigitValue(text[i]) >= 0; ++i) {
        value = value * 16 + static_cast<std::uint64_t>(hexDigitValue(text[i]));
        if (value > UINT32_MAX)
            return UINT32_MAX; // the rest of the run only makes it larger
    }
    return static_cast<std::uint32_t>(value);
}

double componentFromByte(std::uint32_t byte)
{
    return static_cast<float>(byte) / 255.0f;
}

}

std::string HexColor::hexStringForColor(const ui::Color& color)
{
    return ui::hexTextForColor(color);
}

ui::Color HexColor::colorFromHexString(std::string_view text)
{
    std::string digits;
    digits.reserve(text.size() + 2);
    for (char c : text) {
        if (c != '#')
            digits += c;
    }
    // Lengths are counted as the platform's texts count them: in UTF-16 units.
    if (core::Utf8Text::utf16Length(digits) == 3) {
        std::string doubled;
        for (std::size_t index = 0, start = 0; start < digits.size(); ++index) {
            std::size_t end = core::Utf8Text::byteOffsetOfCharacter(digits, index + 1);
            std::string_view character(digits.data() + start, end - start);
            doubled.append(character).append(character);
            start = end;
        }
        digits = std::move(doubled);
    }
    if (core::Utf8Text::utf16Length(digits) == 6)
        digits += "ff";

    std::uint32_t value = scanHexInt(digits);
    return ui::Color(componentFromByte(value >> 24), componentFromByte((value >> 16) & 0xFF),
        componentFromByte((value >> 8) & 0xFF), componentFromByte(value & 0xFF));
}

ui::Color HexColor::storedColor(const ui::Color& color)
{
    // The bytes hexStringForColor writes, read back as colorFromHexString reads them.
    auto kept = [](double component) {
        std::uint32_t byte = !(component > 0) ? 0 : component >= 1 ? 255 : static_cast<std::uint32_t>(component * 255);
        return componentFromByte(byte);
    };
    return ui::Color(kept(color.red()), kept(color.green()), kept(color.blue()), kept(color.alpha()));
}

bool HexColor::isHexDigit(char c)
{
    return hexDigitValue(c) >= 0;
}

bool HexColor::isColorCode(std::string_view text)
{
    if (text.starts_with('#'))
        text.remove_prefix(1);
    return (text.size() == 3 || text.size() == 6 || text.size() == 8)
        && std::all_of(text.begin(), text.end(), isHexDigit);
}

double HexColor::brightnessFromColor(const ui::Color& color)
{
    // The threshold is the single-precision 0.2, so an alpha byte of 0x33 is not below it.
    if (color.alpha() < 0.2f)
        return 1.0;
    return 0.2126 * color.red() + 0.7152 * color.green() + 0.0722 * color.blue();
}

ui::Color HexColor::textColorForBrightness(double brightness)
{
    return brightness > 0.3 ? ui::Color::blackColor() : ui::Color::whiteColor();
}

}
