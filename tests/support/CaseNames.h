#pragma once

// Names for parameterised cases, so that CTest lists and failures read as the case, not as its bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// The text as a test name: letters and digits kept, anything else an underscore.
inline std::string testName(std::string_view text)
{
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Names parameterised tests after their case's `label`.
struct LabelName {
    template<typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return testName(info.param.label);
    }
};

}
