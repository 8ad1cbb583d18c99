/*
 * Checks core::valueEquals on pairs of values, each compared in both orders so that an answer
 * depending on the side shows. Booleans, integers and reals are equal when their numeric values
 * are, also inside arrays and dictionaries. Texts, nulls and empty containers equal nothing of
 * another kind.
 */
#include "platform/core/Value.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>

using core::Value;

namespace {

struct EqualsCase {
    const char* label;
    Value a;
    Value b;
    bool equal;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const EqualsCase& c, std::ostream* out)
{
    *out << c.label;
}

class ValueEqualsTest : public testing::TestWithParam<EqualsCase> { };

TEST_P(ValueEqualsTest, ComparesWithPlatformNumberSemanticsBothWays)
{
    const auto& c = GetParam();
    EXPECT_EQ(core::valueEquals(c.a, c.b), c.equal) << c.a.dump() << " vs " << c.b.dump();
    EXPECT_EQ(core::valueEquals(c.b, c.a), c.equal) << c.b.dump() << " vs " << c.a.dump();
}

// This is 9007199254740992, the point past which a double can no longer hold every integer. Adding
// 1 and converting to double gives the same number back, so a comparison made in doubles would
// wrongly call the two equal.
constexpr std::int64_t twoTo53 = std::int64_t(1) << 53;

// The largest unsigned case guards against a cast, since -1 converted to 64 unsigned bits is
// exactly that maximum. The nested cases show that the number rules reach inside containers: [1,
// "a", true] equals [1.0, "a", 1], and false under a key equals 0. Key order is ignored, but an
// extra key on either side makes dictionaries differ.
INSTANTIATE_TEST_SUITE_P(Cases, ValueEqualsTest,
    testing::Values(
        EqualsCase { "integer and real", 1, 1.0, true },
        EqualsCase { "integer and unsigned", Value(std::int64_t(7)), Value(std::uint64_t(7)), true },
        EqualsCase { "true is one", true, 1, true },
        EqualsCase { "true is one point zero", true, 1.0, true },
        EqualsCase { "false is zero", false, 0, true },
        EqualsCase { "true is not two", true, 2, false },
        EqualsCase { "true and false", true, false, false },
        EqualsCase { "fractions", 0.35, 0.35, true },
        EqualsCase { "different reals", 0.35, 0.3500001, false },
        EqualsCase { "negative one is not the largest unsigned", -1, Value(std::numeric_limits<std::uint64_t>::max()), false },
        EqualsCase { "large integer against a rounded real", twoTo53 + 1, static_cast<double>(twoTo53), false },
        EqualsCase { "large integer against its exact real", twoTo53, static_cast<double>(twoTo53), true },
        EqualsCase { "number never equals its text", 1, "1", false },
        EqualsCase { "boolean never equals its text", true, "true", false },
        EqualsCase { "zero is not null", 0, nullptr, false },
        EqualsCase { "empty text is not null", "", nullptr, false },
        EqualsCase { "nulls", nullptr, nullptr, true },
        EqualsCase { "texts are exact", "Rounded", "rounded", false },
        EqualsCase { "equal texts", "Rounded", "Rounded", true },
        EqualsCase { "arrays element by element", Value::array({ 1, "a", true }), Value::array({ 1.0, "a", 1 }), true },
        EqualsCase { "arrays of different length", Value::array({ 1 }), Value::array({ 1, 2 }), false },
        EqualsCase { "arrays in different order", Value::array({ 1, 2 }), Value::array({ 2, 1 }), false },
        EqualsCase { "dictionaries by key", Value { { "a", 1 }, { "b", Value::array({ false }) } },
            Value { { "b", Value::array({ 0 }) }, { "a", true } }, true },
        EqualsCase { "dictionaries with other keys", Value { { "a", 1 } }, Value { { "b", 1 } }, false },
        EqualsCase { "dictionary with an extra key", Value { { "a", 1 } }, Value { { "a", 1 }, { "b", 2 } }, false },
        EqualsCase { "empty array is not an empty dictionary", Value::array(), Value::object(), false }), testsupport::LabelName());

}
