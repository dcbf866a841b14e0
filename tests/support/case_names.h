#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

/// Names for the cases of parameterised tests, so a listing reads as words and
/// stays the same from one build to the next.
namespace harness {

/// Letters and digits kept, every other run of characters one underscore:
/// "brake first, lifted outside" gives "brake_first_lifted_outside", 0.5 gives "0_5".
inline std::string case_name(std::string_view words) {
    std::string name;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "unnamed" : name;
}

/// A number in its shortest form, as part of a case name.
inline std::string case_name(double number) {
    std::ostringstream text;
    text << number;
    return case_name(text.str());
}

/// The name generator for cases that carry their own `name`.
struct NamedCase {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return case_name(info.param.name);
    }
};

}  // namespace harness
