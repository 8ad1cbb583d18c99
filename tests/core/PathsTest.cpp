/*
 * Checks how the device root is chosen and how device, resource and executable-relative paths are
 * built from it. The table-driven test hands an option and a controlled environment to
 * `defaultDeviceRoot`, which returns its answer directly. The folder tests instead call
 * `Paths::configure` first and then read the folders back, so they share state held behind
 * `Paths`, and each of them must configure before it asks.
 */
#include "platform/core/Paths.h"

#include "tests/support/CaseNames.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace Paths = core::Paths;
namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and puts them back.
class ScopedEnvironment {
public:
    ~ScopedEnvironment()
    {
        // Undone last to first, so a name set twice ends at the value it had before the first
        // `set`.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    void set(const std::string& name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name.c_str());
        // Copied into a string at once, because the pointer from `getenv` may not survive the
        // `setenv` below. A variable that was unset is kept as `nullopt`, apart from one set to an
        // empty text.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

struct RootCase {
    const char* label;
    std::optional<std::string> option;
    std::optional<std::string> deviceRootVariable;
    std::optional<std::string> dataHome;
    std::string home;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label when a case fails.
void PrintTo(const RootCase& c, std::ostream* out)
{
    *out << c.label;
}

class DefaultDeviceRootTest : public testing::TestWithParam<RootCase> { };

TEST_P(DefaultDeviceRootTest, ChoosesOptionThenVariableThenDataHome)
{
    const auto& c = GetParam();
    ScopedEnvironment environment;
    // All three variables are set or cleared in each case, so nothing from the developer's own
    // session decides the result.
    environment.set("TINTWRIGHT_DEVICE_ROOT", c.deviceRootVariable);
    environment.set("XDG_DATA_HOME", c.dataHome);
    environment.set("HOME", c.home);
    std::optional<fs::path> option;
    if (c.option)
        option = *c.option;
    EXPECT_EQ(Paths::defaultDeviceRoot(option), fs::path(c.expected));
}

// An empty variable counts as unset: with "" and a data home of "/data" the root is
// "/data/tintwright/device".
INSTANTIATE_TEST_SUITE_P(Cases, DefaultDeviceRootTest,
    testing::Values(
        RootCase { "option", "/opt/root", "/env/root", "/data", "/home/u", "/opt/root" },
        RootCase { "slash", "/", std::nullopt, std::nullopt, "/home/u", "/" },
        RootCase { "variable", std::nullopt, "/env/root", "/data", "/home/u", "/env/root" },
        RootCase { "empty variable", std::nullopt, "", "/data", "/home/u", "/data/tintwright/device" },
        RootCase { "data home", std::nullopt, std::nullopt, "/data", "/home/u", "/data/tintwright/device" },
        RootCase { "home", std::nullopt, std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/tintwright/device" },
        RootCase { "trailing separator", "/opt/root/", std::nullopt, std::nullopt, "/home/u", "/opt/root" }), testsupport::LabelName());

TEST(PathsTest, RelativeRootsBecomeAbsolute)
{
    auto root = Paths::defaultDeviceRoot(fs::path("some/root/."));
    // The relative path is taken from the current folder, and the closing "/." leaves neither a
    // dot nor a trailing separator.
    EXPECT_EQ(root, fs::current_path() / "some" / "root");
}

TEST(PathsTest, DeviceFoldersLieUnderTheRoot)
{
    testsupport::TemporaryFolder folder;
    Paths::configure(folder.path(), folder / "resources");
    EXPECT_EQ(Paths::deviceRoot(), folder.path());
    EXPECT_EQ(Paths::resourceFolder(), folder / "resources");
    EXPECT_EQ(Paths::documentsFolder(), folder / "var" / "mobile" / "Documents");
    EXPECT_EQ(Paths::devicePath("/var/mobile/Library/biteThemes/Tintwright"),
        folder / "var" / "mobile" / "Library" / "biteThemes" / "Tintwright");
}

TEST(PathsTest, SlashIsAValidRoot)
{
    Paths::configure("/", "/resources");
    // Compared as strings, since path equality ignores doubled separators and would let
    // "//var/mobile/Documents" pass.
    EXPECT_EQ(Paths::documentsFolder().string(), "/var/mobile/Documents");
    EXPECT_EQ(Paths::devicePath("/var/mobile/Library/biteThemes").string(), "/var/mobile/Library/biteThemes");
}

TEST(PathsTest, BesideTheExecutableIsFromItsFolderNormalised)
{
    auto executableFolder = fs::read_symlink("/proc/self/exe").parent_path();
    // With the program in /a/bin, "../share/x" has to give /a/share/x, the ".." already resolved.
    EXPECT_EQ(Paths::besideExecutable("../share/x"), executableFolder.parent_path() / "share" / "x");
    EXPECT_EQ(Paths::besideExecutable("."), executableFolder);
}

}
