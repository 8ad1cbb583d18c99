#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tintwright {

// The two images of a theme folder, each one colour, encoded as JPEG at quality 0.8. They are made for the
// phone's 2x screen that their "@2x" names are for, whatever scale the desktop draws at. The unread indicator
// is JPEG too, although biteSMS knows it by a ".png" name: biteSMS reads it by content.
struct ThemeImages {
    static constexpr std::string_view listBackgroundKey = "list-background-image";
    static constexpr std::string_view unreadIndicatorKey = "unread-indicator-image";
    static constexpr ui::Size listBackgroundSize { 640, 1136 };
    static constexpr ui::Size unreadIndicatorSize { 24, 24 };
    static constexpr float jpegQuality = 0.8f;
    static constexpr double imageScale = 2;

    // From the colour texts of the theme property list. An absent or non-text entry reads as "", which
    // gives the colour with all components 0: black once the JPEG has flattened it.
    static ThemeImages fromPropertyList(const core::Value& propertyList);

    // One solid image of the entry's colour, `size` points at imageScale, encoded: the JPEG of what the
    // solid-colour image operation draws, made without drawing it. Empty when the encoder failed.
    static std::vector<uint8_t> encode(const core::Value& propertyList, std::string_view key, ui::Size size);

    std::vector<uint8_t> listBackground;
    std::vector<uint8_t> unreadIndicator;
};

}
