#pragma once
// Names a parameterised test after its parameter as PrintTo prints it, so that test names
// read well and are the same in every build:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...), testnames::printed);
// "2.00 loaded -1" is named "2_00_loaded_minus1": letters and digits stay, a minus sign is
// spelt out and any other run of characters is one '_'.
#include <gtest/gtest.h>

#include <string>

namespace testnames {

inline constexpr auto printed = [](const auto& info) {
    const auto alnum = [](char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); };
    const std::string text = ::testing::PrintToString(info.param);
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (alnum(text[i]))
            name += text[i];
        else if (text[i] == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' &&
                 (i == 0 || !alnum(text[i - 1])))
            name += "minus";
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
};

} // namespace testnames
