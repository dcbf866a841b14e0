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
            menu_ui::on_click(*button, menu, &M::TapSound_Func);
            menu_ui::on_click_show(*button, notice, true);
        }
    }
}

void add_loading_screen(engine::Object& canvas, M& menu) {
    engine::Object& loading = level_ui::popup(canvas, "LoadingScreenPanel", {1920, 1080}, "LOADING...");
    // Two pictures in one place: the advert one when an interstitial is to follow, the plain one otherwise.
    menu.LoadingAdImage =
        level_ui::loading_picture(loading, "LoadingAdImage", engine::Vec4(0.2f, 0.25f, 0.5f, 1.0f), "A SHORT WORD FROM OUR SPONSORS");
    menu.LoadingImage =
        level_ui::loading_picture(loading, "LoadingImage", engine::Vec4(0.35f, 0.15f, 0.3f, 1.0f), "THE NIGHT RIDE BEGINS...");
    menu.LoadingScreenPanel = loading;
}

}  // namespace

void add_menu_covers(engine::Object& canvas, M& menu) {
    add_privacy_notice(canvas, menu);
    add_loading_screen(canvas, menu);
}

}  // namespace content
