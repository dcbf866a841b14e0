/*
 * Turns a JSON text of riding steps into RiderPlan values, one for each top-level key, which must
 * be a level number. The parser works on text alone, while the lookup by level reads and parses
 * the file at NOCTURNE_RIDER_PLANS afresh on each call and throws if it cannot be opened.
 */
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tests/content/levels/level_rider.h"

namespace content::testing {

std::vector<RiderPlan> read_rider_plans(std::string_view json_text) {
    const nlohmann::json file = nlohmann::json::parse(json_text);
    std::vector<RiderPlan> plans;
    for (const auto& [level, steps] : file.items()) {
        RiderPlan plan{std::stoi(level), {}};
        for (const auto& item : steps) {
            RiderStep step;
            step.x = item.at("at").get<float>();
            // "cap" decides the kind; without it the step must have "wait" and "index", or at()
            // throws.
            if (item.contains("cap")) {
                step.kind = RiderStep::Kind::cap_speed;
                step.speed = item.at("cap").get<float>();
            } else {
                step.kind = RiderStep::Kind::wait_for_trap;
                step.group = item.at("wait").get<std::string>();
                step.index = item.at("index").get<int>();
                step.safe_above = item.contains("safe_above");
                // Without "safe_above", "safe_below" is required.
                step.safe_value = item.at(step.safe_above ? "safe_above" : "safe_below").get<float>();
            }
            plan.steps.push_back(step);
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

RiderPlan rider_plan(int level_index) {
    std::ifstream in(NOCTURNE_RIDER_PLANS);
    if (!in) throw std::runtime_error("cannot read " NOCTURNE_RIDER_PLANS);
    std::stringstream text;
    text << in.rdbuf();
    for (RiderPlan& plan : read_rider_plans(text.str())) {
        if (plan.level == level_index) return plan;
    }
    // A level with no entry gets a plan without steps, not an error.
    return RiderPlan{level_index, {}};
}

}  // namespace content::testing
