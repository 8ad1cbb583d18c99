#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"

#include <string_view>

namespace tintwright {

enum class BalloonStyle { Rounded, Square, Classic };

// One kind of message balloon: a vertical gradient from top to bottom, and its text colour.
struct BalloonColors {
    ui::Color top;
    ui::Color bottom;
    ui::Color text;
};

// What the preview draws, read from a theme property list through ThemeBindings: each entry that holds a
// value of its kind gives that value, every other entry its binding's default. The two image colours are
// as their saved JPEGs show them, flattened over black.
struct PreviewTheme {
    BalloonColors received;
    BalloonColors sentSms;
    BalloonColors sentIMessage;
    ui::Color link;
    ui::Color conversationBackground;
    ui::Color timestamp;
    ui::Color sendButton;
    ui::Color typingBar;
    ui::Color unreadIndicator;
    ui::Color contactName;
    ui::Color messagePreview;
    ui::Color date;
    ui::Color listBackground;
    BalloonStyle balloonStyle { BalloonStyle::Rounded };
    double fontSize { 16 };
    double shadow { 0.35 };
    bool contactPhotos { true };
    bool balloonTails { true };

    static PreviewTheme fromPropertyList(const core::Value& propertyList);

    // The colour the preview draws for a colour or image key of ThemeBindings.
    static ui::Color colorFor(const core::Value& propertyList, std::string_view key);
};

}
