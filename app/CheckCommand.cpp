/*
 * Measures how readable a theme is and reports it as text and as an exit status. The theme is
 * loaded once and used twice: drawn with its background to get the text pairs, and read as a
 * preview theme for the colours that must stay distinct. Both loops add to one report and to one
 * verdict, and the helpers above run only format lines. The report is written in one go at the
 * end, after which the verdict becomes the status.
 */
#include "app/CheckCommand.h"

#include "app/KeptBackgroundPicture.h"
#include "app/ThemeArgument.h"
#include "model/HexColor.h"
#include "palette/Contrast.h"
#include "palette/Distinction.h"
#include "palette/Vision.h"
#include "platform/core/Log.h"
#include "preview/PreviewTheme.h"
#include "preview/TextPairs.h"
#include "preview/ThemeDistinctions.h"
#include "preview/ThemeFixes.h"
#include "preview/ThemePreview.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>

namespace tintwright {

namespace {

// Puts " + " between keys but not before the first: keys a and b give "a + b", and an empty list
// gives an empty string.
std::string joined(const std::vector<std::string_view>& keys)
{
    std::string text;
    for (auto key : keys)
        text += (text.empty() ? "" : " + ") + std::string(key);
    return text;
}

std::string pairLine(const TextPair& pair, double ratio, bool apca)
{
    // Over a photo there is no single background colour to name, so the line has its own form and
    // ends here, without Lc even when that was asked for.
    if (pair.onPhoto)
        return fmt::format("{} on photo: {:.2f} at the worst 5 %, {}", pair.part, Contrast::shownRatio(ratio),
            Contrast::passes(ratio) ? "pass" : "fail");
    // Pass or fail is decided on the full ratio; only the number printed goes through shownRatio.
    std::string line = fmt::format("{}: {} on {}  {:.2f}  {}", pair.part, pair.textKey, joined(pair.backgroundKeys),
        Contrast::shownRatio(ratio), Contrast::passes(ratio) ? "pass" : "fail");
    if (apca)
        line += fmt::format("  Lc {:.1f}", pair.colors.weakestLightnessContrast());
    return line;
}

std::string suggestionLines(const ThemeFix& fix)
{
    std::string lines;
    for (const auto& suggestion : fix.suggestions) {
        std::string changes;
        for (const auto& change : suggestion.changes)
            changes += fmt::format(" {} {}", change.key, HexColor::hexStringForColor(change.color));
        lines += fmt::format("  suggest {}:{}", suggestion.moves, changes);
        // A suggestion whose ratio is 0 has none to show, and the figure is left out.
        if (suggestion.ratio > 0)
            lines += fmt::format("  {:.2f}", Contrast::shownRatio(suggestion.ratio));
        lines += fmt::format("  (ΔE {:.3f})\n", suggestion.distance);
    }
    // The reason can stand beside suggestions: with none the line begins "no fix", otherwise "only
    // one fix".
    if (!fix.whyNot.empty())
        lines += fmt::format("  {}: {}\n", fix.suggestions.empty() ? "no fix" : "only one fix", fix.whyNot);
    return lines;
}

// Over a photo: the veil that passes, or black or white text.
std::string photoSuggestionLines(const TextPair& pair)
{
    std::string lines;
    // The two remedies are independent, so a pair may get both lines, one of them, or the closing
    // line that says neither helps.
    if (pair.dimThatPasses)
        lines += fmt::format("  suggest dim {:.2f} (tintwright background --dim {:.2f})\n", *pair.dimThatPasses, *pair.dimThatPasses);
    if (pair.textThatPasses)
        lines += fmt::format("  suggest {} {}\n", pair.textKey, HexColor::hexStringForColor(*pair.textThatPasses));
    if (lines.empty())
        lines = "  no fix: neither a veil nor black or white text reads over this photo; blur it or move it\n";
    return lines;
}

}

CLI::App* CheckCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("check",
        "Check the contrast of every text of the theme against what lies behind it (4.5:1 or more passes), and "
        "that the sent SMS and sent iMessage balloons, and the unread indicator and the list background, stay "
        "apart for every kind of colour vision (an OKLab distance of 0.10 or more between the colours as each "
        "kind sees them passes)");
    command->add_option("--theme", m_theme,
        "A theme folder or its Info.plist (XML or binary); default: the theme a save would write now");
    command->add_flag("--suggest", m_suggest,
        "Under each failing line, the nearest fixes: the text, or the background, moved along OKLCH lightness");
    command->add_flag("--apca", m_apca, "Add APCA's lightness contrast Lc to each text, as advice");
    // The accepted names are fixed here, and run dereferences the result of Visions::named without
    // a test, so a name added to this list must be known there too.
    command->add_option("--vision", m_vision,
        fmt::format("Also give the texts as this kind of colour vision sees them, as advice: {}", Visions::acceptedNames()))
        ->check(CLI::IsMember({ "normal", "protanopia", "deuteranopia", "tritanopia", "achromatopsia" }));
    command->fallthrough();
    return command;
}

