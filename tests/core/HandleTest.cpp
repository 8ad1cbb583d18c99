/*
 * Checks that an owning handle releases its object once, however often it was moved, and not at
 * all when it is empty or gave the object up. The release function only records pointers in a
 * shared list, so each test that reads the list clears it first.
 */
#include "platform/core/Handle.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <utility>
#include <vector>

namespace {

// What the release function was called with, in order.
std::vector<int*> released;

void releaseCounted(int* object)
{
    released.push_back(object);
}

using Counted = core::Handle<int, releaseCounted>;

TEST(Handle, ReleasesItsObjectOnceWhereverItWasMoved)
{
    released.clear();
    int a = 0, b = 0;
    {
        Counted first(&a);
        Counted second(std::move(first));
        EXPECT_EQ(first.get(), nullptr);
        EXPECT_TRUE(released.empty()) << "moving releases nothing";
        Counted third(&b);
        third = std::move(second);
        EXPECT_EQ(released, std::vector<int*> { &b }) << "the replaced object goes at once";
    }
    // b went when third was assigned over, a when third left the scope. first and second were
    // empty by then and add nothing.
    EXPECT_EQ(released, (std::vector<int*> { &b, &a }));
}

TEST(Handle, EmptyOrGivenUpReleasesNothing)
{
    released.clear();
    int a = 0;
    {
        Counted empty;
        Counted null(nullptr);
        Counted given(&a);
        EXPECT_EQ(given.release(), &a);
    }
    EXPECT_TRUE(released.empty());
}

TEST(Handle, HoldsAGLibObjectWithItsOwnRelease)
{
    // The release function takes gpointer (void*): the handle still holds the typed pointer.
    core::Handle<gchar, g_free> text(g_strdup("kept"));
    EXPECT_STREQ(text.get(), "kept");
    EXPECT_EQ(sizeof(text), sizeof(gchar*)) << "one pointer wide";
}

}
