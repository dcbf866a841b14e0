// The garage panel: the coin balance, the arrows, the price and buy button of
// a bike not owned, continue and back, the free-coins offer and the switches.
#include <string>
#include <string_view>

#include "content/garage_scene/garage_scene.h"
#include "content/level_scene/level_ui_kit.h"
#include "content/menu_scene/menu_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/button_binders.h"
#include "engine/ui/ui.h"
#include "game/garage/economy_system.h"
#include "game/garage/purchasing_selection.h"
#include "game/prefs.h"

namespace content {

namespace {

using engine::ui::at;
using engine::ui::on_click_call;
using level_ui::labelled_button;
using G = game::PurchasingSelection;

/// A labelled button that taps, then runs the garage's operation.
engine::Button& tapping_button(engine::Object& parent, const std::string& name, const engine::ui::RectDef& rect,
                               const std::string& label, G& garage, void (G::*operation)()) {
    engine::Button& button = labelled_button(parent, name, rect, label);
    // The member pointer is copied into the listener, so one helper serves any garage operation
    // without arguments. A missing tap sound is skipped and the operation still runs.
    on_click_call(button, garage, [operation](G& controller) {
        if (engine::AudioSource* tap = controller.TapSound.get()) tap->play();
        (controller.*operation)();
    });
    return button;
}

void add_arrows(engine::Object& panel, G& garage) {
    // Back is made first, then forward, mirrored at x = -640 and 640. Both controller fields are
    // filled once the loop ends, which the back arrow's lookup after it relies on.
    for (const bool forward : {false, true}) {
        engine::Button& arrow = engine::ui::button(panel, forward ? "ForwardArrow" : "BackArrow",
                                                   at({0.5f, 0.5f}, {forward ? 640.0f : -640.0f, -20}, {150, 150}),
                                                   forward ? menu_sprite::arrow_right : menu_sprite::arrow_left);
        on_click_call(arrow, garage, [forward](G& controller) {
            if (engine::AudioSource* click = controller.Arrow.get()) click->play();
            controller.BikeSelect(forward);
        });
        (forward ? garage.ForwardArrow : garage.BackArrow) = arrow.object();
    }
    // The garage opens on the first bike: nothing before it.
    if (auto* back = garage.BackArrow->get_component<engine::Button>()) back->set_interactable(false);
}

// The price, padlock and buy button start hidden and the ride button visible, which suits the
// owned bike the garage opens on. BUY and RIDE have the same position and size, so code that
// switches between them must show just one at a time.
void add_price(engine::Object& panel, G& garage) {
    engine::Object& price = engine::ui::panel(panel, "PurchasedUI", at({0.5f, 0.0f}, {0, 330}, {520, 110}));
    engine::ui::theme::card(price, "PriceCard", engine::ui::fill());
    // The label on the slab's left half, the price on its right: side by side, never over each other.
    engine::ui::text(price, "PriceLabel", at({0.0f, 0.5f}, {20, 0}, {220, 90}), "PRICE", 48.0f);
    garage.PurchaseRateText =
        &engine::ui::text(price, "PurchaseRateText", at({1.0f, 0.5f}, {-20, 0}, {240, 90}), "", 56.0f);
    garage.PurchaseRateText->set_colour(level_ui::title_colour);
    price.set_active(false);
    garage.PurchasedUI = price;

    engine::Image& lock =
        engine::ui::image(panel, "LockIcon", at({0.5f, 0.5f}, {300, 260}, {120, 120}), menu_sprite::lock);
    // The padlock is only a picture; as a raycast target it could take presses meant for what lies
    // beneath it.
    lock.set_raycast_target(false);
    lock.object().set_active(false);
    garage.LockIcon = lock.object();

    engine::Button& buy =
        tapping_button(panel, "UnlockButton", at({0.5f, 0.0f}, {0, 180}, {420, 130}), "BUY", garage, &G::UnlockBike);
    buy.object().set_active(false);
    garage.UnlockButton = buy.object();
    // Continue: only an owned bike can be ridden.
    engine::Button& ride = tapping_button(panel, "BikeSelectButton", at({0.5f, 0.0f}, {0, 180}, {420, 130}), "RIDE",
                                          garage, &G::BallSelectionToMainMenu);
    garage.BikeSelectButton = &ride;
}

void add_balance(engine::Object& panel, game::EconomySystem& economy) {
    engine::Object& purse = engine::ui::panel(panel, "Coins", at({1.0f, 1.0f}, {-60, -60}, {420, 100}));
    engine::ui::theme::card(purse, "CoinsCard", engine::ui::fill());
    engine::ui::text(purse, "CoinsLabel", at({0.0f, 0.5f}, {20, 0}, {170, 80}), "COINS", 40.0f);
    // The balance text is handed to the economy system, not to the garage controller, and starts
    // empty.
    economy.CoinsText = &engine::ui::text(purse, "CoinsText", at({1.0f, 0.5f}, {-20, 0}, {210, 80}), "", 48.0f);
    economy.CoinsText->set_colour(level_ui::title_colour);
}

struct Switch {
    const char* name;
    const char* label;
    // A view, not a copy: the key's characters must outlive the button, because its listener keeps
    // a copy of this struct.
    std::string_view key;
    void (G::*turn_on)();
    void (G::*turn_off)();
};

// A stored 0 means on, so 0 gives "SOUND: ON" and any other value gives "SOUND: OFF".
std::string switch_label(const Switch& wanted, int stored) {
    return std::string(wanted.label) + (stored == 0 ? ": ON" : ": OFF");
}

/// A button naming the switch and its state; a press turns the stored switch the other way.
void add_switches(engine::Object& panel, G& garage, platform::PreferencesStore& prefs) {
    const Switch switches[] = {
        {"SoundButton", "SOUND", game::keys::Sound, &G::SoundOn, &G::SoundOff},
        {"MusicButton", "MUSIC", game::keys::Music, &G::MusicOn, &G::MusicOff},
        // The vibration operations are named for what they switch away from.
        {"VibrationButton", "VIBRATION", game::keys::Vibrate, &G::VibrationOff, &G::VibrationOn},
    };
    // Rows step down by 95 with buttons 80 high, which leaves a gap of 15: y is -190, -285, then
    // -380.
    float y = -190.0f;
    for (const Switch& wanted : switches) {
        engine::Button& button = labelled_button(panel, wanted.name, at({1.0f, 1.0f}, {-60, y}, {380, 80}),
                                                 switch_label(wanted, prefs.get_int(wanted.key)));
        y -= 95.0f;
        // Relies on labelled_button naming its label child "Text"; the result is used unchecked,
        // so renaming that child would break this line.
        engine::Text* label = button.object().find_child("Text")->get_component<engine::Text>();
        label->set_font_size(36.0f);
        const engine::Ref<engine::Text> shown = label;
        // `wanted` is captured by value because the array it comes from is gone once this function
        // returns. The label is held through a Ref and checked at each press, since the text may
        // no longer exist by then.
        on_click_call(button, garage, [wanted, shown](G& controller) {
            if (engine::AudioSource* tap = controller.TapSound.get()) tap->play();
            platform::PreferencesStore& store = game::preferences(controller.engine());
            (controller.*(store.get_int(wanted.key) == 0 ? wanted.turn_off : wanted.turn_on))();
            if (engine::Text* text = shown.get()) text->set_text(switch_label(wanted, store.get_int(wanted.key)));
        });
    }
}

}  // namespace

// Must run before add_garage_covers, which copies BallSelectionPopUp into its listeners and
// searches this panel for FreeCoinsButton. That button gets no listener here, so until the covers
// are added a press on it does nothing.
void add_garage_panel(engine::Object& canvas, G& garage, game::EconomySystem& economy) {
    engine::Object& panel = engine::ui::panel(canvas, "BallSelectionPopUp");
    garage.BallSelectionPopUp = panel;
    engine::ui::text(panel, "Title", at({0.5f, 1.0f}, {0, -90}, {1000, 130}), "GARAGE", 110.0f)
        .set_colour(level_ui::title_colour);
    tapping_button(panel, "BackButton", at({0.0f, 1.0f}, {60, -60}, {260, 100}), "BACK", garage,
                   &G::BackToLobbyMainMenu);
    add_balance(panel, economy);
    add_arrows(panel, garage);
    add_price(panel, garage);
    // The offer's confirmation, over the panel, opens from this button (add_garage_covers).
    labelled_button(panel, "FreeCoinsButton", at({0.0f, 0.0f}, {60, 250}, {440, 110}), "FREE COINS +1,000", level_ui::Tone::offer);
    add_switches(panel, garage, game::preferences(canvas.engine()));
}

}  // namespace content
