#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace engine::testing {

/// A behaviour that writes every hook it receives into a shared journal as
/// "<name>.<hook>@<frame>", so tests can read the order of a frame.
class JournalBehaviour : public Behaviour {
public:
    JournalBehaviour(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void on_create() override { note("create"); }
    void on_start() override { note("start"); }
    void on_frame_step() override { note("frame"); }
    void on_physics_step() override { note("physics"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_app_pause(bool paused) override { note(paused ? "pause" : "resume"); }
    void on_app_quit() override { note("quit"); }

private:
    void note(const char* hook) {
        journal_.push_back(name_ + "." + hook + "@" + std::to_string(engine().clock().frame_count()));
    }

    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace engine::testing
