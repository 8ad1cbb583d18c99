/*
 * Checks that putting a prepared folder in place of whatever stands at a target path, and then
 * undoing it, restores both sides exactly. Each parameterised case pairs one swap method with one
 * kind of entry at the target, describes the entries as text before the swap, and compares those
 * descriptions after swap() and again after undo(). Two plain tests cover a replacement that does
 * not exist and the name given to an entry moved aside.
 */
#include "tests/writer/WriterTestSupport.h"

#include "tests/support/Succeeded.h"

#include "writer/FolderSwap.h"

namespace {

using namespace writer_test;
using tintwright::FolderSwap;

enum class Standing { Nothing, Folder, File, Link };

struct SwapCase {
    const char* name;
    FolderSwap::Method method;
    Standing standing;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name in its messages
// instead of dumping the struct's bytes.
void PrintTo(const SwapCase& swapCase, std::ostream* out)
{
    *out << swapCase.name;
}

class FolderSwapTest : public ::testing::TestWithParam<SwapCase> {
protected:
    void SetUp() override
    {
        writeText(replacement / "New.txt", "new");
        // Written in every case, although only the Link case points at it, so that the test can
        // check it without asking which case is running.
        writeText(root.path() / "elsewhere/Old.txt", "old, outside");
        switch (GetParam().standing) {
        case Standing::Nothing:
            break;
        case Standing::Folder:
            writeText(target / "Old.txt", "old");
            break;
        case Standing::File:
            writeText(target, "old file");
            break;
        case Standing::Link:
            fs::create_symlink(root.path() / "elsewhere", target);
            break;
        }
        before = what(target);
    }

    // What an entry is, without following links.
    std::string what(const fs::path& path) const
    {
        // The link test must come first: is_directory() and exists() follow links, so a link to
        // "elsewhere" would otherwise be described as a folder and a replaced link would go
        // unnoticed.
        if (fs::is_symlink(path))
            return "link to " + fs::read_symlink(path).string();
        if (fs::is_directory(path)) {
            std::string all;
            // The names must not contain the folder's own path, because a description taken at
            // .staging is compared with one taken at Theme.
            for (const auto& [name, bytes] : snapshot(path))
                all += name + "=" + bytes + ";";
            return "folder " + all;
        }
        if (fs::exists(path))
            return "file " + contents(path);
        return "nothing";
    }

    // Must stay the first member: the two paths below are initialised from it, and members are
    // initialised in the order of their declaration.
    TemporaryDeviceRoot root;
    fs::path replacement = root.path() / ".staging";
    fs::path target = root.path() / "Theme";
    std::string before;
};

TEST_P(FolderSwapTest, SwapPutsTheReplacementInPlaceAndUndoPutsTheOldEntryBack)
{
    FolderSwap swap(replacement, target, GetParam().method);
    // Taken now because after the swap this path no longer holds the replacement.
    std::string replacementBefore = what(replacement);

    ASSERT_TRUE(testsupport::succeeded(swap.swap()));
    EXPECT_EQ(what(target), replacementBefore);
    if (GetParam().standing == Standing::Nothing) {
        EXPECT_TRUE(swap.displaced().empty());
    } else {
        EXPECT_EQ(what(swap.displaced()), before) << "the old entry is kept whole, not followed";
    }
    // This would change if the swap had gone through the link and touched the folder behind it.
    EXPECT_EQ(contents(root.path() / "elsewhere/Old.txt"), "old, outside");

    ASSERT_TRUE(testsupport::succeeded(swap.undo()));
    EXPECT_EQ(what(target), before);
    EXPECT_EQ(what(replacement), replacementBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderSwapTest,
    ::testing::Values(SwapCase { "ExchangeFolder", FolderSwap::Method::Exchange, Standing::Folder },
        SwapCase { "ExchangeFile", FolderSwap::Method::Exchange, Standing::File },
        SwapCase { "ExchangeLink", FolderSwap::Method::Exchange, Standing::Link },
        SwapCase { "ExchangeNothing", FolderSwap::Method::Exchange, Standing::Nothing },
        SwapCase { "MoveAsideFolder", FolderSwap::Method::MoveAside, Standing::Folder },
        SwapCase { "MoveAsideFile", FolderSwap::Method::MoveAside, Standing::File },
        SwapCase { "MoveAsideLink", FolderSwap::Method::MoveAside, Standing::Link },
        SwapCase { "MoveAsideNothing", FolderSwap::Method::MoveAside, Standing::Nothing }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FolderSwap, MissingReplacementMovesNothing)
{
    TemporaryDeviceRoot root;
    writeText(root.path() / "Theme/Old.txt", "old");
    // Both methods share one root, so the second round also relies on the first failed swap having
    // left everything as it was.
    for (auto method : { FolderSwap::Method::Exchange, FolderSwap::Method::MoveAside }) {
        FolderSwap swap(root.path() / ".missing", root.path() / "Theme", method);
        EXPECT_FALSE(swap.swap().ok());
        EXPECT_EQ(contents(root.path() / "Theme/Old.txt"), "old");
        EXPECT_EQ(listing(root.path()), (std::set<std::string> { "Theme/", "Theme/Old.txt" }));
    }
}

TEST(FolderSwap, AsidePathIsRecognised)
{
    fs::path aside = FolderSwap::asidePath("/x/.Tintwright.saving-AbC123");
    EXPECT_EQ(aside, "/x/.Tintwright.saving-AbC123.old");
    // Nothing exists under /x, so the path is recognised by its name alone.
    EXPECT_TRUE(FolderSwap::isAsidePath(aside));
    EXPECT_FALSE(FolderSwap::isAsidePath("/x/.Tintwright.saving-AbC123"));
}

}
