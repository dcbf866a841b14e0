// The menu's bike panel, opened from the lobby: the bikes the level scene can
// spawn, browsed with two arrows, bought at the panel's prices, and the
// balance; riding the chosen bike leads to the level selection.
#include <string>

#include "content/bikes/bike_def.h"
#include "content/level_scene/level_ui_kit.h"
#include "content/menu_scene/menu_scene.h"
#include "content/menu_scene/menu_sprites.h"
#include "content/menu_scene/menu_ui_kit.h"
#include "engine/core/engine.h"
#include "game/garage/economy_system.h"
#include "game/menu/main_menu_game.h"

namespace content {

namespace {

using engine::ui::at;
using level_ui::labelled_button;
using menu_ui::on_click_call;
using menu_ui::on_click_show;
using M = game::MainMenuGame;

/// The level scene spawns bikes 0 to 2 only: the panel offers no other.
constexpr int offered_bikes = 3;

// Does nothing when the reference is empty or its object has no button, so callers need not check
// first.
void set_interactable(const engine::ObjectRef& ref, bool interactable) {
    if (auto* button = ref ? ref->get_component<engine::Button>() : nullptr) button->set_interactable(interactable);
}

/// The bike on show is the last one offered: the forward arrow closes, wherever the controller's own arrows stop.
void close_forward_at_the_last(M& menu) {
    // An empty list gives null here, which keeps back() from being called on an empty vector.
    const engine::Object* last = menu.AllCars.empty() ? nullptr : menu.AllCars.back().get();
    // This only ever closes the arrow. Opening it again is left to the controller, so the call
    // belongs after BikeSelect, once the card on show has changed.
    if (last && last->active_self()) set_interactable(menu.nextMaterial, false);
}

// Clears the list and refills it in bike order, so a card's position in AllCars is its bike
// number. The cards share one place on the panel and all start hidden; which one shows is decided
// later by active state, the same state close_forward_at_the_last reads.
void add_bike_cards(engine::Object& panel, M& menu) {
    menu.AllCars.clear();
    for (int bike = 0; bike < offered_bikes; ++bike) {
        const BikeDef& def = bike_def(bike);
        // The paint is darkened to 55 percent with its alpha kept, so a red of 1.0 becomes 0.55
        // behind the name.
        engine::Image& card =
            engine::ui::image(panel, "BikeCard" + std::to_string(bike), at({0.5f, 0.5f}, {0, 90}, {700, 260}), {},
                              def.paint * engine::Vec4(0.55f, 0.55f, 0.55f, 1.0f));
        engine::ui::text(card.object(), "BikeName", engine::ui::fill(10.0f), def.name, 64.0f)
            .set_colour(level_ui::title_colour);
        card.object().set_active(false);
        menu.AllCars.emplace_back(card.object());
    }
}

// Builds the back arrow first and then the forward one, mirrored at x -480 and 480, and stores
// each in the menu field that fits its direction.
void add_arrows(engine::Object& panel, M& menu) {
    for (const bool forward : {false, true}) {
        engine::Button& arrow = engine::ui::button(panel, forward ? "BikeNextButton" : "BikeBackButton",
                                                   at({0.5f, 0.5f}, {forward ? 480.0f : -480.0f, 90}, {130, 130}),
                                                   forward ? menu_sprite::arrow_right : menu_sprite::arrow_left);
        // The direction is captured by value, so each arrow keeps its own. The order matters: the
        // last-card check reads which card is active and must follow the selection.
        on_click_call(arrow, menu, [forward](M& controller) {
            controller.ChangeBikeSound_Func();
            controller.BikeSelect(forward);
            close_forward_at_the_last(controller);
        });
        (forward ? menu.nextMaterial : menu.backMaterial) = arrow.object();
    }
}

// Creates the price, lock and buttons and hands them to the menu. Price, lock and advert button
// start hidden. This must run before the panel wires its ride button, because that step
// dereferences SelectBike, which is set here.
void add_price_and_buttons(engine::Object& panel, M& menu) {
    engine::Object& price = engine::ui::panel(panel, "PurchaseObject", at({0.5f, 0.5f}, {0, -110}, {460, 90}));
    engine::ui::text(price, "PriceLabel", at({0.0f, 0.5f}, {0, 0}, {220, 80}), "PRICE", 44.0f);
    menu.PurchaseRateText = &engine::ui::text(price, "BikePriceText", at({1.0f, 0.5f}, {0, 0}, {220, 80}), "", 52.0f);
    menu.PurchaseRateText->set_colour(level_ui::title_colour);
    price.set_active(false);
    menu.PurchaseObject = price;

    engine::Image& lock =
        engine::ui::image(panel, "BikeLockIcon", at({0.5f, 0.5f}, {300, 180}, {100, 100}), menu_sprite::lock);
    // The icon takes no pointer hits, so it cannot swallow a tap meant for something beneath it.
    lock.set_raycast_target(false);
    lock.object().set_active(false);
    menu.LockIcon = lock.object();

    engine::Button& buy = labelled_button(panel, "BikeBuyButton", at({0.5f, 0.5f}, {-200, -240}, {340, 110}), "BUY");
    on_click_call(buy, menu, [](M& controller) {
        controller.TapSound_Func();
        controller.UnlockBike();
    });
    menu.UnlockButton = buy.object();
    // The advert bike is not offered here; its button stays for the controller to tend.
    engine::Button& watch =
        labelled_button(panel, "BikeWatchAdButton", at({0.5f, 0.5f}, {-200, -240}, {340, 110}), "WATCH AD", level_ui::Tone::offer);
    on_click_call(watch, menu, [](M& controller) { controller.WatchAdFunc(); });
    // It shares its rectangle with the buy button, so the two should not be shown together; it
    // starts hidden for that reason.
    watch.object().set_active(false);
    menu.WatchAd = watch.object();

    engine::Button& ride = labelled_button(panel, "BikeRideButton", at({0.5f, 0.5f}, {200, -240}, {340, 110}), "RIDE");
    // No listener is attached yet: the panel's builder adds them once the rest of the panel is in
    // place.
    menu.SelectBike = &ride;
}

// Messages for the controller to show, each starting hidden except the offline popup, whose
// initial state is left to the popup helper. The two images use the same position and size as the
// bike cards, so either one covers the card on show exactly.
void add_pop_ups(engine::Object& panel, M& menu) {
    engine::Image& unlocked = engine::ui::image(panel, "UnlockedImage", at({0.5f, 0.5f}, {0, 90}, {700, 260}), {},
                                                engine::Vec4(0.1f, 0.35f, 0.15f, 0.95f));
    engine::ui::text(unlocked.object(), "UnlockedText", engine::ui::fill(10.0f), "UNLOCKED!", 80.0f);
    unlocked.object().set_active(false);
    menu.UnlockedImage = unlocked.object();
    engine::Text& caption = engine::ui::text(panel, "UNLOCKTEXT", at({0.5f, 0.5f}, {0, -30}, {800, 60}),
                                             "A NEW BIKE IN YOUR GARAGE", 40.0f);
    caption.object().set_active(false);
    menu.UNLOCKTEXT = caption.object();
    engine::Image& short_of_coins = engine::ui::image(
        panel, "BikeNotEnoughCoins", at({0.5f, 0.5f}, {0, 90}, {700, 260}), {}, engine::Vec4(0.45f, 0.1f, 0.1f, 0.95f));
    engine::ui::text(short_of_coins.object(), "NotEnoughText", engine::ui::fill(10.0f), "NOT ENOUGH COINS", 64.0f);
    short_of_coins.object().set_active(false);
    menu.NotEnoughCoins = short_of_coins.object();
    engine::Object& offline = level_ui::popup(panel, "BikeNoInternet", {900, 420}, "NO INTERNET");
    engine::Button& ok = labelled_button(offline, "BikeNoInternetOK", at({0.5f, 0.5f}, {0, -100}, {300, 110}), "OK");
    // The offline popup closes itself through this button without going through the controller.
    on_click_show(ok, offline, false);
    menu.NoInternetConnection = offline;
}

}  // namespace

// Assembles the panel and wires its ways in and out. LevelSelection and LobbyPanel must already be
// set on the menu, because the ride button's listeners dereference them during the build. Opening
// passes true to LevelSelected, and both ways out, close and ride, pass false, so a new exit has
// to do the same.
void add_menu_bike_panel(engine::Object& canvas, M& menu) {
    engine::Object& panel = level_ui::popup(canvas, "BikePanel", {1500, 860}, "BIKES");
    // The economy component lives on its own world object, not under the canvas, and writes to the
    // coin text through the pointer set next.
    game::EconomySystem& economy = canvas.engine().world().create("EconomySystem").add_component<game::EconomySystem>();
    economy.CoinsText = &engine::ui::text(panel, "BikePanelCoins", at({0.5f, 0.5f}, {500, 360}, {360, 70}), "", 48.0f);
    economy.CoinsText->set_colour(level_ui::title_colour);
    add_bike_cards(panel, menu);
    add_arrows(panel, menu);
    add_price_and_buttons(panel, menu);
    add_pop_ups(panel, menu);

    engine::Button& close =
        labelled_button(panel, "BikePanelCloseButton", at({0.5f, 0.5f}, {-560, 360}, {260, 90}), "CLOSE", level_ui::Tone::quiet);
    on_click_call(close, menu, [](M& controller) {
        controller.NextBack_FUnc();
        controller.LevelSelected(false);
    });
    on_click_show(close, panel, false);
    on_click_call(*menu.SelectBike, menu, [](M& controller) {
        controller.BikeSelectSound_Func();
        controller.LevelSelected(false);
    });
    // Riding swaps three screens: the bike panel goes, the level selection comes and the lobby
    // goes. Closing hides only the bike panel.
    on_click_show(*menu.SelectBike, panel, false);
    on_click_show(*menu.SelectBike, *menu.LevelSelection, true);
    on_click_show(*menu.SelectBike, *menu.LobbyPanel, false);

    engine::Object* lobby = menu.LobbyPanel.get();
    // The opener is found by name, so renaming BikesButton in the lobby would leave this panel
    // without a way in. The object found must carry a button, as the next line dereferences it.
    if (auto* opener = lobby ? lobby->find_in_tree("BikesButton") : nullptr) {
        engine::Button& button = *opener->get_component<engine::Button>();
        on_click_show(button, panel, true);
        on_click_call(button, menu, [](M& controller) {
            controller.TapSound_Func();
            controller.LevelSelected(true);
            // Forward and back again: the stored bike shows with its lock, price and arrows.
            controller.BikeSelect(true);
            controller.BikeSelect(false);
            close_forward_at_the_last(controller);
        });
    }
}

}  // namespace content
