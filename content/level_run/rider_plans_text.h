#pragma once

#include <string_view>

namespace content {

/// content/level_run/rider_plans.json as it was when the program was built.
extern const std::string_view rider_plans_text;

}  // namespace content
