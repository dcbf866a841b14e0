/*
 * Draws the AdScreen's state as UI objects and passes the player's presses back to it. The
 * constructor builds the fixed objects, registers sync() as the screen's change listener and runs
 * it once. From then on each change notice from the screen runs sync(), which matches banners and
 * the full-screen panel to what the screen reports. The buttons only call the screen; what they
 * change on it comes back through the same notice. The countdown is also refreshed every frame,
 * because passing time sends no notice.
 */
#include "platform/ads/ad_overlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace platform {

namespace {

using engine::Vec2;
using engine::Vec4;

/// Canvas units per density-independent pixel of the networks' banner sizes:
/// the 1080-unit-high canvas stands for a phone's short side of about 415 dp.
constexpr float units_per_dp = 2.6f;

const Vec4 blocker_colour{0.0f, 0.0f, 0.0f, 0.85f};
const Vec4 primo_colour{0.16f, 0.33f, 0.62f, 1.0f};
const Vec4 secundo_colour{0.55f, 0.22f, 0.42f, 1.0f};
const Vec4 banner_colour{0.93f, 0.78f, 0.2f, 1.0f};
const Vec4 dark_text{0.05f, 0.05f, 0.05f, 1.0f};
const Vec4 light_text{1.0f, 1.0f, 1.0f, 1.0f};

// In canvas units a plain banner comes to 832 by 130 and a medium rectangle to 780 by 650. The
// smart banner keeps the height of 130 and takes the whole canvas width.
Vec2 banner_size(AdSize size, float canvas_width) {
    switch (size) {
        case AdSize::banner: return Vec2(320.0f, 50.0f) * units_per_dp;
        case AdSize::smart_banner: return Vec2(canvas_width, 50.0f * units_per_dp);
        case AdSize::medium_rectangle: return Vec2(300.0f, 250.0f) * units_per_dp;
    }
    // Reached only by a value outside the enum, such as one cast from an integer; it is drawn as a
    // plain banner.
    return Vec2(320.0f, 50.0f) * units_per_dp;
}

// Anchors are fractions of the parent: x runs from left to right and y from bottom to top, so the
// top edge is y = 1.
Vec2 banner_anchor(AdPosition position) {
    switch (position) {
        case AdPosition::top: return {0.5f, 1.0f};
        case AdPosition::bottom: return {0.5f, 0.0f};
        case AdPosition::top_left: return {0.0f, 1.0f};
        case AdPosition::top_right: return {1.0f, 1.0f};
        case AdPosition::bottom_left: return {0.0f, 0.0f};
        case AdPosition::bottom_right: return {1.0f, 0.0f};
        case AdPosition::center: return {0.5f, 0.5f};
    }
    return {0.5f, 1.0f};
}

}  // namespace

AdOverlay::AdOverlay(engine::Engine& engine, AdScreen& screen) : engine_(engine), screen_(screen) {
    build();
    // Changes made before this point had no listener to tell, so the sync() that follows draws
    // whatever the screen already holds.
    screen_.set_change_listener([this] { sync(); });
    sync();
}

// The screen goes first at shutdown (it was added first) and takes the listener with it.
AdOverlay::~AdOverlay() = default;

// Runs once. Title and countdown start empty and are filled by sync(); banner objects are not made
// here but in sync_banners(), as banners appear.
void AdOverlay::build() {
    engine::Canvas& canvas = engine::ui::canvas(engine_.world(), "AdOverlay", sort_order);
    canvas.object().set_persistent(true);
    canvas_ = canvas.object();
    banners_ = engine::ui::panel(canvas.object(), "AdBanners");

    engine::Object& full_screen = engine::ui::panel(canvas.object(), "AdFullScreen");
    full_screen_ = full_screen;
    // The blocker takes every pointer that misses the advert's own buttons.
    engine::ui::image(full_screen, "AdBlocker", engine::ui::fill(), {}, blocker_colour);
    engine::Button& body = engine::ui::button(full_screen, "AdFullScreenBody", engine::ui::fill(90.0f));
    // A click only informs the advert's client. The advert stays up unless that client closes it.
    body.on_click().add_listener([this] { screen_.click_full_screen(); });
    // The keys answer an advert by closing it: a key press is no click on the advert itself.
    body.set_key_focusable(false);
    engine::Object& card = body.object();
    engine::ui::text(card, "AdTestLabel", engine::ui::at({0.5f, 0.5f}, {0.0f, 120.0f}, {1400.0f, 160.0f}),
                     "TEST ADVERT", 120.0f)
        .set_colour(light_text);
    title_ = &engine::ui::text(card, "AdTitle", engine::ui::at({0.5f, 0.5f}, {0.0f, -40.0f}, {1400.0f, 90.0f}), "",
                               56.0f);
    title_->set_colour(light_text);
    countdown_ = &engine::ui::text(card, "AdRewardCountdown",
                                   engine::ui::at({0.5f, 0.5f}, {0.0f, -180.0f}, {1400.0f, 80.0f}), "", 48.0f);
    countdown_->set_colour(light_text);
    for (engine::Text* text : {title_.get(), countdown_.get()}) text->set_raycast_target(false);

    engine::Button& close = engine::ui::theme::button(
        full_screen, "AdCloseButton", engine::ui::at({1.0f, 1.0f}, {-60.0f, -60.0f}, {110.0f, 110.0f}), "X",
        engine::ui::theme::Tone::quiet);
    // The size changes only if the themed button has a child named "Text"; otherwise the label
    // stays as the theme made it.
    if (engine::Object* label = close.object().find_child("Text")) label->get_component<engine::Text>()->set_font_size(56.0f);
    // The screen drops the advert and sends its change notice first, so the panel is already
    // hidden when the client hears of the close.
    close.on_click().add_listener([this] { screen_.close_full_screen(); });
}

