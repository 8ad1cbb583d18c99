#include "model/TextOrder.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using tintwright::TextOrder;
using Kind = tintwright::TextOrder::Kind;

namespace {

// Locales compiled from the system's locale sources into a folder of their own, once for the run.
const std::filesystem::path& compiledLocales()
{
    static testsupport::TemporaryFolder folder;
    static bool compiled = [] {
        for (const char* source : { "en_US", "sv_SE" }) {
            std::string command = std::string("localedef -i ") + source + " -f UTF-8 " + (folder / (std::string(source) + ".UTF-8")).string() + " 2>/dev/null";
            if (std::system(command.c_str()) != 0)
                throw std::runtime_error(std::string("localedef could not compile ") + source);
        }
        return true;
    }();
    (void)compiled;
    return folder.path();
}

// The user's locale as the environment names it, for as long as it lives; then none again.
class LocaleScope {
public:
    explicit LocaleScope(const std::string& name)
    {
        ::setenv("LOCPATH", compiledLocales().c_str(), 1);
        ::setenv("LC_ALL", name.c_str(), 1);
    }
    ~LocaleScope()
    {
        ::unsetenv("LC_ALL");
        ::unsetenv("LOCPATH");
    }
};

struct OrderCase {
    const char* before;
    const char* after;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << '"' << c.before << "\" before \"" << c.after << '"';
}

// Cases that hold in every locale: case folded over all of Unicode, exact ties broken by bytes.
const auto everywhere = testing::Values(OrderCase { "Alerts", "bubbles" }, OrderCase { "bubbles", "Colors" },
    OrderCase { "Alerts", "alerts" }, OrderCase { "balloon", "Balloons" }, OrderCase { "", "a" },
    OrderCase { "\xC3\xA9" "clair", "\xC3\x89" "moji" },        // éclair, Émoji
    OrderCase { "\xC3\x89" "clair", "\xC3\xA9" "moji" },        // Éclair, émoji
    OrderCase { "\xCF\x89" "a", "\xCE\xA9" "b" },               // ωa, Ωb
    OrderCase { "\xCE\xA9" "a", "\xCF\x89" "b" },               // Ωa, ωb
    OrderCase { "\xD0\x90" "\xD0\xB1", "\xD0\xB0" "\xD0\xB2" }, // Аб, ав
    OrderCase { "STRASSE", "Stra\xC3\x9F" "e" });               // folded alike, then by bytes

class SectionOrderTest : public testing::TestWithParam<OrderCase> { };

TEST_P(SectionOrderTest, FoldsCaseOverAllOfUnicodeUnderTheUsersLocale)
{
    LocaleScope locale("en_US.UTF-8");
    EXPECT_TRUE(TextOrder::showsBefore(GetParam().before, GetParam().after, Kind::SectionName));
    EXPECT_FALSE(TextOrder::showsBefore(GetParam().after, GetParam().before, Kind::SectionName));
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionOrderTest, everywhere);

class OptionOrderTest : public testing::TestWithParam<OrderCase> { };

TEST_P(OptionOrderTest, FoldsCaseOverAllOfUnicodeInEveryLocale)
{
    EXPECT_TRUE(TextOrder::showsBefore(GetParam().before, GetParam().after, Kind::OptionTitle));
    EXPECT_FALSE(TextOrder::showsBefore(GetParam().after, GetParam().before, Kind::OptionTitle));
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionOrderTest, everywhere);

// "Öl" and "Zebra": English files Ö with O, Swedish after Z. Section names follow the user's
// language; option titles do not (a letter with a mark goes with the letter, in every locale).
TEST(TextOrderTest, SectionNamesFollowTheLocaleAndOptionTitlesDoNot)
{
    const char* ol = "\xC3\x96l";
    std::vector<std::string> names { "Zebra", ol, "Apple" };
    {
        LocaleScope english("en_US.UTF-8");
        EXPECT_EQ(TextOrder::sorted(names, Kind::SectionName), (std::vector<std::string> { "Apple", ol, "Zebra" }));
        EXPECT_EQ(TextOrder::sorted(names, Kind::OptionTitle), (std::vector<std::string> { "Apple", ol, "Zebra" }));
    }
    {
        LocaleScope swedish("sv_SE.UTF-8");
        EXPECT_EQ(TextOrder::sorted(names, Kind::SectionName), (std::vector<std::string> { "Apple", "Zebra", ol }));
        EXPECT_EQ(TextOrder::sorted(names, Kind::OptionTitle), (std::vector<std::string> { "Apple", ol, "Zebra" }));
    }
}

TEST(TextOrderTest, NoTextShowsBeforeItselfAndInvalidUtf8IsOrderedToo)
{
    for (const char* text : { "", "Alerts", "alerts", "\xC3\x89moji", "\xFF\xFE" }) {
        EXPECT_FALSE(TextOrder::showsBefore(text, text, Kind::SectionName)) << text;
        EXPECT_FALSE(TextOrder::showsBefore(text, text, Kind::OptionTitle)) << text;
    }
    std::vector<std::string> mixed { "b\xFF", "a", "B" };
    EXPECT_EQ(TextOrder::sorted(mixed, Kind::OptionTitle), (std::vector<std::string> { "a", "B", "b\xFF" }));
}

}
