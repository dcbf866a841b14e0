/*
 * Passes a banner's loads, visibility changes and removal on to the network and its screen, both
 * reached through a weak handle that yields nothing once the network is gone. show() and hide()
 * also record the wish in shown_, which the network reads when a finished load adds the banner.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/primo_ads.h"

namespace platform {

BannerView::BannerView(std::weak_ptr<PrimoAds*> network, std::string unit_id, AdSize size, AdPosition position)
    : network_(std::move(network)), unit_id_(std::move(unit_id)), size_(size), position_(position) {}

BannerView::~BannerView() { destroy(); }

AdScreen* BannerView::screen() const {
    const std::shared_ptr<PrimoAds*> network = network_.lock();
    return network ? &(*network)->screen_ : nullptr;
}

void BannerView::load(const AdRequest& /*request*/) {
    if (destroyed_) return;
    const std::shared_ptr<PrimoAds*> network = network_.lock();
    // shared_from_this() needs a shared_ptr owner, which create_banner_view() provides.
    if (network) (*network)->start_banner_load(shared_from_this());
}

void BannerView::show() {
    if (destroyed_) return;
    shown_ = true;
    if (AdScreen* on = screen(); on && screen_id_) on->set_banner_visible(*screen_id_, true);
}

void BannerView::hide() {
    if (destroyed_) return;
    shown_ = false;
    if (AdScreen* on = screen(); on && screen_id_) on->set_banner_visible(*screen_id_, false);
}

void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (AdScreen* on = screen(); on && screen_id_) on->remove_banner(*screen_id_);
    // Without the identifier loaded() turns false as well.
    screen_id_.reset();
}

bool BannerView::on_screen() const { return !destroyed_ && shown_ && screen_id_.has_value(); }

}  // namespace platform
