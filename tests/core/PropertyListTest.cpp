/*
 * Checks that values survive the way to a property list and back, and that input which is no
 * usable dictionary is refused. Values go out through `toXml` or `writeFile` and return through
 * `fromBytes` or `readDictionaryFile`; the file forms run in a temporary folder. The tests also
 * fix what is lost on purpose: nulls when writing, dates and data when reading. Nesting is tried
 * on both sides of `PropertyList::maxDepth`, with input built by `deepDictionary`.
 */
#include "platform/core/PropertyList.h"

#include "tests/support/CaseNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>

using core::PropertyList;
using core::Value;

namespace {

// One dictionary with the values most easily changed on the way. The texts "2" and "0" must not
// turn into numbers, nor the real 1.0 into the integer 1. The markup needs escaping in XML, and 1
// << 40 does not fit in 32 bits.
Value everyKind()
{
    return Value {
        { "text", "Tintwright" },
        { "digits", "2" },
        { "zero text", "0" },
        { "empty", "" },
        { "markup", "a <b> & \"c\" 'd'" },
        { "unicode", "Caf\xC3\xA9 \xE2\x9C\x93" },
        { "yes", true },
        { "no", false },
        { "zero", 0 },
        { "negative", -5 },
        { "large", std::int64_t(1) << 40 },
        { "real", 0.35 },
        { "whole real", 1.0 },
        { "tiny real", 1e-300 },
        { "list", Value::array({ "#00FF00FF", 3, true }) },
        { "empty list", Value::array() },
        { "dictionary", Value { { "Small", 14 }, { "inner", Value { { "x", Value::array({ 1.5 }) } } } } },
        { "empty dictionary", Value::object() },
    };
}

TEST(PropertyListTest, RoundTripsThroughARealFileKeepingKinds)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    Value original = everyKind();

    auto written = PropertyList::writeFile(path, original);
    // Asserted rather than expected, since the lines below dereference the results and have
    // nothing to read after a failure.
    ASSERT_TRUE(testsupport::succeeded(written));
    auto back = PropertyList::readDictionaryFile(path);
    ASSERT_TRUE(testsupport::succeeded(back));

    EXPECT_EQ(*back, original); // nlohmann equality also tells integers from reals and texts from numbers
    for (auto it = original.begin(); it != original.end(); ++it) {
        ASSERT_TRUE(back->contains(it.key())) << it.key();
        // Compares the stored kind itself, so a real 1.0 that came back as the integer 1 fails
        // here under its own key. The loop walks the top-level keys; nested values are covered by
        // the whole comparison above.
        EXPECT_EQ((*back)[it.key()].type(), it.value().type()) << it.key();
    }
    EXPECT_TRUE((*back)["whole real"].is_number_float());
    EXPECT_TRUE((*back)["digits"].is_string());
}

