/*
 * Carries out the game's device requests on a desktop and records them. Vibrations go to the
 * record, the log and then the optional rumble hook. Links are checked first; those that pass are
 * recorded and given to the replaceable opener, which by default spawns a child process. Quitting
 * only sets a flag.
 */
#include "platform/device_services.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

namespace {

bool is_control_character(char c) {
    // Plain char may be signed: without the cast a UTF-8 byte such as 0xc3 would be negative, fall
    // below 0x20 and get the link refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

/// Why the link may not be handed to the opener, or empty when it may.
std::string_view refusal_reason(std::string_view url) {
    if (url.empty()) return "it is empty";
    if (std::any_of(url.begin(), url.end(), is_control_character)) return "it contains control characters";
    if (url.front() == '-') return "it starts with '-'";
    return {};
}

/// Control characters are not printed raw into the log.
std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (is_control_character(c)) {
            // A newline comes out as the four characters \x0a, so a refused link cannot start a
            // log line of its own.
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The default opener captures this, so it is valid only while this object stays at its address.
DeviceServices::DeviceServices(engine::Log& log)
    : log_(log), link_opener_([this](const std::vector<std::string>& argv) { return spawn_link_program(argv); }) {}

void DeviceServices::vibrate(int milliseconds) {
    vibrations_.add(milliseconds);
    log_.info(fmt::format("Vibrate {} ms", milliseconds));
    if (rumble_hook_) rumble_hook_(milliseconds);
}

void DeviceServices::set_rumble_hook(RumbleHook hook) { rumble_hook_ = std::move(hook); }

void DeviceServices::open_url(std::string_view url) {
    if (const std::string_view reason = refusal_reason(url); !reason.empty()) {
        log_.error(fmt::format("Refused to open link \"{}\": {}", printable(url), reason));
        return;
    }
    opened_urls_.add(std::string(url));
    // An opener set to an empty function is caught by the first test, since calling it would
    // throw; it is logged like a failed start.
    if (!link_opener_ || !link_opener_({link_program, std::string(url)})) log_.error(fmt::format("Could not open link {}", url));
}

void DeviceServices::set_link_opener(LinkOpener opener) { link_opener_ = std::move(opener); }

void DeviceServices::quit() {
    quit_requested_ = true;
    log_.info("Quit requested");
}

bool DeviceServices::spawn_link_program(const std::vector<std::string>& argv) {
    const std::error_code error = children_.spawn(argv);
    if (error) log_.error(fmt::format("Could not start {}: {}", argv.front(), error.message()));
    return !error;
}

}  // namespace platform
