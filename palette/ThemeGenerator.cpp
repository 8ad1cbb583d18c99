#include "palette/ThemeGenerator.h"

#include "palette/Contrast.h"
#include "palette/Distinction.h"
#include "palette/GamutMapping.h"
#include "palette/OkLab.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tintwright {

namespace {

using Colors = std::vector<ui::Color>;
using Role = ColorRole;

// Below this chroma a seed is a grey, whatever hue its rounding leaves it.
constexpr double greyChroma = 1e-3;
// The lightness between a gradient's two ends.
constexpr double gradientStep = 0.06;

class Builder {
public:
    Builder(const ui::Color& seed, Scheme scheme, Harmony harmony, const LightnessSearch::Store& stored)
        : m_seed(seed), m_scheme(scheme), m_stored(stored)
    {
        OkLch lch = OkLch::fromColor(seed);
        m_grey = lch.chroma < greyChroma;
        m_hue = lch.hue;
        m_chroma = m_grey ? 0 : lch.chroma;
        static constexpr double turns[] = { 180, 40, 120, 0 };
        m_otherHue = std::fmod(m_hue + turns[static_cast<int>(harmony)], 360);
    }

    ThemeGenerator::Theme build()
    {
        backgrounds();
        sentBalloon();
        otherBalloon();
        link();
        listTexts();
        unreadIndicator();
        return m_theme;
    }

private:
    bool light() const { return m_scheme == Scheme::Light; }

    ui::Color tone(double hue, double chroma, double lightness, double alpha = 1) const
    {
        return m_stored(GamutMapping::toSrgb({ std::clamp(lightness, 0.0, 1.0), m_grey ? 0 : chroma, hue }, alpha));
    }

    ui::Color& at(Role role) { return m_theme[role]; }

    // What the balloon's ends show as over the conversation background.
    Colors shown(Role top, Role bottom) const
    {
        const ui::Color& background = m_theme[Role::ConversationBackground];
        return { Contrast::compositeOver(m_theme[top], background), Contrast::compositeOver(m_theme[bottom], background) };
    }

    static double lowestRatio(const ui::Color& text, const Colors& behind)
    {
        double lowest = 21;
        for (const auto& colour : behind)
            lowest = std::min(lowest, Contrast::ratio(Contrast::compositeOver(text, colour), colour));
        return lowest;
    }

    // The wanted text colour, or the nearest one along its lightness that reads on everything behind it.
    ui::Color readable(const ui::Color& wanted, const Colors& behind) const
    {
        auto passes = [&](const Colors& text) { return lowestRatio(text.front(), behind) >= Contrast::minimumRatio; };
        if (auto found = LightnessSearch::nearest({ wanted }, passes, m_stored))
            return found->colors.front();
        return lowestRatio(ui::Color::blackColor(), behind) >= lowestRatio(ui::Color::whiteColor(), behind)
            ? ui::Color::blackColor() : ui::Color::whiteColor();
    }

    void backgrounds()
    {
        double tint = std::min(m_chroma * 0.15, 0.015);
        at(Role::ConversationBackground) = tone(m_hue, tint, light() ? 0.97 : 0.17);
        at(Role::TypingBar) = tone(m_hue, tint, light() ? 0.985 : 0.22);
        at(Role::ListBackground) = tone(m_hue, tint / 2, light() ? 0.99 : 0.14);
        at(Role::ReceivedTop) = tone(m_hue, tint, light() ? 0.92 : 0.31);
        at(Role::ReceivedBottom) = tone(m_hue, tint, light() ? 0.89 : 0.28);
        double textTint = std::min(m_chroma * 0.2, 0.02);
        at(Role::ReceivedText) = readable(tone(m_hue, textTint, light() ? 0.22 : 0.96), shown(Role::ReceivedTop, Role::ReceivedBottom));
        at(Role::Timestamp) = readable(tone(m_hue, textTint, light() ? 0.52 : 0.72), { at(Role::ConversationBackground) });
    }

    // Whether dark text reads better than light on the colour, as it shows.
    bool darkTextOn(const ui::Color& colour) const
    {
        return Contrast::ratio(ui::Color::blackColor(), colour) >= Contrast::ratio(ui::Color::whiteColor(), colour);
    }

    // The end of a gradient a step away from its text (towards the light for dark text), or towards it
    // where the top is already at the end of the lightness scale.
    ui::Color otherEnd(const ui::Color& top, bool darkText) const
    {
        OkLch lch = OkLch::fromColor(top);
        double step = darkText ? gradientStep : -gradientStep;
        if (lch.lightness + step > 1 || lch.lightness + step < 0)
            step = -step / 2;
        return tone(m_grey ? 0 : lch.hue, lch.chroma, lch.lightness + step, top.alpha());
    }

