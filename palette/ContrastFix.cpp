/*
 * Measures texts over their layers and looks for the nearest lightness change that brings the
 * lowest ratio up to a minimum. Each measurement first composites the layers over the backdrop and
 * then the text over each shown layer, so the ratio is taken between opaque colours. moveText and
 * moveLayers put candidate colours into a copy of the uses, let LightnessSearch test them by
 * lowestOver, and leave the caller's uses unchanged. When the search finds nothing, they work out
 * which reason to give.
 */
#include "palette/ContrastFix.h"

#include "palette/Apca.h"
#include "palette/Contrast.h"
#include "palette/VisionSimulation.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

double lowestOver(const std::vector<TextOnLayers>& uses)
{
    // 21 is the highest ratio there is, so the first use can only keep or lower it; it is also the
    // result for an empty list.
    double lowest = 21;
    for (const auto& use : uses)
        lowest = std::min(lowest, use.lowestRatio());
    return lowest;
}

}

std::vector<ui::Color> TextOnLayers::shownLayers() const
{
    std::vector<ui::Color> shown;
    for (const auto& layer : layers)
        shown.push_back(Contrast::compositeOver(layer, backdrop));
    return shown;
}

double TextOnLayers::lowestRatio() const
{
    double lowest = 21;
    for (const auto& layer : shownLayers())
        lowest = std::min(lowest, Contrast::ratio(Contrast::compositeOver(text, layer), layer));
    return lowest;
}

double TextOnLayers::weakestLightnessContrast() const
{
    std::optional<double> weakest;
    for (const auto& layer : shownLayers()) {
        double lc = Apca::lightnessContrast(Contrast::compositeOver(text, layer), layer);
        // Compared by size but kept with its sign, so the result still tells dark on light from
        // light on dark. Without layers it is 0.
        if (!weakest || std::abs(lc) < std::abs(*weakest))
            weakest = lc;
    }
    return weakest.value_or(0);
}

double TextOnLayers::lowestRatioAs(Vision vision) const
{
    double lowest = 21;
    for (const auto& layer : shownLayers()) {
        auto seenText = VisionSimulation::simulate(vision, Contrast::compositeOver(text, layer));
        lowest = std::min(lowest, Contrast::ratio(seenText, VisionSimulation::simulate(vision, layer)));
    }
    return lowest;
}

ContrastFix::Outcome ContrastFix::moveText(const std::vector<TextOnLayers>& uses, double minimumRatio, const Store& stored)
{
    if (uses.empty())
        return { std::nullopt, "there is no text" };
    auto withText = [&uses](const ui::Color& text) {
        auto moved = uses;
        for (auto& use : moved)
            use.text = text;
        return moved;
    };
    // The search starts from the first use's text and sets its candidate in every use, so all uses
    // are expected to share that colour.
    auto found = LightnessSearch::nearest({ uses.front().text },
        [&](const std::vector<ui::Color>& colors) { return lowestOver(withText(colors.front())) >= minimumRatio; }, stored);
    if (found)
        return { Suggestion { found->colors, lowestOver(withText(found->colors.front())), found->distance }, {} };
    double alpha = uses.front().text.alpha();
    // Black and white are the limits of what lightness can do at this opacity. Half-opaque black
    // over white shows as 0.5 grey, a ratio of about 3.98, and white over white gives 1, so a
    // minimum of 4.5 fails at both and the opacity is to blame.
    bool extremesFail = lowestOver(withText(ui::Color(0, 0, 0, alpha))) < minimumRatio
        && lowestOver(withText(ui::Color(1, 1, 1, alpha))) < minimumRatio;
    if (alpha < 1 && extremesFail)
        return { std::nullopt, "the text is too transparent: even black or white at its opacity stays below the ratio" };
    return { std::nullopt, "no lightness of the text reaches the ratio on every colour behind it: they lie too far apart" };
}

ContrastFix::Outcome ContrastFix::moveLayers(const std::vector<TextOnLayers>& uses, double minimumRatio, const Store& stored)
{
    if (uses.empty() || uses.front().layers.empty())
        return { std::nullopt, "there is nothing behind the text to move" };
    auto withLayers = [&uses](const std::vector<ui::Color>& layers) {
        auto moved = uses;
        // Each use takes the same moved layers but keeps its own text and backdrop.
        for (auto& use : moved)
            use.layers = layers;
        return moved;
    };
    auto found = LightnessSearch::nearest(uses.front().layers,
        [&](const std::vector<ui::Color>& layers) { return lowestOver(withLayers(layers)) >= minimumRatio; }, stored);
    if (found)
        return { Suggestion { found->colors, lowestOver(withLayers(found->colors)), found->distance }, {} };
    // The reasons are tried in order, so a translucent layer is named even when several texts are
    // involved.
    bool translucent = std::any_of(uses.front().layers.begin(), uses.front().layers.end(),
        [](const ui::Color& layer) { return layer.alpha() < 1; });
    if (translucent)
        return { std::nullopt, "the background is translucent: what shows through it keeps every lightness below the ratio" };
    if (uses.size() > 1)
        return { std::nullopt, "no one lightness step of the background reaches the ratio with every text on it" };
    return { std::nullopt, "no lightness step that keeps the gradient's shape reaches the ratio on both of its ends" };
}

}
