// What covers the menu: the privacy notice and the loading screen.
#include <string>

#include "content/level_scene/level_ui_kit.h"
#include "content/menu_scene/menu_scene.h"
#include "content/menu_scene/menu_ui_kit.h"
#include "game/menu/main_menu_game.h"

namespace content {

namespace {

using engine::ui::at;
using level_ui::labelled_button;
using M = game::MainMenuGame;

// Builds the notice and wires both of its buttons to the controller. Their listeners only call it
// and do not hide the notice themselves. The lobby must already be set on the menu, or the button
// that reopens the notice is skipped without any message.
void add_privacy_notice(engine::Object& canvas, M& menu) {
    engine::Object& notice = level_ui::popup(canvas, "PrivacyPolicyPanel", {1300, 720}, "YOUR PRIVACY");
    engine::ui::text(notice, "PrivacyText", at({0.5f, 0.5f}, {0, 50}, {1150, 300}),
                     "Nocturne keeps your progress and settings on this device.\n"
                     "It counts levels played and adverts shown to make the game better,\n"
                     "and shows adverts from our partners.",
                     36.0f);
    engine::Button& accept = labelled_button(notice, "AcceptButton", at({0.5f, 0.5f}, {200, -230}, {340, 110}), "ACCEPT");
    menu_ui::on_click_call(accept, menu, [](M& controller) {
        controller.TapSound_Func();
        controller.OnAccept();
    });
    engine::Button& read = labelled_button(notice, "ReadPolicyButton", at({0.5f, 0.5f}, {-200, -230}, {340, 110}), "READ POLICY");
    menu_ui::on_click_call(read, menu, [](M& controller) {
        controller.TapSound_Func();
        controller.PrivacyPolicy();
    });
    menu.PrivacyPolicyPanel = notice;
    // The lobby's privacy button brings the notice back.
    if (engine::Object* opener = menu.LobbyPanel ? menu.LobbyPanel->find_in_tree("PrivacyButton") : nullptr) {
        if (auto* button = opener->get_component<engine::Button>()) {
            // Two separate listeners: one plays the tap sound, the other shows the notice again.
            menu_ui::on_click(*button, menu, &M::TapSound_Func);
            menu_ui::on_click_show(*button, notice, true);
        }
    }
}

// The helper builds the screen and returns its parts; they are passed on to the menu, which needs
// them to show the screen later.
void add_loading_screen(engine::Object& canvas, M& menu) {
    const level_ui::LoadingScreen loading = level_ui::loading_screen(canvas, "THE NIGHT RIDE BEGINS...");
    menu.LoadingScreenPanel = loading.panel;
    menu.LoadingAdImage = loading.ad_image;
    menu.LoadingImage = loading.image;
}

}  // namespace

// Call this after the lobby is built, since the notice looks there for its opener. The loading
// screen reads nothing from the menu and only fills its fields.
void add_menu_covers(engine::Object& canvas, M& menu) {
    add_privacy_notice(canvas, menu);
    add_loading_screen(canvas, menu);
}

}  // namespace content
