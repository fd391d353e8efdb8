// The name of a case of a table of test cases, for INSTANTIATE_TEST_SUITE_P:
// the case's name with every character but letters and digits made '_'.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

struct casename {
    template <class case_t>
    std::string operator()(const testing::TestParamInfo<case_t>& info) const
    {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};
