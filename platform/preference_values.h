#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

/// Preference entries by key; std::less<> lets a std::string_view look a key up
/// without building a string.
using PreferenceValues = std::map<std::string, int, std::less<>>;

}  // namespace platform
