// The photo kept beside the saved copy read while another process replaces it: the two files a save
// writes (the original, then its placement) come from one save, or the reader says why it gave up.

#include "photo/BackgroundPhoto.h"

#include "tests/photo/PhotoTools.h"
#include "tests/support/Program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace photo_test;
using testing::HasSubstr;
using testsupport::Program;
using tintwright::BackgroundPhoto;
using tintwright::PhotoFormat;

class KeptPhotoLock : public testing::Test {
protected:
    // A kept photo of one flat colour and its placement in the folder, as a save leaves them; with a suffix,
    // as a save stages them.
    void keep(const std::string& colour, double dim, const std::string& suffix = "") const
    {
        workshop.run("mkdir -p '" + folder.string() + "' && convert -size 8x8 xc:'" + colour + "' PNG24:'"
            + (folder / ("Background.png" + suffix)).string() + "'");
        BackgroundPhoto kept { .original = {}, .format = PhotoFormat::Png, .placement = {} };
        kept.placement.dim = dim;
        testsupport::writeBytes(folder / ("Background.json" + suffix), kept.placementJson());
    }

    // Whether another process holds the folder's lock: util-linux flock(1) cannot take it at once.
    bool lockHeld() const { return Program::run({ "flock", "--nonblock", lockFile.string(), "true" }).status != 0; }

    Workshop workshop;
    fs::path folder = workshop / "Tintwright";
    fs::path lockFile = folder / ".lock";
};

// A writer holding the lock has put the new original in place but not yet its placement, as a save does
// between its two renames: the reader waits for it and gets the new pair, not the new photo placed as the
// old one was.
TEST_F(KeptPhotoLock, APairBeingReplacedIsReadWhole)
{
    keep("#FF0000", 0.0);
    keep("#0000FF", 0.5, ".staged");
    const std::string newOriginal = workshop.bytes("Tintwright/Background.png.staged");
    Program writer({ "flock", "--exclusive", "--close", lockFile.string(), "sh", "-c",
        "cd '" + folder.string() + "' && mv Background.png.staged Background.png && sleep 1"
        " && mv Background.json.staged Background.json" });
    while (!lockHeld() || workshop.bytes("Tintwright/Background.png") != newOriginal)
        std::this_thread::sleep_for(10ms);

    auto kept = BackgroundPhoto::readKept(folder, 3s);
    ASSERT_TRUE(kept.ok()) << kept.failure().message();
    ASSERT_TRUE(kept.value());
    EXPECT_EQ(kept.value()->original, newOriginal);
    EXPECT_EQ(kept.value()->placement.dim, 0.5) << "the placement of the same save as the photo";
    EXPECT_EQ(writer.wait().status, 0);
}

// A lock held past the wait gives nothing, with the process that holds it named; without a placement
// nothing is kept, and the reader takes no lock for it (and makes no lock file).
TEST_F(KeptPhotoLock, AHolderPastTheWaitIsNamedAndNoPlacementIsNoPhoto)
{
    fs::create_directories(folder);
    auto none = BackgroundPhoto::readKept(folder, 3s);
    ASSERT_TRUE(none.ok()) << none.failure().message();
    EXPECT_FALSE(none.value());
    EXPECT_FALSE(fs::exists(lockFile));

    keep("#FF0000", 0.0);
    Program holder({ "flock", "--exclusive", "--close", lockFile.string(), "sleep", "600" });
    while (!lockHeld())
        std::this_thread::sleep_for(10ms);
    auto started = std::chrono::steady_clock::now();
    auto refused = BackgroundPhoto::readKept(folder, 300ms);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms) << "it waited";
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().message(),
        "Could not lock " + lockFile.string() + ": process " + std::to_string(holder.pid()) + " is using it");

    holder.killGroup();
    holder.wait();
    auto kept = BackgroundPhoto::readKept(folder, 3s);
    ASSERT_TRUE(kept.ok()) << kept.failure().message();
    EXPECT_TRUE(kept.value());
}

}
