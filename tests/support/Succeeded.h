#pragma once

// A result in an assertion: ASSERT_TRUE(succeeded(Files::writeAtomically(path, text))) passes when the
// result holds a value, and prints the failure (message, path and system error) when it does not.

#include "platform/core/Result.h"

#include <gtest/gtest.h>

namespace testsupport {

template<typename T>
::testing::AssertionResult succeeded(const core::Result<T>& result)
{
    if (result.ok())
        return ::testing::AssertionSuccess();
    const auto& failure = result.failure();
    return ::testing::AssertionFailure() << "failed: " << failure.message() << " (path " << failure.path()
                                         << ", system error " << failure.code().value() << ")";
}

}
