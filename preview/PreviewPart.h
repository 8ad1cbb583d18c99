#pragma once

#include "platform/graphics/Geometry.h"

#include <optional>
#include <string_view>

namespace tintwright {

// The two pages of the messaging app the preview draws, each the phone's screen.
enum class PreviewPage { Conversation, List };
constexpr ui::Size previewPageSize { 320, 568 };

constexpr std::string_view pageName(PreviewPage page)
{
    return page == PreviewPage::Conversation ? "conversation" : "list";
}

// One drawing of a part of a preview page: where it lies (points of the picture drawn) and, for a part
// that carries a text, the lowest contrast ratio of that text against what lies behind it.
struct PreviewPart {
    std::string_view name;
    PreviewPage page { PreviewPage::Conversation };
    ui::Rect frame;
    std::optional<double> contrast;
};

}
