// The one failure type: what a failure says (message, path, system error) and how TRY passes it up.

#include "platform/core/Result.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

namespace {

using core::Failure;
using core::Result;

// One failure and what it must report. An `error` of 0 means the failure was made from words alone
// and carries no system error.
struct FailureCase {
    const char* label;
    Failure failure;
    std::string message;
    std::filesystem::path path;
    int error;
    // The failure told after "Could not write".
    std::string afterAction;
};

class FailureTest : public testing::TestWithParam<FailureCase> { };

TEST_P(FailureTest, CarriesItsMessagePathAndSystemError)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.failure.message(), c.message);
    EXPECT_EQ(c.failure.path(), c.path);
    EXPECT_EQ(c.failure.code().value(), c.error);
    // The category is checked only for real errors, since a default `std::error_code` belongs to
    // the system category. Categories are single objects and are compared by address.
    if (c.error) {
        EXPECT_EQ(&c.failure.code().category(), &std::generic_category());
    }

    // `after` puts the action in front, then the path if there is one, then a colon and the
    // message. The new failure keeps path and code, so callers can still act on the error.
    auto told = c.failure.after("Could not write");
    EXPECT_EQ(told.message(), c.afterAction);
    EXPECT_EQ(told.path(), c.path) << "kept";
    EXPECT_EQ(told.code(), c.failure.code()) << "kept";
}

Failure fromErrno(int error, std::filesystem::path path)
{
    // `Failure::fromErrno` reads the global `errno`, so it is set right before the call. The path
    // argument is already built by then, and moving it leaves no other work in between that could
    // change `errno`.
    errno = error;
    return Failure::fromErrno(std::move(path));
}

// The expected messages for system errors are the C library's own texts for those codes.
// `withMessage` and `withPath` each replace one part and leave the error code as it was.
INSTANTIATE_TEST_SUITE_P(Cases, FailureTest,
    testing::Values(
        FailureCase { "words alone", Failure("not a property list, or cut short"), "not a property list, or cut short", {}, 0,
            "Could not write: not a property list, or cut short" },
        FailureCase { "words on a path", Failure("not a dictionary", "/x/Info.plist"), "not a dictionary", "/x/Info.plist", 0,
            "Could not write /x/Info.plist: not a dictionary" },
        FailureCase { "errno on a path", fromErrno(ENOSPC, "/x/theme.deb"), "No space left on device", "/x/theme.deb", ENOSPC,
            "Could not write /x/theme.deb: No space left on device" },
        FailureCase { "an errc", Failure(std::errc::file_too_large, "/x/photo.heic"), "File too large", "/x/photo.heic", EFBIG,
            "Could not write /x/photo.heic: File too large" },
        FailureCase { "an error code", Failure(std::error_code(EACCES, std::generic_category()), "/x"), "Permission denied",
            "/x", EACCES, "Could not write /x: Permission denied" },
        FailureCase { "another message, the error kept", fromErrno(EWOULDBLOCK, "/x/.lock").withMessage("process 7 is using it"),
            "process 7 is using it", "/x/.lock", EWOULDBLOCK, "Could not write /x/.lock: process 7 is using it" },
        FailureCase { "another path, the error kept", fromErrno(EIO, "/x/.staging/Info.plist").withPath("/x/Theme/Info.plist"),
            "Input/output error", "/x/Theme/Info.plist", EIO, "Could not write /x/Theme/Info.plist: Input/output error" }),
    testsupport::LabelName());

// Three steps of which any may fail; each TRY stops the function at the first failure.
struct Steps {
    // -1 matches no step number, so by default nothing fails.
    int failAt = -1;
    int taken = 0;

    Result<int> step(int number)
    {
        // Counted before the failure test, so the step that fails is counted as well. `check` does
        // not count.
        ++taken;
        if (number == failAt)
            return Failure(std::errc::io_error, "step " + std::to_string(number));
        return number * 10;
    }
    Result<void> check(int number)
    {
        if (number == failAt)
            return Failure("check " + std::to_string(number));
        return {};
    }
    Result<int> run()
    {
        // `TRY` gives the value of a `Result<int>` to the expression around it, and for the
        // `Result<void>` of `check` it stands alone as a statement. Either kind of failure leaves
        // as the `Result<int>` of `run`. Without one the sum is 10 + 30 = 40.
        int sum = TRY(step(1));
        TRY(check(2));
        sum += TRY(step(3));
        return sum;
    }
};

TEST(ResultTest, TryGivesTheValueOrReturnsTheFirstFailure)
{
    // `stepsTaken` counts calls of `step` only: a failure at 2 comes from `check`, after one step,
    // and a failure at 3 after two.
    struct Case {
        int failAt;
        bool ok;
        std::string message;
        int stepsTaken;
    } cases[] = {
        { -1, true, "", 2 },
        { 1, false, "Input/output error", 1 },
        { 2, false, "check 2", 1 },
        { 3, false, "Input/output error", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        Steps steps { c.failAt };
        auto result = steps.run();
        // Must stop the test on a mismatch, because the branch below reads a value or a failure
        // according to `c.ok`.
        ASSERT_EQ(result.ok(), c.ok);
        EXPECT_EQ(steps.taken, c.stepsTaken) << "nothing after the failure runs";
        if (c.ok)
            EXPECT_EQ(*result, 40);
        else
            EXPECT_EQ(result.failure().message(), c.message);
    }
}

TEST(ResultTest, HoldsValuesThatOnlyMoveAndTellsFailuresAfterAnAction)
{
    // The return type is spelled out because the two returns have different types, which a lambda
    // cannot deduce into one.
    auto make = [](bool fail) -> Result<std::unique_ptr<int>> {
        if (fail)
            return Failure(std::errc::permission_denied, "/x/Info.plist");
        return std::make_unique<int>(5);
    };
    auto passed = [&](bool fail) -> Result<int> {
        // `unique_ptr` cannot be copied, so this compiles only if `TRY` moves the value out of the
        // result.
        auto pointer = TRY(make(fail));
        return *pointer;
    };
    EXPECT_EQ(*passed(false), 5);
    EXPECT_EQ(passed(true).failure().path(), "/x/Info.plist");

    EXPECT_EQ(make(true).after("Could not read").failure().message(), "Could not read /x/Info.plist: Permission denied");
    // The first star reaches the pointer in the result, the second the integer it owns. The
    // temporary lives until the end of the full expression.
    EXPECT_EQ(**make(false).after("Could not read"), 5) << "a value passes untouched";
    EXPECT_EQ(Result<int>(Failure("none")).valueOr(7), 7);
    EXPECT_EQ(Result<int>(3).valueOr(7), 3);

    // A default-constructed `Result<void>` means success, which is what `return {}` in
    // `Steps::check` relies on.
    Result<void> done;
    EXPECT_TRUE(done.ok());
    EXPECT_EQ(Result<void>(Failure("no")).after("Could not save").failure().message(), "Could not save: no");
}

}