// This can run inside the close button's own click, where the full-screen panel is switched off
// but not destroyed.
void AdOverlay::sync() {
    // At shutdown the world takes the overlay apart while banners still leave the screen.
    if (!canvas_ || !banners_ || !full_screen_ || !title_ || !countdown_) return;
    sync_banners();
    const FullScreenAdContent* shown = screen_.full_screen();
    full_screen_->set_active(shown != nullptr);
    // Texts and colour of the last advert stay on the hidden panel; the next showing overwrites
    // them below.
    if (shown == nullptr) return;
    // This name must stay the same as in build(), since the result is used straight away.
    engine::Object* body = full_screen_->find_child("AdFullScreenBody");
    body->get_component<engine::Image>()->set_colour(shown->network == "Secundo" ? secundo_colour : primo_colour);
    title_->set_text(fmt::format("{} · {}", shown->network, shown->kind));
    // Without this, a new advert would keep the previous one's countdown text until the next
    // on_frame_begin().
    sync_countdown();
}

// Works in two passes: first drop objects whose banner is gone, then create missing ones and set
// visibility. Size, position and network are read only on creation, which suffices because the
// screen changes nothing but `visible` on an existing banner.
void AdOverlay::sync_banners() {
    // Banners that left the screen.
    for (auto it = banner_objects_.begin(); it != banner_objects_.end();) {
        if (screen_.banner(it->first) == nullptr) {
            if (engine::Object* gone = it->second.get()) engine_.world().destroy(*gone);
            // erase() returns the next entry; advancing the erased iterator would be invalid.
            it = banner_objects_.erase(it);
        } else {
            ++it;
        }
    }
    for (const AdScreen::Banner& banner : screen_.banners()) {
        // For a new id, operator[] inserts an empty ref, which is what sends the banner into the
        // creation branch.
        engine::ObjectRef& drawn = banner_objects_[banner.id];
        if (!drawn) {
            const Vec2 anchor = banner_anchor(banner.position);
            const float canvas_width = canvas_->get_component<engine::Canvas>()->size().x;
            engine::Image& image = engine::ui::image(
                *banners_, "AdBanner",
                engine::ui::at(anchor, Vec2(0.0f), banner_size(banner.size, canvas_width)), {}, banner_colour);
            image.set_raycast_target(false);
            engine::Text& label = engine::ui::text(image.object(), "AdBannerLabel", engine::ui::fill(8.0f),
                                                   fmt::format("Test banner · {}", banner.network), 40.0f);
            label.set_colour(dark_text);
            label.set_raycast_target(false);
            drawn = image.object();
        }
        // Runs for old and new banners alike. A hidden banner keeps its object, so showing it
        // again builds nothing.
        drawn->set_active(banner.visible);
    }
}

void AdOverlay::sync_countdown() {
    const std::optional<double> left = screen_.seconds_until_watched();
    if (!left) {
        countdown_->set_text("");
    } else if (*left > 0.0) {
        // Rounding up means 4.2 seconds left reads as 5 and 0.3 as 1, so "0 s" never appears
        // before the reward text.
        countdown_->set_text(fmt::format("Reward in {} s", static_cast<int>(std::ceil(*left))));
    } else {
        countdown_->set_text("Reward earned");
    }
}

void AdOverlay::on_frame_begin() {
    if (countdown_ && screen_.full_screen_showing()) sync_countdown();
}

}  // namespace platform
