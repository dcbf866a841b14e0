// What covers the garage panel: the pop-ups and the loading screen.
#include <string>

#include "content/garage_scene/garage_scene.h"
#include "content/level_scene/level_ui_kit.h"
#include "engine/ui/button_binders.h"
#include "engine/ui/ui.h"
#include "game/garage/purchasing_selection.h"

namespace content {

namespace {

using engine::ui::at;
using engine::ui::on_click_call;
using level_ui::labelled_button;
using G = game::PurchasingSelection;

// The target is looked up at each press, so a press after the object is gone does nothing. The
// reference itself is copied when the listener is added: a controller field passed here must
// already be filled in, because later changes to that field do not reach the listener.
void on_click_show(engine::Button& button, const engine::ObjectRef& target, bool show) {
    button.on_click().add_listener([target, show] {
        if (engine::Object* object = target.get()) object->set_active(show);
    });
}

void tap(G& garage) {
    if (engine::AudioSource* sound = garage.TapSound.get()) sound->play();
}

/// A pop-up with a line of text and, when `closes`, an OK button that hides it.
engine::Object& notice(engine::Object& canvas, G& garage, const char* name, const char* title, const char* line,
                       bool closes) {
    engine::Object& popup = level_ui::popup(canvas, name, {1100, 520}, title);
    engine::ui::text(popup, std::string(name) + " Text", at({0.5f, 0.5f}, {0, 20}, {1000, 90}), line, 42.0f);
    // Without `closes` the pop-up gets no button of its own, so it stays up until other code hides
    // it.
    if (closes) {
        engine::Button& ok =
            labelled_button(popup, std::string(name) + " OK", at({0.5f, 0.5f}, {0, -150}, {300, 110}), "OK");
        on_click_call(ok, garage, &tap);
        on_click_show(ok, popup, false);
    }
    return popup;
}

void add_free_coins_offer(engine::Object& canvas, G& garage) {
    engine::Object& confirm = level_ui::popup(canvas, "DoubleRewardConfirmation", {1100, 560}, "FREE COINS");
    engine::ui::text(confirm, "DoubleRewardConfirmation Text", at({0.5f, 0.5f}, {0, 40}, {1000, 90}),
                     "Watch a short advert for 1,000 coins?", 42.0f);
    engine::Button& watch =
        labelled_button(confirm, "WatchAdButton", at({0.5f, 0.5f}, {-200, -150}, {320, 110}), "WATCH", level_ui::Tone::offer);
    // Unlike NO THANKS, this listener neither hides the offer nor brings the panel back; it only
    // hands over to the controller.
    on_click_call(watch, garage, [](G& controller) {
        tap(controller);
        controller.WatchAdToGetMoreCoins();
    });
    engine::Button& no =
        labelled_button(confirm, "NoThanksButton", at({0.5f, 0.5f}, {200, -150}, {320, 110}), "NO THANKS", level_ui::Tone::quiet);
    on_click_call(no, garage, &tap);
    on_click_show(no, confirm, false);
    // Reverses what the opener below does: that hides the panel as it shows the offer, so
    // declining has to bring the panel back or the player would be left without the garage's
    // buttons.
    on_click_show(no, garage.BallSelectionPopUp, true);
    garage.DoubleRewardConfirmation = confirm;

    // Finds by name the button that add_garage_panel made, so the panel must be built first and
    // the name must match there. If the panel or the button is missing, the offer is still built
    // but nothing here opens it.
    engine::Object* opener =
        garage.BallSelectionPopUp ? garage.BallSelectionPopUp->find_in_tree("FreeCoinsButton") : nullptr;
    if (auto* button = opener ? opener->get_component<engine::Button>() : nullptr) {
        on_click_call(*button, garage, &tap);
        on_click_show(*button, garage.BallSelectionPopUp, false);
        on_click_show(*button, confirm, true);
    }
}

void add_loading_screen(engine::Object& canvas, G& garage) {
    const level_ui::LoadingScreen loading = level_ui::loading_screen(canvas, "BACK TO THE GRAVEYARD...");
    garage.LoadingScreenPanel = loading.panel;
    garage.LoadingAdImage = loading.ad_image;
    garage.LoadingImage = loading.image;
}

}  // namespace

void add_garage_covers(engine::Object& canvas, G& garage) {
    add_free_coins_offer(canvas, garage);
    garage.NotEnoughCoins = notice(canvas, garage, "NotEnoughCoins", "NOT ENOUGH COINS",
                                   "Win levels or watch an advert for more coins.", true);
    garage.NoInternetConnection =
        notice(canvas, garage, "NoInternetConnection", "NO INTERNET", "Adverts need a connection.", false);
    garage.NoAdsAvailable =
        notice(canvas, garage, "NoAdsAvailable", "NO ADVERT", "No advert is ready. Try again soon.", true);
    // The one "no advert" pop-up of this garage is also the one the camera choice watches.
    garage.NoAdAvailablePopup = garage.NoAdsAvailable;
    add_loading_screen(canvas, garage);
}

}  // namespace content
