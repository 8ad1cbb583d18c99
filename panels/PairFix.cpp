/*
 * Finds the least readable text pair of a part, puts it into words and, when it fails, collects
 * the ways to mend it. Pairs over the photo carry their own answers; the others are worked out by
 * `ThemeFixes`. A passing pair returns early, with no offers and no reason.
 */
#include "panels/PairFix.h"

#include "model/HexColor.h"
#include "palette/Contrast.h"

#include <fmt/format.h>

namespace tintwright {

namespace {

std::string ratioText(double ratio)
{
    return fmt::format("{:.2f}:1", Contrast::shownRatio(ratio));
}

// "#RRGGBB", the alpha left out where it is opaque.
std::string colorText(const ui::Color& color)
{
    std::string text = HexColor::hexStringForColor(color);
    // "#112233FF" becomes "#112233", while "#11223380" keeps its alpha.
    return text.ends_with("FF") ? text.substr(0, 7) : text;
}

// Swatches and colour text follow the order of the changes, so two changes read like "#112233
// #445566  4.52:1".
FixOffer offerOf(const ThemeSuggestion& suggestion)
{
    FixOffer offer { suggestion.moves == "text" ? "Text" : "Background", {}, {}, suggestion.changes, std::nullopt };
    std::string colors;
    for (const auto& change : suggestion.changes) {
        offer.swatches.push_back(change.color);
        colors += (colors.empty() ? "" : " ") + colorText(change.color);
    }
    offer.detail = fmt::format("{}  {}", colors, ratioText(suggestion.ratio));
    return offer;
}

// A veil offer fills `dim` and has no changes; a text offer is the reverse. With both present
// `whyNot` stays empty, and with one it explains the one that is absent.
void addPhotoOffers(const TextPair& pair, PairFix& fix)
{
    if (pair.dimThatPasses)
        fix.offers.push_back({ "Dim", {}, fmt::format("veil {:.2f}", *pair.dimThatPasses), {}, pair.dimThatPasses });
    if (pair.textThatPasses) {
        fix.offers.push_back({ "Text", { *pair.textThatPasses }, colorText(*pair.textThatPasses),
            { { std::string(pair.textKey), *pair.textThatPasses } }, std::nullopt });
    }
    if (fix.offers.empty())
        fix.whyNot = "Neither a veil nor black or white text reads over this photo: blur it or move it.";
    else if (fix.offers.size() == 1)
        fix.whyNot = pair.dimThatPasses ? "No text colour reads over this photo." : "No veil makes the photo dark enough.";
}

}

std::optional<PairFix> PairFix::of(const std::vector<TextPair>& pairs, std::string_view part)
{
    std::optional<std::size_t> worst;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // The strict comparison keeps the first of equals: ratios 3.0, 2.1, 2.1 choose index 1. An
        // index is kept, not a copy, because `forPair` needs the pair's place in the whole list.
        if (pairs[i].part == part && (!worst || pairs[i].ratio < pairs[*worst].ratio))
            worst = i;
    }
    if (!worst)
        return std::nullopt;
    const TextPair& pair = pairs[*worst];
    PairFix fix;
    fix.part = std::string(part);
    fix.passes = pair.passes();
    if (pair.onPhoto) {
        fix.pair = fmt::format("{} on the photo", pair.textKey);
        fix.score = fmt::format("{} at the worst 5 %", ratioText(pair.ratio));
    } else {
        std::string behind;
        // Several keys are joined with " + ", so two backgrounds read "a + b".
        for (auto key : pair.backgroundKeys)
            behind += (behind.empty() ? "" : " + ") + std::string(key);
        fix.pair = fmt::format("{} on {}", pair.textKey, behind);
        fix.score = fmt::format("{}, Lc {:.1f}", ratioText(pair.ratio), pair.colors.weakestLightnessContrast());
    }
    if (fix.passes)
        return fix;
    if (pair.onPhoto) {
        addPhotoOffers(pair, fix);
        return fix;
    }
    ThemeFix found = ThemeFixes::forPair(pairs, *worst);
    for (const auto& suggestion : found.suggestions)
        fix.offers.push_back(offerOf(suggestion));
    // The reason is set inside a sentence and gets its full stop here, so it has to arrive without
    // one. The prefix depends only on whether there were suggestions.
    if (!found.whyNot.empty())
        fix.whyNot = (found.suggestions.empty() ? "Neither can pass: " : "Only one can pass: ") + found.whyNot + ".";
    return fix;
}

}