TEST(PropertyListTest, WritesTheStandardXmlForm)
{
    auto xml = PropertyList::toXml(Value { { "theme-version", "2" }, { "retina", false }, { "size", 3 }, { "alpha", 0.5 } });
    ASSERT_TRUE(testsupport::succeeded(xml));
    // Looks for fragments instead of comparing the whole text, which leaves key order and
    // indentation free.
    EXPECT_NE(xml->find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
    EXPECT_NE(xml->find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(xml->find("<key>theme-version</key>"), std::string::npos);
    EXPECT_NE(xml->find("<string>2</string>"), std::string::npos);
    EXPECT_NE(xml->find("<false/>"), std::string::npos);
    EXPECT_NE(xml->find("<integer>3</integer>"), std::string::npos);
    EXPECT_NE(xml->find("<real>0.5</real>"), std::string::npos);
}

TEST(PropertyListTest, LeavesNullsOutAndRefusesANullRoot)
{
    // A null takes its key with it in a dictionary, and in an array the gap closes: [1, null, 2]
    // reads back as [1, 2].
    auto xml = PropertyList::toXml(Value { { "gone", nullptr }, { "list", Value::array({ 1, nullptr, 2 }) } });
    ASSERT_TRUE(testsupport::succeeded(xml));
    auto back = PropertyList::fromBytes(*xml);
    ASSERT_TRUE(testsupport::succeeded(back));
    EXPECT_EQ(*back, (Value { { "list", Value::array({ 1, 2 }) } }));

    EXPECT_FALSE(PropertyList::toXml(nullptr).ok());
    testsupport::TemporaryFolder folder;
    auto result = PropertyList::writeFile(folder / "null.plist", nullptr);
    ASSERT_FALSE(result.ok());
    // The refusal carries both an error code and the path meant for the file, and it leaves no
    // file behind, not even an empty one.
    EXPECT_EQ(result.failure().code(), std::errc::invalid_argument);
    EXPECT_EQ(result.failure().path(), folder / "null.plist");
    EXPECT_FALSE(std::filesystem::exists(folder / "null.plist"));
}

TEST(PropertyListTest, ReadsBinaryPropertyLists)
{
    // Built with libplist directly, so the reader is tested on binary input that does not come
    // from `PropertyList` itself. The dictionary takes ownership of the nodes put into it, and the
    // one `plist_free` releases them all.
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "name", plist_new_string("Tintwright"));
    plist_dict_set_item(dictionary, "retina", plist_new_bool(0));
    plist_dict_set_item(dictionary, "size", plist_new_uint(16));
    char* binary = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(dictionary, &binary, &length);
    plist_free(dictionary);
    // The length is passed along because binary data may hold zero bytes, where a plain C string
    // would end. The buffer is freed before the comparison, so the value must own its texts and
    // not point into it.
    auto value = PropertyList::fromBytes(std::string_view(binary, length));
    std::free(binary);
    ASSERT_TRUE(testsupport::succeeded(value));
    EXPECT_EQ(*value, (Value { { "name", "Tintwright" }, { "retina", false }, { "size", 16 } }));
}

TEST(PropertyListTest, LeavesOutKindsWithoutAValue)
{
    // Data and dates have no counterpart in `Value`. In the dictionary their keys go too, and in
    // the array only the integer stays, giving [1]; the rest of the document is still read.
    auto value = PropertyList::fromBytes(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>kept</key><string>yes</string>
  <key>blob</key><data>AAEC</data>
  <key>when</key><date>2014-01-01T00:00:00Z</date>
  <key>list</key><array><data>AAEC</data><integer>1</integer></array>
</dict></plist>)");
    ASSERT_TRUE(testsupport::succeeded(value));
    EXPECT_EQ(*value, (Value { { "kept", "yes" }, { "list", Value::array({ 1 }) } }));
}

// A dictionary root holding arrays inside arrays: `containers` nested containers in all.
std::string deepDictionary(int containers)
{
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>deep</key>";
    // Starts at 1 because the dictionary is the first container: 3 gives the dictionary and two
    // arrays. With 1 the key has no value at all.
    for (int i = 1; i < containers; ++i)
        xml += "<array>";
    for (int i = 1; i < containers; ++i)
        xml += "</array>";
    return xml + "</dict></plist>";
}

TEST(PropertyListTest, AcceptsNestingUpToTheLimit)
{
    testsupport::TemporaryFolder folder;
    // Exactly `maxDepth` containers must pass; the "too deep" case below adds one more and must
    // fail.
    testsupport::writeBytes(folder / "deep.plist", deepDictionary(PropertyList::maxDepth));
    EXPECT_TRUE(testsupport::succeeded(PropertyList::readDictionaryFile(folder / "deep.plist")));
}

// The label names the case in test output, which matters here because the bytes may be invalid
// UTF-8 or enormous.
struct UnreadableCase {
    const char* label;
    std::string bytes;
};

void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.label;
}

class UnreadableDictionaryTest : public testing::TestWithParam<UnreadableCase> { };

TEST_P(UnreadableDictionaryTest, ReadsNothing)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    testsupport::writeBytes(path, GetParam().bytes);
    EXPECT_FALSE(PropertyList::readDictionaryFile(path).ok());
}

// The array and text roots are well-formed property lists, refused because `readDictionaryFile`
// accepts only a dictionary. The case with 200000 containers checks that the depth limit stops the
// reading before deep nesting can exhaust the stack.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableDictionaryTest,
    testing::Values(UnreadableCase { "empty", "" },
        UnreadableCase { "not a property list", "hello" },
        UnreadableCase { "json", R"({"name": "Tintwright"})" },
        UnreadableCase { "truncated", "<plist version=\"1.0\"><dict><key>a</key><string>x</str" },
        UnreadableCase { "array root", "<plist version=\"1.0\"><array><string>x</string></array></plist>" },
        UnreadableCase { "text root", "<plist version=\"1.0\"><string>x</string></plist>" },
        UnreadableCase { "invalid utf8 text", "<plist version=\"1.0\"><dict><key>a</key><string>\xFF\xFE</string></dict></plist>" },
        UnreadableCase { "invalid utf8 key", "<plist version=\"1.0\"><dict><key>\xC3</key><string>x</string></dict></plist>" },
        UnreadableCase { "too deep", deepDictionary(PropertyList::maxDepth + 1) },
        UnreadableCase { "far too deep", deepDictionary(200000) }), testsupport::LabelName());

TEST(PropertyListTest, ReadsNothingFromMissingFilesAndFolders)
{
    testsupport::TemporaryFolder folder;
    EXPECT_FALSE(PropertyList::readDictionaryFile(folder / "missing.plist").ok());
    // A folder exists but holds no bytes to read, so it must give a failure and not an empty
    // dictionary.
    EXPECT_FALSE(PropertyList::readDictionaryFile(folder.path()).ok());
}

}