    void sentBalloon()
    {
        at(Role::SentTop) = m_seed;
        m_darkText = darkTextOn(Contrast::compositeOver(m_seed, at(Role::ConversationBackground)));
        at(Role::SentBottom) = otherEnd(m_seed, m_darkText);
        auto ends = shown(Role::SentTop, Role::SentBottom);
        at(Role::SentText) = readable(tone(m_hue, std::min(m_chroma, 0.03), m_darkText ? 0.2 : 0.985), ends);
    }

    // The other sent balloon: the harmony's hue at the seed's chroma, at the nearest lightness that keeps it
    // apart from the seed's balloon for every kind of vision and leaves black or white text (whichever the
    // seed's balloon takes) readable on it, so that one link colour reads on both.
    void otherBalloon()
    {
        ui::Color polarity = m_darkText ? ui::Color::blackColor() : ui::Color::whiteColor();
        auto sent = shown(Role::SentTop, Role::SentBottom);
        double seedLightness = OkLch::fromColor(m_seed).lightness;
        std::optional<double> chosen;
        for (int i = 0; i <= 100 && !chosen; ++i) {
            double offset = 0.15 + 0.01 * (i / 2);
            double lightness = seedLightness + (i % 2 == 0 ? -offset : offset) * (m_darkText ? -1 : 1);
            if (lightness < 0 || lightness > 1)
                continue;
            at(Role::OtherSentTop) = tone(m_otherHue, m_chroma, lightness);
            at(Role::OtherSentBottom) = otherEnd(at(Role::OtherSentTop), m_darkText);
            auto other = shown(Role::OtherSentTop, Role::OtherSentBottom);
            if (lowestRatio(polarity, other) >= Contrast::minimumRatio && Distinction::passes(sent, other))
                chosen = lightness;
        }
        // Every seed leaves room on its own side of the lightness scale (each side is wider than twice the
        // smallest offset), so a lightness was found; the text follows it.
        auto other = shown(Role::OtherSentTop, Role::OtherSentBottom);
        at(Role::OtherSentText) = readable(tone(m_otherHue, std::min(m_chroma, 0.03), m_darkText ? 0.2 : 0.985), other);
        at(Role::SendButton) = at(Role::OtherSentBottom);
    }

    void link()
    {
        Colors behind = shown(Role::SentTop, Role::SentBottom);
        auto other = shown(Role::OtherSentTop, Role::OtherSentBottom);
        behind.insert(behind.end(), other.begin(), other.end());
        at(Role::Link) = readable(tone(m_otherHue, std::min(m_chroma, 0.08), m_darkText ? 0.25 : 0.95), behind);
    }

    void listTexts()
    {
        // The list is drawn over black.
        Colors list { Contrast::compositeOver(at(Role::ListBackground), ui::Color::blackColor()) };
        double textTint = std::min(m_chroma * 0.2, 0.02);
        at(Role::ContactName) = readable(tone(m_hue, textTint, light() ? 0.2 : 0.96), list);
        at(Role::MessagePreview) = readable(tone(m_hue, textTint, light() ? 0.45 : 0.8), list);
        at(Role::Date) = readable(tone(m_hue, textTint, light() ? 0.5 : 0.74), list);
    }

    void unreadIndicator()
    {
        Colors list { Contrast::compositeOver(at(Role::ListBackground), ui::Color::blackColor()) };
        ui::Color wanted = tone(m_otherHue, std::max(m_chroma, 0.0), light() ? 0.55 : 0.78);
        auto apart = [&](const Colors& indicator) { return Distinction::passes(list, indicator); };
        auto found = LightnessSearch::nearest({ wanted }, apart, m_stored);
        at(Role::UnreadIndicator) = found ? found->colors.front() : (light() ? ui::Color::blackColor() : ui::Color::whiteColor());
    }

    ui::Color m_seed;
    Scheme m_scheme;
    const LightnessSearch::Store& m_stored;
    bool m_grey { false };
    double m_hue { 0 };
    double m_chroma { 0 };
    double m_otherHue { 0 };
    bool m_darkText { false };
    ThemeGenerator::Theme m_theme {};
};

}

ThemeGenerator::Theme ThemeGenerator::generate(const ui::Color& seed, Scheme scheme, Harmony harmony,
    const LightnessSearch::Store& stored)
{
    return Builder(seed, scheme, harmony, stored).build();
}

std::optional<Scheme> ThemeGenerator::schemeNamed(std::string_view name)
{
    if (name == "light")
        return Scheme::Light;
    if (name == "dark")
        return Scheme::Dark;
    return std::nullopt;
}

std::optional<Harmony> ThemeGenerator::harmonyNamed(std::string_view name)
{
    if (name == "complementary")
        return Harmony::Complementary;
    if (name == "analogous")
        return Harmony::Analogous;
    if (name == "triadic")
        return Harmony::Triadic;
    if (name == "monochrome")
        return Harmony::Monochrome;
    return std::nullopt;
}

}
