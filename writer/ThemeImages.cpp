/*
 * Turns two colour entries of a theme property list into uniform JPEGs, sampling each colour once
 * instead of drawing it at full size.
 */
#include "writer/ThemeImages.h"

#include "model/HexColor.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Jpeg.h"
#include "writer/SolidColorImage.h"

namespace tintwright {

std::vector<uint8_t> ThemeImages::encode(const core::Value& propertyList, std::string_view key, ui::Size size)
{
    std::string_view text;
    if (propertyList.is_object()) {
        // The view points into the string held by propertyList, which outlives its use here.
        auto entry = propertyList.find(key);
        if (entry != propertyList.end() && entry->is_string())
            text = entry->get_ref<const std::string&>();
    }
    // One point of the colour, as the image operation makes it, stands for the whole uniform image.
    auto sample = imageWithColor(HexColor::colorFromHexString(text), ui::Rect(0, 0, 1, 1));
    // Points become pixels: 640 by 1136 gives 1280 by 2272, and the casts drop any fraction.
    return ui::uniformJpegRepresentation(*sample, static_cast<int>(size.width * imageScale),
        static_cast<int>(size.height * imageScale), jpegQuality);
}

ThemeImages ThemeImages::fromPropertyList(const core::Value& propertyList)
{
    // A failed encoding leaves just its own member empty, so check both.
    return ThemeImages {
        .listBackground = encode(propertyList, listBackgroundKey, listBackgroundSize),
        .unreadIndicator = encode(propertyList, unreadIndicatorKey, unreadIndicatorSize),
    };
}

}
