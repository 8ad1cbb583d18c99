/*
 * Holds the shipped catalogue to rules stricter than the reader's own. The fixture reads the file
 * anew for each test while capturing the log, so an entry that the reader skips shows up as a log
 * line. The tests then check the records one by one, look for the colour keys a theme needs, and
 * make sure that the options cover the different kinds of value.
 */
#include "model/ElementCatalogue.h"
#include "model/HexColor.h"
#include "model/ThemeSections.h"

#include "tests/support/Catalogue.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The catalogue that ships in resources/.
class ResourceCatalogueTest : public testing::Test {
protected:
    // The members are constructed before this body runs, so the log is already being captured when
    // the file is read. Reading in an initialiser placed ahead of log would lose that.
    ResourceCatalogueTest()
    {
        records = testsupport::catalogueRecords(std::filesystem::path(TW_SOURCE_DIR) / "resources" / "initialDatasource.txt");
    }

    testsupport::LogCapture log;
    tintwright::ThemeElementList records;
};

TEST_F(ResourceCatalogueTest, EveryEntryFollowsTheFormat)
{
    EXPECT_GE(records.size(), 20u);
    EXPECT_TRUE(log.lines().empty()) << "skipped: " << (log.lines().empty() ? "" : log.lines()[0]);

    std::set<std::string> keys;
    std::set<std::string> names;
    for (const auto& record : records) {
        const auto& key = record->key;
        // insert reports false in second when the key is already in the set, so one call both
        // records the key and detects a repeat.
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        EXPECT_TRUE(names.insert(record->name).second) << "duplicate name " << record->name;
        EXPECT_FALSE(record->description.empty()) << key;
        EXPECT_TRUE(record->section) << key;
        // The two kinds exclude each other here: an option element has a default value and no
        // color, a colour element has a color and no value.
        if (record->isOptionElement()) {
            EXPECT_FALSE(record->color) << key;
            ASSERT_FALSE(record->value.is_null()) << key;
            // A default that is not among the options would leave an element whose starting value
            // matches no choice.
            bool offered = false;
            for (const auto& option : *record->options)
                offered = offered || core::valueEquals(option.value, record->value);
            EXPECT_TRUE(offered) << key << ": the default value is one of the options";
        } else {
            EXPECT_TRUE(record->value.is_null()) << key;
            // Must hold before *record->color is read below. That comparison accepts only a hash
            // sign and eight upper-case digits: #abc would come back as #AABBCCFF and fail.
            ASSERT_TRUE(record->color) << key;
            // Stored in the written form, so the picker and the save read back what is listed.
            EXPECT_EQ(tintwright::HexColor::hexStringForColor(tintwright::HexColor::colorFromHexString(record->colorText())),
                *record->color) << key;
        }
    }
    EXPECT_GE(tintwright::ThemeSections::build(records).size(), 4u);
}

TEST_F(ResourceCatalogueTest, HasTheColourElementsTheThemeNeeds)
{
    for (const char* key : { "green-balloon-colors_1", "green-balloon-colors_2", "blue-balloon-colors_1", "blue-balloon-colors_2",
             "gray-balloon-colors_1", "gray-balloon-colors_2", "list-background-image", "unread-indicator-image" }) {
        auto it = std::find_if(records.begin(), records.end(), [&](const auto& record) { return record->key == key; });
        // Ends the test for a missing key, because the lines below follow the iterator.
        ASSERT_NE(it, records.end()) << key;
        EXPECT_FALSE((*it)->isOptionElement()) << key;
        EXPECT_FALSE((*it)->colorText().empty()) << key;
    }
}

// The flags gather over the options of all elements, so one element need not offer every kind.
// They show that the shipped file exercises text, numbers and booleans.
TEST_F(ResourceCatalogueTest, OptionElementsOfferTextsNumbersAndBooleans)
{
    int optionElements = 0;
    bool text = false, number = false, boolean = false;
    for (const auto& record : records) {
        if (!record->isOptionElement())
            continue;
        ++optionElements;
        for (const auto& option : *record->options) {
            text = text || option.value.is_string();
            number = number || option.value.is_number();
            boolean = boolean || option.value.is_boolean();
        }
    }
    EXPECT_GE(optionElements, 3);
    EXPECT_TRUE(text);
    EXPECT_TRUE(number);
    EXPECT_TRUE(boolean);
}

}
