#pragma once

#include "platform/graphics/Color.h"

#include <string>
#include <string_view>

namespace tintwright {

// Hex colour text ("#RRGGBBAA") and the brightness that picks black or white text over a colour.
// Pure functions, safe on any thread.
namespace HexColor {

// "#" and eight upper-case digits, each component times 255 truncated (0.5 gives 7F). Components
// outside 0..1 are held to it, so the text always has nine characters.
std::string hexStringForColor(const ui::Color& color);

// Lenient reading: every "#" is dropped, 3 digits are doubled (abc is aabbcc), 6 digits get an
// opaque "ff"; then a 32-bit hex number is scanned from the start (leading white space and an
// optional 0x skipped, the longest hex run taken, saturating at 32 bits) and split into RRGGBBAA,
// each byte divided by 255 in single precision. Text without a leading hex digit gives (0, 0, 0, 0).
ui::Color colorFromHexString(std::string_view text);
// The colour as its hex text keeps it: colorFromHexString(hexStringForColor(color)), without the text.
ui::Color storedColor(const ui::Color& color);

// 0-9, a-f or A-F, whatever the locale.
bool isHexDigit(char c);
// Whether the text is a whole colour code: an optional "#" and 3, 6 or 8 hex digits.
bool isColorCode(std::string_view text);

// 1.0 for colours with alpha below the single-precision 0.2, otherwise the BT.709 luma
// 0.2126 r + 0.7152 g + 0.0722 b.
double brightnessFromColor(const ui::Color& color);

// The text colour rule: black over a brightness above 0.3, white otherwise (0.3 included).
ui::Color textColorForBrightness(double brightness);
inline ui::Color textColorForColor(const ui::Color& color)
{
    return textColorForBrightness(brightnessFromColor(color));
}

}

}
