/*
 * Searches for colour changes that make failing texts readable and look-alike parts distinct.
 * forPair() and forDistinction() handle one item each and return suggestions or the reason there
 * are none. fixAll() drives both: it writes each accepted change into a working copy through
 * applied(), checks the theme again from that copy, and collects the changes for the caller.
 * Changes are written as colour texts, which is why the searches are handed stored(): they judge
 * the colour that will be read back.
 */
#include "preview/ThemeFixes.h"

#include "model/HexColor.h"
#include "palette/Contrast.h"
#include "palette/ContrastFix.h"
#include "palette/LightnessSearch.h"

#include <algorithm>

namespace tintwright {

namespace {

// A colour as a saved theme keeps it.
ui::Color stored(const ui::Color& color)
{
    return HexColor::storedColor(color);
}

// Keys and colours are matched by position, so both must run in the same order (top, then bottom);
// a surplus in the longer list is dropped.
std::vector<KeyChange> changesOf(const std::vector<std::string_view>& keys, const std::vector<ui::Color>& colors)
{
    std::vector<KeyChange> changes;
    for (std::size_t i = 0; i < keys.size() && i < colors.size(); ++i)
        changes.push_back({ std::string(keys[i]), colors[i] });
    return changes;
}

void addTo(ThemeFix& fix, std::string_view moves, const std::vector<std::string_view>& keys, const ContrastFix::Outcome& outcome)
{
    if (outcome.suggestion) {
        fix.suggestions.push_back({ moves, changesOf(keys, outcome.suggestion->colors), outcome.suggestion->ratio,
            outcome.suggestion->distance });
    } else {
        // The reasons of several moves are joined with "; ". One can stand beside a suggestion,
        // when only the other move worked.
        fix.whyNot += (fix.whyNot.empty() ? "" : "; ") + std::string(moves) + ": " + outcome.whyNot;
    }
}

// Keeping the newest colour for a key lets the merged list, written into the original theme in one
// go, give the same colours as the successive steps.
void merge(std::vector<KeyChange>& into, const std::vector<KeyChange>& changes)
{
    for (const auto& change : changes) {
        auto it = std::find_if(into.begin(), into.end(), [&](const KeyChange& kept) { return kept.key == change.key; });
        if (it == into.end())
            into.push_back(change);
        else
            it->color = change.color;
    }
}

}

ThemeFix ThemeFixes::forPair(const std::vector<TextPair>& pairs, std::size_t index)
{
    const TextPair& pair = pairs.at(index);
    std::vector<TextOnLayers> sameText;
    std::vector<TextOnLayers> sameBackground;
    // The pair itself is among those visited, so neither group is empty. For the link on the SMS
    // balloon, sameText holds both link rows, and sameBackground holds the SMS text and the link,
    // both over the green gradient.
    for (const auto& other : pairs) {
        if (other.textKey == pair.textKey)
            sameText.push_back(other.colors);
        if (other.backgroundKeys == pair.backgroundKeys)
            sameBackground.push_back(other.colors);
    }
    ThemeFix fix;
    addTo(fix, "text", { pair.textKey }, ContrastFix::moveText(sameText, Contrast::minimumRatio, stored));
    addTo(fix, "background", pair.backgroundKeys, ContrastFix::moveLayers(sameBackground, Contrast::minimumRatio, stored));
    // Stable, so that on equal distances the text move stays ahead of the background move.
    std::stable_sort(fix.suggestions.begin(), fix.suggestions.end(),
        [](const ThemeSuggestion& x, const ThemeSuggestion& y) { return x.distance < y.distance; });
    return fix;
}

ThemeFix ThemeFixes::forDistinction(const ThemeDistinction& distinction)
{
    // The search moves the raw layers, alpha included, while the test flattens each candidate over
    // the backdrop, as second() does for the theme's own colours.
    auto found = LightnessSearch::nearest(distinction.secondLayers,
        [&](const std::vector<ui::Color>& layers) {
            std::vector<ui::Color> shown;
            for (const auto& layer : layers)
                shown.push_back(Contrast::compositeOver(layer, distinction.secondBackdrop));
            return Distinction::passes(distinction.first, shown);
        },
        stored);
    ThemeFix fix;
    if (found)
        fix.suggestions.push_back({ distinction.secondPart, changesOf(distinction.secondKeys, found->colors), 0, found->distance });
    else
        fix.whyNot = "no lightness of " + std::string(distinction.secondPart) + " sets it apart under every kind of vision";
    return fix;
}

std::vector<KeyChange> ThemeFixes::fixAll(const core::Value& propertyList)
{
    std::vector<KeyChange> all;
    core::Value current = propertyList;
    auto failingDistinctions = [](const core::Value& theme) {
        int failing = 0;
        for (const auto& distinction : ThemeDistinctions::of(PreviewTheme::fromPropertyList(theme)))
            failing += !distinction.passes();
        return failing;
    };
    // A text's fix is taken only where it keeps the distinctions that hold (a balloon made lighter for its
    // text must not come closer to the other balloon); the first such suggestion wins.
    auto take = [&](const ThemeFix& fix, bool keepDistinctions) {
        int before = keepDistinctions ? failingDistinctions(current) : 0;
        for (const auto& suggestion : fix.suggestions) {
            auto next = applied(current, suggestion.changes);
            // Distinctions that failed beforehand do not block a fix: with one failing already, a
            // suggestion that leaves one is taken, and one that leaves two is skipped.
            if (keepDistinctions && failingDistinctions(next) > before)
                continue;
            merge(all, suggestion.changes);
            current = std::move(next);
            return true;
        }
        return false;
    };
    // Each round fixes what the theme as it stands fails; a later fix can make an earlier one's text
    // fail again, which the next round catches.
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        bool changed = false;
        auto distinctionCount = ThemeDistinctions::of(PreviewTheme::fromPropertyList(current)).size();
        for (std::size_t i = 0; i < distinctionCount; ++i) {
            // Computed afresh for each index, because the fix before it may have changed the
            // colours. The index still means the same item, as of() lists the same rows in the
            // same order for any theme.
            auto now = ThemeDistinctions::of(PreviewTheme::fromPropertyList(current)).at(i);
            // take() must stand left of the ||: on the right it would be skipped once `changed` is
            // true, and a round would make only one fix.
            if (!now.passes())
                changed = take(forDistinction(now), false) || changed;
        }
        auto pairCount = TextPairs::of(PreviewTheme::fromPropertyList(current)).size();
        for (std::size_t i = 0; i < pairCount; ++i) {
            auto pairs = TextPairs::of(PreviewTheme::fromPropertyList(current));
            if (!pairs.at(i).passes())
                changed = take(forPair(pairs, i), true) || changed;
        }
        // A round without a change would only repeat itself. Items for which no suggestion was
        // accepted can still fail when the loop ends.
        if (!changed)
            break;
    }
    return all;
}

core::Value ThemeFixes::applied(core::Value propertyList, const std::vector<KeyChange>& changes)
{
    // A value that is not an object counts as an empty theme, just as it does when PreviewTheme
    // reads it.
    if (!propertyList.is_object())
        propertyList = core::Value::object();
    for (const auto& change : changes)
        propertyList[change.key] = HexColor::hexStringForColor(change.color);
    return propertyList;
}

}
