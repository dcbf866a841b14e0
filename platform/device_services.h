#pragma once

#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "platform/child_processes.h"
#include "platform/recent_list.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The phone's device services as the game sees them (an engine module), on a desktop: vibration,
/// external links, internet reachability, screen sleep and quitting. The latest
/// vibrations and links are kept (recent_calls of each, in bounded memory) so tests
/// can read back what the game asked for. Main thread only;
/// the log must outlive the services.
class DeviceServices : public engine::EngineModule {
public:
    /// Screen sleep time-out meaning "never sleep while the game runs".
    static constexpr int never_sleep = -1;
    /// Screen sleep time-out meaning "as the system is set", the value before the game sets one.
    static constexpr int system_sleep_setting = -2;

    /// Starts a program for a link; argv[0] is the program. True when it started.
    using LinkOpener = std::function<bool(const std::vector<std::string>& argv)>;
    using RumbleHook = std::function<void(int milliseconds)>;

    /// How many of the latest vibrations and links are kept at least.
    static constexpr std::size_t recent_calls = 64;

    /// The program that opens links on a Linux desktop.
    static constexpr const char* link_program = "xdg-open";

    explicit DeviceServices(engine::Log& log);
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    /// Logs "Vibrate <ms> ms" and passes the length to the rumble hook, if any.
    void vibrate(int milliseconds);
    /// The front end plugs gamepad rumble in here.
    void set_rumble_hook(RumbleHook hook);

    /// Hands the link to the link opener as one argument. An empty link, one with
    /// control characters, or one starting with '-' (it would read as an option) is
    /// refused with an error line.
    void open_url(std::string_view url);
    /// Replaces the default opener, which spawns xdg-open (tests, other front ends).
    void set_link_opener(LinkOpener opener);

    /// A setting, not a probe: on unless --offline or a test switches it off, so
    /// runs replay the same way.
    bool internet_reachable() const { return internet_reachable_; }
    void set_internet_reachable(bool reachable) { internet_reachable_ = reachable; }

    /// Seconds, or never_sleep; the front end applies it to the screen saver.
    void set_screen_sleep_timeout(int seconds_or_never) { screen_sleep_timeout_ = seconds_or_never; }
    int screen_sleep_timeout() const { return screen_sleep_timeout_; }

    /// Asks the app to end; the main loop reads quit_requested().
    void quit();
    bool quit_requested() const { return quit_requested_; }

    /// The latest vibrations, oldest first.
    const std::vector<int>& vibrations() const { return vibrations_.items(); }
    /// The latest links that passed the checks, whether or not their opener started.
    const std::vector<std::string>& opened_urls() const { return opened_urls_.items(); }

private:
    bool spawn_link_program(const std::vector<std::string>& argv);

    engine::Log& log_;
    ChildProcesses children_;
    RumbleHook rumble_hook_;
    LinkOpener link_opener_;
    bool internet_reachable_ = true;
    int screen_sleep_timeout_ = system_sleep_setting;
    bool quit_requested_ = false;
    RecentList<int> vibrations_{recent_calls};
    RecentList<std::string> opened_urls_{recent_calls};
};

}  // namespace platform