int CheckCommand::run()
{
    // Status 2 is kept apart from 1, so a script can tell a theme that could not be checked from
    // one that failed.
    auto theme = ThemeArgument::load(m_theme);
    if (!theme.ok()) {
        core::log("Cannot check: {}", theme.failure().message());
        return 2;
    }
    auto preview = PreviewTheme::fromPropertyList(*theme);
    ThemePreview drawn(*theme);
    // The kept picture goes into the drawing before its pairs are asked for, so that text lying on
    // the photo can be judged against it.
    KeptBackgroundPicture::showIn(drawn, m_theme);
    auto pairs = drawn.pairs();
    bool allPass = true;
    std::string report;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        report += pairLine(pairs[i], pairs[i].ratio, m_apca) + "\n";
        // One failure settles the verdict, but the loop goes on so that the report covers every
        // pair.
        allPass = allPass && pairs[i].passes();
        // The fix for a plain pair is sought with the whole list and its index, not the pair
        // alone; over a photo the pair already carries its own remedies.
        if (m_suggest && !pairs[i].passes())
            report += pairs[i].onPhoto ? photoSuggestionLines(pairs[i]) : suggestionLines(ThemeFixes::forPair(pairs, i));
    }
    for (const auto& distinction : ThemeDistinctions::of(preview)) {
        // The distance is cut, not rounded, to two decimals: 0.0999 prints as 0.09, where rounding
        // would print 0.10, the passing limit, beside the word fail.
        report += fmt::format("{} / {}: closest under {}  {:.2f}  {}\n", distinction.firstPart, distinction.secondPart,
            Visions::name(distinction.closest.vision), std::floor(distinction.closest.distance * 100) / 100,
            distinction.passes() ? "pass" : "fail");
        allPass = allPass && distinction.passes();
        if (m_suggest && !distinction.passes())
            report += suggestionLines(ThemeFixes::forDistinction(distinction));
    }
    // This section is added after the verdict is complete and never touches allPass, so a text
    // that fails here does not change the status.
    if (m_vision) {
        auto vision = *Visions::named(*m_vision);
        report += fmt::format("As {} sees the texts (advice; normal vision is the gate):\n", Visions::name(vision));
        for (const auto& pair : pairs) {
            // Over a photo only its own pixels tell, and they are not simulated.
            if (!pair.onPhoto)
                report += pairLine(pair, pair.colors.lowestRatioAs(vision), false) + "\n";
        }
    }
    // A full disk or closed pipe may show only when the buffer is flushed, so both calls are
    // checked. A report that was not delivered gives 2 even if everything passed.
    if (std::fputs(report.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        core::log("Could not write the report to standard output");
        return 2;
    }
    return allPass ? 0 : 1;
}

}
