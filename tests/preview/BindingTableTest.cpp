/*
 * Holds the binding table against the catalogue and against real drawings. The first test compares
 * keys and defaults with the theme built from the catalogue. The parameterised test then draws
 * that theme twice, with one key changed in between, and compares the differing pixels with the
 * frames of the parts the table lists for the key. The table supplies both the cases and the
 * expectations, so a catalogue key absent from it gets no drawing case and only the size
 * comparison in the first test can notice it.
 */
#include "model/ElementCatalogue.h"
#include "preview/ThemeBindings.h"
#include "preview/TextPairs.h"
#include "tests/preview/PreviewDrawing.h"
#include "tests/support/Catalogue.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using tintwright::ThemeBindings;

namespace {

// The theme a save of the untouched catalogue writes.
core::Value catalogueTheme()
{
    core::Value theme = core::Value::object();
    for (const auto& record : testsupport::catalogueRecords(std::filesystem::path(TW_SOURCE_DIR) / "resources/initialDatasource.txt")) {
        // A record that is neither an option nor has a colour still gets its key, with a
        // default-constructed value, so that the size comparison counts it.
        theme[record->key] = record->isOptionElement() ? record->value : (record->color ? core::Value(*record->color) : core::Value());
    }
    return theme;
}

TEST(BindingTableTest, BindsEveryCatalogueKeyWithTheCataloguesOwnValueAsItsDefault)
{
    auto theme = catalogueTheme();
    // Equal sizes, together with the lookup of each bound key below, leave no catalogue key
    // unbound as long as the table's keys are distinct.
    ASSERT_EQ(theme.size(), ThemeBindings::all().size());
    for (const auto& binding : ThemeBindings::all()) {
        ASSERT_TRUE(theme.contains(binding.key)) << binding.key;
        EXPECT_TRUE(core::valueEquals(theme[binding.key], binding.defaultValue)) << binding.key;
        EXPECT_FALSE(binding.parts.empty()) << binding.key;
    }
}

// Another value of the key's kind, drawn differently from the default.
struct Change {
    // Borrowed from the binding's own string, so the table has to outlive the test cases.
    const char* key;
    core::Value value;
};

// Builds the cases from the table, so a new binding of a known kind is covered without an edit
// here. A new kind needs its own branch, or its keys get no case.
std::vector<Change> changes()
{
    std::vector<Change> list;
    for (const auto& binding : ThemeBindings::all()) {
        switch (binding.kind) {
        case tintwright::BindingKind::Color:
        case tintwright::BindingKind::ImageColor: list.push_back({ binding.key.c_str(), "#FF00FF80" }); break;
        case tintwright::BindingKind::Style:
            // Both styles have to draw differently from the catalogue's, since a change that
            // leaves the picture as it was fails the test.
            list.push_back({ binding.key.c_str(), "square" });
            list.push_back({ binding.key.c_str(), "classic" });
            break;
        case tintwright::BindingKind::FontSize: list.push_back({ binding.key.c_str(), 20 }); break;
        case tintwright::BindingKind::Strength: list.push_back({ binding.key.c_str(), 0 }); break;
        case tintwright::BindingKind::Switch: list.push_back({ binding.key.c_str(), false }); break;
        }
    }
    return list;
}

class BoundKeyTest : public testing::TestWithParam<Change> { };

// Changing a key changes pixels in each part bound to it, and no pixel outside those parts and the
// parts whose text is checked against it (their warning badges may come or go).
TEST_P(BoundKeyTest, ChangesThePixelsOfItsOwnPartsAndNothingElse)
{
    const auto& change = GetParam();
    auto theme = catalogueTheme();
    auto before = preview_test::draw(theme);
    theme[change.key] = change.value;
    auto after = preview_test::draw(theme);

    const auto& binding = ThemeBindings::of(change.key);
    std::set<std::string_view> allowed(binding.parts.begin(), binding.parts.end());
    for (const auto& pair : tintwright::TextPairs::of(tintwright::PreviewTheme::fromPropertyList(theme))) {
        if (pair.textKey == change.key || std::count(pair.backgroundKeys.begin(), pair.backgroundKeys.end(), change.key))
            allowed.insert(pair.part);
    }
    std::vector<ui::Rect> frames;
    // Frames come from both pictures because a change can move or resize a part: with a larger
    // font, a pixel may lie only in the old frame or only in the new one.
    for (const auto* picture : { &before, &after }) {
        for (auto part : allowed) {
            auto drawn = preview_test::framesOf(*picture, part);
            frames.insert(frames.end(), drawn.begin(), drawn.end());
        }
    }

    auto changed = preview_test::changedPixels(before, after);
    // Without this, a key that has no effect would pass the loop over the changed pixels, which
    // would have nothing to check.
    ASSERT_FALSE(changed.empty());
    for (const auto& pixel : changed) {
        // A glyph's ink may reach a little past its text's logical box.
        bool inside = std::any_of(frames.begin(), frames.end(), [&](const ui::Rect& frame) { return preview_test::within(pixel, frame, 1); });
        // Stops at the first stray pixel; otherwise one wrong binding could print a message for
        // thousands of them.
        ASSERT_TRUE(inside) << "pixel (" << pixel.x << ", " << pixel.y << ") changed outside the parts of " << change.key;
    }
    // The converse check covers the bound parts only, as a part allowed just for its badge need
    // not change. No margin is given here, so the changed pixel must overlap the frame itself.
    for (auto part : binding.parts) {
        auto drawn = preview_test::framesOf(before, part);
        auto own = preview_test::framesOf(after, part);
        drawn.insert(drawn.end(), own.begin(), own.end());
        bool touched = std::any_of(changed.begin(), changed.end(), [&](const preview_test::PixelPoint& pixel) {
            return std::any_of(drawn.begin(), drawn.end(), [&](const ui::Rect& frame) { return preview_test::within(pixel, frame); });
        });
        EXPECT_TRUE(touched) << change.key << " left " << part << " as it was";
    }
}

std::string caseName(const testing::TestParamInfo<Change>& info)
{
    const auto& value = info.param.value;
    // The value belongs in the name because a style key has two cases, and GoogleTest needs
    // distinct names. Strings are taken without the quotes dump() would add; a size case reads
    // "message-font-size 20" before testName gets it.
    return testsupport::testName(info.param.key + std::string(" ") + (value.is_string() ? value.get<std::string>() : value.dump()));
}

INSTANTIATE_TEST_SUITE_P(EveryKey, BoundKeyTest, testing::ValuesIn(changes()), caseName);

}
