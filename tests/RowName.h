#pragma once
// Readable names for the rows of parameterised tests. A row's struct gets a
// PrintTo (what gtest and ctest show as its value) and, where the suite has
// no name generator of its own, RowName{} names each row by that text, so a
// failure says which row failed and the name is the same on every run.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace rh::test {

// Letters and digits kept, a minus sign before a digit spelt out ("-1" and
// "1" must not name two rows alike); every other run of characters becomes
// one '_'.
inline std::string rowName(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))
            out += out.empty() || out.back() == '_' ? "minus_" : "_minus_";
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? std::string("row") : out;
}

struct RowName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return rowName(::testing::PrintToString(info.param));
    }
};

}  // namespace rh::test
