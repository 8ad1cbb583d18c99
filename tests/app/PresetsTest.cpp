// The built-in presets: each passes every pair of `check`, a new theme made from one keeps passing, and the
// set holds light and dark themes and a high-contrast one.

#include "platform/core/PropertyList.h"
#include "tests/support/Program.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::Program;

const fs::path presets = fs::path(TW_SOURCE_DIR) / "resources/presets";

// WCAG 2's relative luminance of "#RRGGBBAA".
double luminance(const std::string& hex)
{
    double sum = 0;
    const double weights[] = { 0.2126, 0.7152, 0.0722 };
    for (int i = 0; i < 3; ++i) {
        // The pairs start at offsets 1, 3 and 5, past the "#"; the alpha pair at 7 is not read.
        double c = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
        // Each channel is turned from its sRGB encoding into linear light before it is weighted.
        // "#808080FF" therefore comes to about 0.22, not 0.5, and would count as dark below.
        sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The ratios of the check report's text lines ("part: key on keys  4.79  pass").
std::vector<double> textRatios(const std::string& report)
{
    std::vector<double> ratios;
    // The whole line has to match, so lines of another shape are skipped. Two spaces set off the
    // ratio and the verdict; group 1 is the ratio, such as 4.79.
    std::regex line(R"(^[a-z-]+: \S+ on .*  (\d+\.\d+)  (pass|fail)$)");
    std::istringstream lines(report);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line))
            ratios.push_back(std::stod(match[1]));
    }
    return ratios;
}

TEST(PresetsTest, EveryPresetPassesEveryPairOfCheckAndSoDoesAThemeMadeFromIt)
{
    testsupport::TemporaryFolder folder;
    int light = 0, dark = 0, highContrast = 0, count = 0;
    for (const auto& entry : fs::directory_iterator(presets)) {
        auto name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++count;
        // Checks the preset's own file. Further down the same check runs on a theme made from it,
        // found by name in the device root that "new" wrote to.
        auto checked = Program::run({ TW_PROGRAM, "--device-root", (folder / "device").string(), "--quiet", "check", "--theme", entry.path().string() });
        EXPECT_EQ(checked.status, 0) << checked.standardOutput;
        // Texts and the colours that must stay apart for every kind of colour vision.
        EXPECT_THAT(checked.standardOutput, testing::HasSubstr("closest under"));
        auto ratios = textRatios(checked.standardOutput);
        // Guards the pattern in textRatios: if the report's format changed, no line would match
        // and the contrast count below would mean nothing.
        EXPECT_GE(ratios.size(), 9u);
        // The lowest ratio decides, so a single text at 6.99 keeps a preset out. The test for
        // empty comes first because min_element would then return end(), which must not be
        // dereferenced.
        if (!ratios.empty() && *std::min_element(ratios.begin(), ratios.end()) >= 7.0)
            ++highContrast;

        // All presets share one device root, so each theme gets a name of its own.
        auto made = Program::run({ TW_PROGRAM, "--device-root", (folder / "device").string(), "--quiet", "new",
            "From " + name, "--from-preset", name });
        ASSERT_EQ(made.status, 0) << made.standardError;
        auto again = Program::run({ TW_PROGRAM, "--device-root", (folder / "device").string(), "--quiet",
            "--theme-name", "From " + name, "check" });
        EXPECT_EQ(again.status, 0) << again.standardOutput;

        auto plist = core::PropertyList::readDictionaryFile(entry.path()).valueOr(core::Value());
        // A preset without this key is taken as opaque black, whose luminance is 0, and counts as
        // dark.
        auto background = plist.value("conversation-list-background-color", "#000000FF");
        (luminance(background) > 0.5 ? light : dark) += 1;
    }
    // An empty folder would skip the loop and its checks; the minimum counts catch that.
    EXPECT_GE(count, 8);
    EXPECT_GE(light, 3);
    EXPECT_GE(dark, 3);
    EXPECT_GE(highContrast, 1) << "a preset whose every text reads at 7:1 or more";
}

TEST(PresetsTest, AnUnknownPresetNamesThoseThereAreAndMakesNothing)
{
    testsupport::TemporaryFolder folder;
    auto outcome = Program::run({ TW_PROGRAM, "--device-root", (folder / "device").string(), "new", "Night", "--from-preset", "Nope" });
    EXPECT_EQ(outcome.status, 1);
    // Only the start of the list is matched, so a preset listed after Ember can be added without
    // changing this test.
    EXPECT_THAT(outcome.standardError, testing::HasSubstr("No preset named \"Nope\"; the presets are: Daylight, Ember"));
    EXPECT_FALSE(fs::exists(folder / "device/var/mobile/Documents/Tintwright/Themes/Night"));
}

}
