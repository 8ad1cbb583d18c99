/*
 * Makes a theme from a seed colour and picks the scheme that needs the least veil over the photo.
 * For a candidate scheme, generate() derives the key changes, applies them through withChanges,
 * and has a ThemePreview with the photo tell how much veil the texts need.
 */
#include "preview/PhotoTheme.h"

#include "model/HexColor.h"
#include "model/ThemePropertyList.h"
#include "preview/GeneratedTheme.h"
#include "preview/ThemePreview.h"

#include <algorithm>

namespace tintwright {

namespace {

// The least veil under which every timestamp of the theme reads over the photo.
std::optional<double> dimTheTextsNeed(const core::Value& predefinedDict, const ThemeElementList& records,
    std::shared_ptr<const ui::Image> placed)
{
    ThemePreview preview(ThemePropertyList::build(predefinedDict, records));
    preview.setBackgroundPhoto(std::move(placed));
    std::optional<double> dim = 0;
    for (const auto& pair : preview.pairs()) {
        if (!pair.onPhoto || pair.passes())
            continue;
        // The neediest text decides: 0.2 and 0.35 give 0.35. One text that no veil helps empties
        // the result, and it stays empty for the rest.
        dim = dim && pair.dimThatPasses ? std::optional(std::max(*dim, *pair.dimThatPasses)) : std::nullopt;
    }
    return dim;
}

}

// Unchanged records are shared with the given list, and option elements are kept even when a
// change names their key.
ThemeElementList PhotoTheme::withChanges(const ThemeElementList& records, const std::vector<KeyChange>& changes)
{
    ThemeElementList changed;
    for (const auto& record : records) {
        auto change = std::find_if(changes.begin(), changes.end(), [&](const KeyChange& c) { return c.key == record->key; });
        if (record->isOptionElement() || change == changes.end()) {
            changed.push_back(record);
            continue;
        }
        // The list holds pointers, so the colour is set on a copy to leave the caller's record as
        // it was.
        auto copy = std::make_shared<ThemeElement>(*record);
        copy->color = HexColor::hexStringForColor(change->color);
        changed.push_back(std::move(copy));
    }
    return changed;
}

PhotoTheme PhotoTheme::generate(const core::Value& predefinedDict, const ThemeElementList& records, const ui::Color& seed,
    Harmony harmony, std::optional<Scheme> scheme, std::shared_ptr<const ui::Image> placed)
{
    PhotoTheme best { .scheme = scheme.value_or(Scheme::Light), .changes = {}, .dim = std::nullopt };
    const std::vector<Scheme> candidates = scheme ? std::vector { *scheme } : std::vector { Scheme::Light, Scheme::Dark };
    for (Scheme candidate : candidates) {
        auto changes = GeneratedTheme::changes(seed, candidate, harmony);
        auto needed = dimTheTextsNeed(predefinedDict, withChanges(records, changes), placed);
        // On a tie the earlier candidate stays, so Light wins over Dark.
        if (needed && (!best.dim || *needed < *best.dim))
            best = { .scheme = candidate, .changes = std::move(changes), .dim = needed };
    }
    // When no candidate passes, the requested scheme, or Light, is still returned with its
    // changes, and an empty dim tells the caller.
    if (best.changes.empty())
        best.changes = GeneratedTheme::changes(seed, best.scheme, harmony);
    return best;
}

}
