#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_types.h"

namespace platform {

class PrimoAds;

/// A banner of the primary network at one of the seven screen positions. It is
/// on screen once it has loaded and while the game has it shown: a banner that
/// loads before any show() waits hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    ~BannerView();

    const std::string& unit_id() const { return unit_id_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    /// Starts a load; on_banner_ad_loaded or on_banner_ad_load_failed follows.
    void load(const AdRequest& request);
    void show();
    void hide();
    /// Takes the banner off the screen for good; no event of it arrives from now on.
    void destroy();

    bool loaded() const { return screen_id_.has_value(); }
    /// Loaded and shown.
    bool on_screen() const;
    bool destroyed() const { return destroyed_; }

    std::function<void()> on_banner_ad_loaded;
    std::function<void(const AdError&)> on_banner_ad_load_failed;

private:
    friend class PrimoAds;

    BannerView(std::weak_ptr<PrimoAds*> network, std::string unit_id, AdSize size, AdPosition position);
    AdScreen* screen() const;

    std::weak_ptr<PrimoAds*> network_;
    std::string unit_id_;
    AdSize size_;
    AdPosition position_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::optional<AdScreen::BannerId> screen_id_;
};

}  // namespace platform
