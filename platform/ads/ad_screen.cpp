/*
 * Keeps one full-screen advert and a list of banners, and reports what happens to them. A held
 * client is what marks an advert as showing: present() takes it, close_full_screen() gives it up,
 * and on_frame_begin() checks the watch time in between. The full-screen state is updated before
 * the client is called, so a client may close its advert from inside a call.
 */
#include "platform/ads/ad_screen.h"

#include <algorithm>

namespace platform {

namespace {

// Real times add up frame by frame; a watch time of exactly n frames must not slip a frame.
constexpr double time_tolerance = 1e-9;

}  // namespace

AdScreen::AdScreen(const engine::Clock& clock) : clock_(clock) {}

bool AdScreen::present(FullScreenAdContent content, std::shared_ptr<FullScreenClient> client) {
    // A null client is refused because it would read as no advert being up.
    if (client_ || !client) return false;
    content_ = std::move(content);
    client_ = std::move(client);
    shown_at_real_time_ = clock_.real_time();
    watched_ = false;
    changed();
    return true;
}

std::optional<double> AdScreen::seconds_until_watched() const {
    if (!client_ || !content_.watch_seconds) return std::nullopt;
    if (watched_) return 0.0;
    // Shown at 100 with 5 seconds to watch, this gives 3 at time 102 and stays at 0 from 105 on.
    return std::max(0.0, shown_at_real_time_ + *content_.watch_seconds - clock_.real_time());
}

void AdScreen::check_watched() {
    if (!client_ || watched_ || !content_.watch_seconds) return;
    if (clock_.real_time() + time_tolerance < shown_at_real_time_ + *content_.watch_seconds) return;
    // Set before the call, so a close from inside on_watched() does not report the watch a second
    // time.
    watched_ = true;
    // Hold the client: it may close the advert from inside the call.
    const std::shared_ptr<FullScreenClient> client = client_;
    client->on_watched();
}

void AdScreen::close_full_screen() {
    if (!client_) return;
    // A close in the same frame the watch time ran out still counts as watched.
    check_watched();
    // on_watched() may have closed the advert itself, in which case on_closed() has already been
    // sent.
    if (!client_) return;
    const bool watched = watched_ || !content_.watch_seconds;
    const std::shared_ptr<FullScreenClient> client = std::move(client_);
    // With the client cleared before anyone is told, on_closed() can present the next advert at
    // once.
    client_.reset();
    changed();
    client->on_closed(watched);
}

void AdScreen::click_full_screen() {
    if (!client_) return;
    // This copy keeps the client alive if it closes its advert while handling the click.
    const std::shared_ptr<FullScreenClient> client = client_;
    client->on_clicked();
}

AdScreen::BannerId AdScreen::add_banner(std::string network, std::string unit_id, AdSize size, AdPosition position,
                                        bool visible) {
    const BannerId id = next_banner_id_++;
    banners_.push_back(Banner{id, std::move(network), std::move(unit_id), size, position, visible});
    changed();
    return id;
}

void AdScreen::set_banner_visible(BannerId id, bool visible) {
    for (Banner& banner : banners_) {
        if (banner.id == id && banner.visible != visible) {
            banner.visible = visible;
            changed();
        }
    }
}

void AdScreen::remove_banner(BannerId id) {
    const auto gone = std::remove_if(banners_.begin(), banners_.end(), [id](const Banner& b) { return b.id == id; });
    if (gone == banners_.end()) return;
    banners_.erase(gone, banners_.end());
    changed();
}

// The pointer leads into the vector, so adding or removing a banner can invalidate it.
const AdScreen::Banner* AdScreen::banner(BannerId id) const {
    const auto it = std::find_if(banners_.begin(), banners_.end(), [id](const Banner& b) { return b.id == id; });
    return it == banners_.end() ? nullptr : &*it;
}

void AdScreen::on_frame_begin() { check_watched(); }

void AdScreen::changed() {
    if (change_listener_) change_listener_();
}

}  // namespace platform
