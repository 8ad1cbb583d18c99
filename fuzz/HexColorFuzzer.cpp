// Any text through the colour codec: reading never fails, writing always gives "#" and eight upper-case
// digits, and reading what was written gives back the same colour bytes.
#include "model/HexColor.h"

#include <cctype>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace HexColor = tintwright::HexColor;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto color = HexColor::colorFromHexString(text);
    for (double component : { color.red(), color.green(), color.blue(), color.alpha() }) {
        if (!(component >= 0 && component <= 1))
            abort();
    }
    auto hex = HexColor::hexStringForColor(color);
    if (hex.size() != 9 || hex[0] != '#')
        abort();
    for (size_t i = 1; i < hex.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(hex[i])) || std::islower(static_cast<unsigned char>(hex[i])))
            abort();
    }
    if (HexColor::hexStringForColor(HexColor::colorFromHexString(hex)) != hex)
        abort();

    double brightness = HexColor::brightnessFromColor(color);
    if (!(brightness >= 0 && brightness <= 1.0 + 1e-9))
        abort();
    return 0;
}
