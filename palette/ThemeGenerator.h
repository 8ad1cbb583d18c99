#pragma once

#include "palette/LightnessSearch.h"
#include "platform/graphics/Color.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tintwright {

// The parts of a theme a generated colour fills, whatever keys a theme names them by.
enum class ColorRole {
    SentTop, SentBottom, SentText,                  // the seed's balloon (a sent SMS)
    OtherSentTop, OtherSentBottom, OtherSentText,   // the other sent balloon (iMessage), the harmony's hue
    ReceivedTop, ReceivedBottom, ReceivedText,
    Link,                                           // on both sent balloons
    ConversationBackground, Timestamp, SendButton, TypingBar,
    ListBackground, UnreadIndicator, ContactName, MessagePreview, Date,
};
inline constexpr std::size_t colorRoleCount = 19;

enum class Scheme { Light, Dark };
enum class Harmony { Complementary, Analogous, Triadic, Monochrome };

// A whole theme from one colour. The seed is kept exactly as the top of the sent balloon; its other end is a
// step of lightness away from the balloon's text. Every other colour comes from tonal palettes in OKLCH:
// the seed's hue for the backgrounds and texts, the harmony's hue for the other sent balloon (and the
// unread indicator), never a hue for a grey seed. By construction every text reaches 4.5:1 on everything
// behind it, and the two sent balloons, and the unread indicator and the list background, stay apart by
// an OKLab distance of 0.10 under every kind of vision; colours are judged as `stored` keeps them. Texts
// and balloons are drawn over the conversation background, the list over black, as the preview draws them.
// Same input, same theme.
class ThemeGenerator {
public:
    struct Theme {
        std::array<ui::Color, colorRoleCount> colors;
        const ui::Color& operator[](ColorRole role) const { return colors[static_cast<std::size_t>(role)]; }
        ui::Color& operator[](ColorRole role) { return colors[static_cast<std::size_t>(role)]; }
    };

    static Theme generate(const ui::Color& seed, Scheme scheme, Harmony harmony, const LightnessSearch::Store& stored);

    static std::optional<Scheme> schemeNamed(std::string_view name);
    static std::optional<Harmony> harmonyNamed(std::string_view name);
};

}
