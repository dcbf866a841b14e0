#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine_module.h"
#include "platform/ads/ad_types.h"

namespace platform {

/// What a full-screen advert shows.
struct FullScreenAdContent {
    /// The network that serves it ("Primo", "Secundo") and what it is ("interstitial").
    std::string network;
    std::string kind;
    /// Seconds it must stay on screen to count as watched; a rewarded advert
    /// pays then and shows the countdown. None: closing it always counts as watched.
    std::optional<double> watch_seconds;
};

/// The network behind the advert on screen hears what the player does with it.
class FullScreenClient {
public:
    FullScreenClient() = default;
    FullScreenClient(const FullScreenClient&) = delete;
    FullScreenClient& operator=(const FullScreenClient&) = delete;
    virtual ~FullScreenClient() = default;

    /// The advert has been on screen for its watch time (once per showing).
    virtual void on_watched() = 0;
    virtual void on_clicked() = 0;
    /// The player closed it; `watched` tells whether its watch time had passed.
    virtual void on_closed(bool watched) = 0;
};

/// The phone's screen as the ad networks use it: one full-screen advert at a
/// time over the game, and the banners that have loaded. It counts real time,
/// so an advert shown while the game's time scale is 0 still pays. The UI
/// overlay draws this state; tests read it and act as the player through
/// close_full_screen() and click_full_screen(). Main thread only.
class AdScreen : public engine::EngineModule {
public:
    using BannerId = int;
    struct Banner {
        BannerId id;
        std::string network;
        std::string unit_id;
        AdSize size;
        AdPosition position;
        bool visible;
    };

    explicit AdScreen(const engine::Clock& clock);

    /// Puts the advert on screen; false (and nothing changes) when one is up already.
    bool present(FullScreenAdContent content, std::shared_ptr<FullScreenClient> client);
    bool full_screen_showing() const { return client_ != nullptr; }
    /// The advert on screen, or null.
    const FullScreenAdContent* full_screen() const { return client_ ? &content_ : nullptr; }
    /// Seconds left until the advert on screen counts as watched; none when it
    /// has no watch time or nothing is up; 0 once watched.
    std::optional<double> seconds_until_watched() const;

    /// The player's close button. Nothing happens when no advert is up.
    void close_full_screen();
    /// The player taps the advert.
    void click_full_screen();

    BannerId add_banner(std::string network, std::string unit_id, AdSize size, AdPosition position, bool visible);
    void set_banner_visible(BannerId id, bool visible);
    void remove_banner(BannerId id);
    const std::vector<Banner>& banners() const { return banners_; }
    /// The banner with this id, or null.
    const Banner* banner(BannerId id) const;

    /// Told after every change of what is on screen (the overlay redraws then).
    void set_change_listener(std::function<void()> listener) { change_listener_ = std::move(listener); }

    /// Tells the client once its advert has been watched long enough.
    void on_frame_begin() override;

private:
    void check_watched();
    void changed();

    const engine::Clock& clock_;
    FullScreenAdContent content_;
    std::shared_ptr<FullScreenClient> client_;
    double shown_at_real_time_ = 0.0;
    bool watched_ = false;
    std::vector<Banner> banners_;
    BannerId next_banner_id_ = 1;
    std::function<void()> change_listener_;
};

}  // namespace platform
