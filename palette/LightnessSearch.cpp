/*
 * Searches for the smallest shared lightness step that makes a set of colours pass a caller's
 * test. For each direction it walks in coarse steps to the first pass, then halves the gap between
 * the last failure and that pass. The two directions' results are compared by their largest
 * distance from the originals. Candidates are tested in their stored form, and the winner is
 * rebuilt from a step that passed.
 */
#include "palette/LightnessSearch.h"

#include "palette/GamutMapping.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

// Coarse enough to be quick, fine enough that no passing stretch of lightness is stepped over in
// practice; the edge found is then refined by halving.
constexpr double coarseStep = 0.01;
// Twelve halvings narrow a gap of 0.01 to about 0.0000024.
constexpr int refinements = 12;

}

std::optional<LightnessSearch::Found> LightnessSearch::nearest(const std::vector<ui::Color>& colors, const Test& passes,
    const Store& stored)
{
    std::vector<OkLch> lch;
    std::vector<OkLab> original;
    std::vector<double> alphas;
    double lightest = 0;
    double darkest = 1;
    for (const auto& color : colors) {
        lch.push_back(OkLch::fromColor(color));
        original.push_back(OkLab::fromColor(color));
        alphas.push_back(color.alpha());
        lightest = std::max(lightest, lch.back().lightness);
        darkest = std::min(darkest, lch.back().lightness);
    }
    auto distanceOf = [&](const std::vector<ui::Color>& candidate) {
        double largest = 0;
        for (std::size_t i = 0; i < candidate.size(); ++i)
            largest = std::max(largest, OkLab::fromColor(candidate[i]).distance(original[i]));
        return largest;
    };
    // Colours that already pass come back as they are, without going through `stored`. This also
    // establishes that step 0 fails, which the search below starts from.
    if (passes(colors))
        return Found { colors, 0 };
    auto moved = [&](double step) {
        std::vector<ui::Color> result;
        result.reserve(lch.size());
        for (std::size_t i = 0; i < lch.size(); ++i) {
            OkLch color = lch[i];
            color.lightness = std::clamp(color.lightness + step, 0.0, 1.0);
            result.push_back(stored(GamutMapping::toSrgb(color, alphas[i])));
        }
        return result;
    };

    std::optional<Found> best;
    // Upwards as far as the lightest colour reaches white, downwards until the darkest reaches black.
    for (double limit : { 1 - lightest, -darkest }) {
        double direction = limit < 0 ? -1 : 1;
        double reach = std::abs(limit);
        double failing = 0;
        std::optional<double> passing;
        for (double step = coarseStep; !passing; step += coarseStep) {
            // The last step is cut to the reach so that the end itself is tested: a reach of 0.035
            // tries 0.01, 0.02, 0.03 and 0.035.
            double at = std::min(step, reach);
            if (passes(moved(direction * at)))
                passing = at;
            else
                failing = at;
            if (at >= reach)
                break;
        }
        if (!passing)
            continue;
        for (int i = 0; i < refinements; ++i) {
            // `passing` only ever takes a step that was tested and passed, so stopping after any
            // round leaves a valid answer.
            double middle = (failing + *passing) / 2;
            if (passes(moved(direction * middle)))
                passing = middle;
            else
                failing = middle;
        }
        auto candidate = moved(direction * *passing);
        double distance = distanceOf(candidate);
        // On equal distances the lighter result stays, as upwards is tried first.
        if (!best || distance < best->distance)
            best = Found { std::move(candidate), distance };
    }
    return best;
}

}
