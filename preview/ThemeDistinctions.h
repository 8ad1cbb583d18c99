#pragma once

#include "palette/Distinction.h"
#include "preview/PreviewTheme.h"

#include <string_view>
#include <vector>

namespace tintwright {

// One distinction the theme must keep: two parts that must not look alike (Distinction), the second
// being the one a fix moves.
struct ThemeDistinction {
    std::string_view firstPart;
    std::string_view secondPart;
    std::vector<std::string_view> firstKeys;
    std::vector<std::string_view> secondKeys;
    std::vector<ui::Color> first;        // the first part's colours as they show
    std::vector<ui::Color> secondLayers; // the second part's colours, maybe translucent
    ui::Color secondBackdrop;            // what the second part is drawn over
    Distinction::Closest closest;

    std::vector<ui::Color> second() const;
    bool passes() const { return closest.distance >= Distinction::minimumDistance; }
};

// The distinctions of a theme: the sent SMS balloon against the sent iMessage balloon (both over the
// conversation background), and the unread indicator against the list background (over black).
class ThemeDistinctions {
public:
    static std::vector<ThemeDistinction> of(const PreviewTheme& theme);
};

}
