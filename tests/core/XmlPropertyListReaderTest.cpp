/*
 * Fixes which XML property lists the reader accepts, what values they become and which it refuses.
 * Most inputs are a root element wrapped by `document` in the usual prolog and `plist` element;
 * `utf16` turns a text into bytes of either order. Each goes to `XmlPropertyListReader::read` with
 * a depth limit, and the result is compared with an expected value or an expected refusal.
 * Separate tests cover nesting around the limit and a very large dictionary.
 */
#include "platform/core/XmlPropertyListReader.h"

#include "platform/core/PropertyList.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Succeeded.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using core::Value;
using core::XmlPropertyListReader;

namespace {

const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC "
                           "\"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// Wraps one root element as a complete file. Cases about a missing or broken wrapper build their
// text by hand instead.
std::string document(const std::string& root)
{
    return header + "<plist version=\"1.0\">" + root + "</plist>\n";
}

// The text in UTF-16, as the compiler encodes the literal, high byte first or low byte first.
std::string utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    for (char16_t unit : text) {
        // The unit U+263A splits into 0x26 and 0x3A. A character beyond 16 bits is already two
        // units in the literal, and each is split on its own.
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string { high, low } : std::string { low, high };
    }
    return bytes;
}

// The declaration names UTF-16 without a byte order, so the reader has to find the order from the
// mark or the first bytes. U+1F600 is stored as the pair D83D DE00, which tests that surrogates
// are joined.
const std::u16string utf16Document = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<plist version=\"1.0\"><dict>"
                                     u"<key>th\u00E8me</key><string>\u263A \U0001F600</string></dict></plist>\n";
// The same text in UTF-8: U+00E8 becomes C3 A8, and the surrogate pair becomes the single
// four-byte sequence F0 9F 98 80.
const Value utf16Value { { "th\xC3\xA8me", "\xE2\x98\xBA \xF0\x9F\x98\x80" } };

// An `expected` of `nullopt` means the reader must refuse the text. That differs from an empty
// dictionary, which is a value like the others.
struct ReadCase {
    const char* label;
    std::string xml;
    std::optional<Value> expected;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.label;
}

class XmlPropertyListReaderTest : public testing::TestWithParam<ReadCase> { };

TEST_P(XmlPropertyListReaderTest, ReadsAsTheFormSays)
{
    auto value = XmlPropertyListReader::read(GetParam().xml, core::PropertyList::maxDepth);
    // Stops here if success and expectation disagree, since the lines below dereference both. The
    // message shows what was read, or why it was refused.
    ASSERT_EQ(value.ok(), GetParam().expected.has_value()) << (value.ok() ? value->dump() : value.failure().message());
    if (value.ok()) {
        EXPECT_EQ(*value, *GetParam().expected) << value->dump();
        // `dump` writes a real as 3.0 and an integer as 3, so mixing up the two kinds shows in the
        // text.
        EXPECT_EQ(value->dump(), GetParam().expected->dump()) << "kinds kept";
    }
}

// Numbers are read up to the first character that does not fit: "12abc" gives 12, "2,5" gives 2.0,
// an empty integer 0. 18446744073709551615 is 2^64 - 1, all 64 bits set, which as a signed number
// is -1. A key without a value is dropped, but a value without a key refuses the whole text. Data
// is skipped inside a container, yet as the root it leaves nothing to return and so fails. The
// UTF-16 cut at 101 bytes leaves 50 whole units and half of another.
INSTANTIATE_TEST_SUITE_P(Cases, XmlPropertyListReaderTest,
    testing::Values(
        ReadCase { "every kind", document("<dict><key>s</key><string>x</string><key>i</key><integer>-7</integer>"
                                          "<key>r</key><real>0.35</real><key>t</key><true/><key>f</key><false/>"
                                          "<key>a</key><array><integer>1</integer><dict/></array></dict>"),
            Value { { "s", "x" }, { "i", -7 }, { "r", 0.35 }, { "t", true }, { "f", false },
                { "a", Value::array({ 1, Value::object() }) } } },
        ReadCase { "entities, character references, CDATA and comments in text",
            document("<dict><key>a&amp;b</key><string>&lt;x&gt; &#65;&#x263A;<![CDATA[<raw>&]]><!-- not text -->!</string></dict>"),
            Value { { "a&b", "<x> A\xE2\x98\xBA<raw>&!" } } },
        ReadCase { "spaces and line breaks in texts are kept", document("<dict><key> a </key><string> x\ny </string></dict>"),
            Value { { " a ", " x\ny " } } },
        ReadCase { "an empty string", document("<dict><key>a</key><string/></dict>"), Value { { "a", "" } } },
        ReadCase { "a later duplicate key wins", document("<dict><key>a</key><string>1</string><key>a</key><string>2</string></dict>"),
            Value { { "a", "2" } } },
        ReadCase { "a key without a value is dropped", document("<dict><key>a</key><string>1</string><key>b</key></dict>"),
            Value { { "a", "1" } } },
        ReadCase { "integers: hexadecimal, signed, spaced, cut at what is no digit",
            document("<array><integer>0x10</integer><integer>+5</integer><integer> 12 </integer><integer>12abc</integer>"
                     "<integer></integer><integer>-0x10</integer></array>"),
            Value::array({ 16, 5, 12, 12, 0, -16 }) },
        ReadCase { "an integer past 63 bits keeps its bit pattern", document("<array><integer>18446744073709551615</integer></array>"),
            Value::array({ -1 }) },
        ReadCase { "reals stay reals, whole ones too", document("<array><real>3</real><real> 2.5 </real><real>1e-300</real><real>2,5</real></array>"),
            Value::array({ 3.0, 2.5, 1e-300, 2.0 }) },
        ReadCase { "dates and data are left out", document("<dict><key>d</key><date>2014-01-01T00:00:00Z</date><key>b</key><data>AAEC</data>"
                                                           "<key>l</key><array><data>AA==</data><integer>1</integer></array></dict>"),
            Value { { "l", Value::array({ 1 }) } } },
        ReadCase { "a root without the plist element", "<dict><key>a</key><string>x</string></dict>", Value { { "a", "x" } } },
        ReadCase { "whatever follows the root is not read", document("<dict/>") + "trailing <junk", Value::object() },
        ReadCase { "a key in an array is a text", document("<array><key>k</key></array>"), Value::array({ "k" }) },
        ReadCase { "attributes are ignored", document("<dict id=\"1\"><key>a</key><string lang=\"en\">x</string></dict>"), Value { { "a", "x" } } },
        ReadCase { "nothing: an empty text", "", std::nullopt },
        ReadCase { "nothing: a declaration alone", "<?xml version=\"1.0\"?>", std::nullopt },
        ReadCase { "nothing: an empty plist", document(""), std::nullopt },
        ReadCase { "nothing: two roots", document("<dict/><dict/>"), std::nullopt },
        ReadCase { "nothing: cut short", header + "<plist version=\"1.0\"><dict><key>a</key><string>x</str", std::nullopt },
        ReadCase { "nothing: mismatched tags", document("<dict><key>a</key><string>x</key></dict>"), std::nullopt },
        ReadCase { "nothing: an unknown element", document("<dict><key>a</key><colour>1</colour></dict>"), std::nullopt },
        ReadCase { "nothing: element names are not folded", document("<DICT/>"), std::nullopt },
        ReadCase { "nothing: a plist inside the plist", document("<plist><dict/></plist>"), std::nullopt },
        ReadCase { "nothing: text where a value goes", document("<dict>loose<key>a</key><string>x</string></dict>"), std::nullopt },
        ReadCase { "nothing: a value without its key", document("<dict><string>x</string></dict>"), std::nullopt },
        ReadCase { "nothing: an element inside a text", document("<dict><key>a</key><string><b>x</b></string></dict>"), std::nullopt },
        ReadCase { "nothing: a true that holds text", document("<array><true>yes</true></array>"), std::nullopt },
        ReadCase { "nothing: an unknown entity", document("<dict><key>a</key><string>&nbsp;</string></dict>"), std::nullopt },
        ReadCase { "nothing: text that is not UTF-8", document("<dict><key>a</key><string>\xFF</string></dict>"), std::nullopt },
        ReadCase { "a UTF-8 byte-order mark is skipped", "\xEF\xBB\xBF" + document("<dict><key>a</key><string>x</string></dict>"),
            Value { { "a", "x" } } },
        ReadCase { "UTF-16 with a byte-order mark, low byte first", utf16(u"\uFEFF" + utf16Document, false), utf16Value },
        ReadCase { "UTF-16 with a byte-order mark, high byte first", utf16(u"\uFEFF" + utf16Document, true), utf16Value },
        ReadCase { "UTF-16 without a mark, told by its first \"<?\"", utf16(utf16Document, false), utf16Value },
        ReadCase { "nothing: UTF-16 cut inside a character", utf16(u"\uFEFF" + utf16Document, true).substr(0, 101), std::nullopt },
        ReadCase { "nothing: a root of a kind left out", document("<data>AA==</data>"), std::nullopt }),
    testsupport::LabelName());

// `containers` arrays, one inside the other.
std::string nestedArrays(int containers)
{
    // Opens all the arrays before closing any, so the number asked for is also the greatest depth.
    // The `plist` element added by `document` is no container and does not count.
    std::string xml;
    for (int i = 0; i < containers; ++i)
        xml += "<array>";
    for (int i = 0; i < containers; ++i)
        xml += "</array>";
    return document(xml);
}

TEST(XmlPropertyListReader, RefusesContainersNestedDeeperThanAsked)
{
    // The limit is inclusive: three arrays pass with a limit of 3, four do not.
    EXPECT_TRUE(testsupport::succeeded(XmlPropertyListReader::read(nestedArrays(3), 3)));
    EXPECT_FALSE(XmlPropertyListReader::read(nestedArrays(4), 3).ok());
    // Far deeper than the limit: refused at once, not by running out of stack.
    EXPECT_FALSE(XmlPropertyListReader::read(nestedArrays(300000), core::PropertyList::maxDepth).ok());
    // Depth counts what is open, not how many containers came before.
    std::string siblings;
    // Each round adds an array holding an array, which inside the outer one reaches depth 3,
    // exactly the limit. There are 21 containers in all, so a counter that is not lowered when an
    // array closes would refuse this text. The outer array has 10 elements.
    for (int i = 0; i < 10; ++i)
        siblings += "<array><array/></array>";
    EXPECT_EQ(XmlPropertyListReader::read(document("<array>" + siblings + "</array>"), 3)->size(), 10u);
}

TEST(XmlPropertyListReader, ReadsADictionaryOfThreeHundredThousandKeysWhole)
{
    std::string body;
    // Key and value carry the same number, so an entry that was lost or attached to the wrong key
    // can be told from its value.
    for (int i = 0; i < 320000; ++i)
        body += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    auto value = XmlPropertyListReader::read(document("<dict>" + body + "</dict>"), core::PropertyList::maxDepth);
    ASSERT_TRUE(testsupport::succeeded(value));
    // The size is checked before the lookups, because `[]` on a value that is not const adds a
    // missing key and would change the count.
    ASSERT_EQ(value->size(), 320000u);
    EXPECT_EQ((*value)["k0"], 0);
    // The last key shows that reading went on to the end of the text and did not stop at some
    // internal limit.
    EXPECT_EQ((*value)["k319999"], 319999);
}

}
