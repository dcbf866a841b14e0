// The lobby: the title, the play button, the settings, the links and the exit pop-up.
#include <string>

#include "content/level_scene/level_sprites.h"
#include "content/level_scene/level_ui_kit.h"
#include "content/menu_scene/menu_scene.h"
#include "content/menu_scene/menu_sprites.h"
#include "content/menu_scene/menu_ui_kit.h"
#include "game/menu/main_menu_game.h"
#include "game/prefs.h"

namespace content {

namespace {

using engine::ui::at;
using engine::Vec2;
using level_ui::labelled_button;
using menu_ui::on_click_call;
using M = game::MainMenuGame;

/// A labelled button that also taps.
engine::Button& tapping_button(engine::Object& parent, const std::string& name, const engine::ui::RectDef& rect,
                               const std::string& label, M& menu, void (M::*operation)()) {
    // The tap and the operation share one listener, so the tap is always asked for before the
    // operation runs. The operation must not be null, because the listener calls through it
    // unchecked.
    engine::Button& button = labelled_button(parent, name, rect, label);
    on_click_call(button, menu, [operation](M& controller) {
        controller.TapSound_Func();
        (controller.*operation)();
    });
    return button;
}

// Finds the label by its child name "Text", so it depends on labelled_button using that name. If
// the child or its text component is absent, the size is silently left as it was.
void set_label_size(engine::Button& button, float size) {
    if (engine::Object* label = button.object().find_child("Text")) {
        if (auto* text = label->get_component<engine::Text>()) text->set_font_size(size);
    }
}

// One row of the settings table. The pointers to members let add_switch serve every switch with
// the same code, filling the controller's image fields and calling its operations without knowing
// which setting it handles.
struct Switch {
    const char* name;
    const char* label;
    const char* on_sprite;
    const char* off_sprite;
    engine::Ref<engine::Image> M::*on_image;
    engine::Ref<engine::Image> M::*off_image;
    /// The operation that turns the switch on and the one that turns it off.
    void (M::*turn_on)();
    void (M::*turn_off)();
    // The preference read at each press, where 0 means on. Like the names above, it is only a
    // view: the click listener copies the view and not the characters, so the text must outlive
    // the button.
    std::string_view key;
};

/// A pad with the switch's two pictures; a press turns the stored switch the other way.
void add_switch(engine::Object& panel, M& menu, const Switch& wanted, float x) {
    engine::Button& button = engine::ui::button(panel, wanted.name, at({0.5f, 0.5f}, {x, 40}, {220, 220}), level_sprite::pad);
    if (auto* pad = button.object().get_component<engine::Image>()) pad->set_colour(level_ui::control_colour);
    const auto picture = [&](const char* name, const char* sprite, bool enabled) {
        engine::Image& image = engine::ui::image(button.object(), name, at({0.5f, 0.5f}, {0, 0}, {170, 170}), sprite);
        // Both pictures lie over the pad, so they let pointers through and the press reaches the
        // pad's button.
        image.set_raycast_target(false);
        image.set_enabled(enabled);
        return &image;
    };
    // As a fresh install has it: on.
    menu.*wanted.on_image = picture((std::string(wanted.name) + " On").c_str(), wanted.on_sprite, true);
    menu.*wanted.off_image = picture((std::string(wanted.name) + " Off").c_str(), wanted.off_sprite, false);
    engine::ui::text(panel, std::string(wanted.name) + " Label", at({0.5f, 0.5f}, {x, -115}, {300, 60}), wanted.label, 40.0f);
    // The row is captured by value because the table in add_settings is gone by the time anyone
    // presses the button.
    on_click_call(button, menu, [wanted](M& controller) {
        controller.TapSound_Func();
        // The stored value is read at the press and not when the scene is built, so it follows
        // changes made since. A stored 0 gives on = true and calls turn_off; a stored 1 calls
        // turn_on.
        const bool on = game::preferences(controller.engine()).get_int(wanted.key) == 0;
        (controller.*(on ? wanted.turn_off : wanted.turn_on))();
    });
}

void add_settings(engine::Object& canvas, engine::Button& opener, M& menu) {
    engine::Object& panel = level_ui::popup(canvas, "SettingsPanel", {1200, 700}, "SETTINGS");
    const Switch switches[] = {
        {"SoundButton", "SOUND", menu_sprite::sound_on, menu_sprite::sound_off, &M::SoundOnImage, &M::SoundOffImage,
         &M::SoundOn, &M::SoundOff, game::keys::Sound},
        {"MusicButton", "MUSIC", menu_sprite::music_on, menu_sprite::music_off, &M::MusicOnImage, &M::MusicOffImage,
         &M::MusicOn, &M::MusicOff, game::keys::Music},
        // The vibration operations are named for what they switch away from.
        {"VibrationButton", "VIBRATION", menu_sprite::vibration_on, menu_sprite::vibration_off, &M::VibrationOnImage,
         &M::VibrationOffImage, &M::VibrationOff, &M::VibrationOn, game::keys::Vibrate},
        {"GhostsButton", "GHOSTS", menu_sprite::ghosts_on, menu_sprite::ghosts_off, &M::GhostsOnImage, &M::GhostsOffImage,
         &M::GhostsOn, &M::GhostsOff, game::keys::Ghosts},
    };
    // Four pads of 220 across the panel's 1200, centred.
    constexpr float spacing = 280.0f;
    // The centres fall at -420, -140, 140 and 420. The outer pads reach 420 + 110 = 530, inside
    // the panel's half width of 600.
    float x = -1.5f * spacing;
    for (const Switch& wanted : switches) {
        add_switch(panel, menu, wanted, x);
        x += spacing;
    }
    engine::Button& close = tapping_button(panel, "SettingsCloseButton", at({0.5f, 0.5f}, {0, -250}, {320, 100}), "CLOSE",
                                           menu, &M::NextBack_FUnc);
    // Hiding the panel is a separate listener on the same button, beside the one that taps and
    // calls the controller.
    menu_ui::on_click_show(close, panel, false);
    // The opener's tap is wired in add_menu_lobby; only the showing is added here.
    menu_ui::on_click_show(opener, panel, true);
}

void add_exit_pop_up(engine::Object& canvas, engine::Button& opener, M& menu) {
    engine::Object& exit = level_ui::popup(canvas, "ExitPopUp", {1100, 560}, "LEAVE THE GRAVEYARD?");
    engine::ui::text(exit, "ExitText", at({0.5f, 0.5f}, {0, 40}, {1000, 80}), "The night ride waits for your return.", 40.0f);
    tapping_button(exit, "QuitButton", at({0.5f, 0.5f}, {-200, -140}, {320, 110}), "QUIT", menu, &M::Quit);
    // Staying closes the pop-up and arms the back key's tap again.
    engine::Button& stay = tapping_button(exit, "StayButton", at({0.5f, 0.5f}, {200, -140}, {320, 110}), "STAY", menu,
                                          &M::ExitSound);
    menu_ui::on_click_show(stay, exit, false);
    menu_ui::on_click_show(opener, exit, true);
    // The controller gets the pop-up itself, so it can reach it without going through these
    // buttons.
    menu.ExitPopUp = exit;
}

}  // namespace

// Builds the lobby's own buttons first, then the settings and the exit pop-up, which need the
// opener buttons to hook onto. Both hang from the canvas and not from the lobby panel, so the
// lobby's active state does not govern theirs.
void add_menu_lobby(engine::Object& canvas, M& menu) {
    engine::Object& lobby = engine::ui::panel(canvas, "LobbyPanel");
    // Built hidden. Nothing in this function shows it again; that is done through the controller's
    // LobbyPanel.
    lobby.set_active(false);
    menu.LobbyPanel = lobby;
    engine::ui::text(lobby, "Title", at({0.5f, 1.0f}, {0, -190}, {1600, 220}), "NOCTURNE", 180.0f)
        .set_colour(level_ui::title_colour);
    engine::ui::text(lobby, "Subtitle", at({0.5f, 1.0f}, {0, -350}, {1600, 70}), "STUNT RIDES THROUGH THE GRAVEYARD", 44.0f);

    engine::Button& play = tapping_button(lobby, "PlayButton", at({0.5f, 0.5f}, {0, -10}, {520, 170}), "PLAY", menu,
                                          &M::PlayButtonClicked_Func);
    set_label_size(play, 84.0f);
    // The bike panel opens from here (add_menu_bike_panel).
    labelled_button(lobby, "BikesButton", at({0.5f, 0.5f}, {440, -10}, {280, 120}), "BIKES");

    engine::Button& settings = labelled_button(lobby, "SettingsButton", at({1, 1}, {-190, -80}, {320, 100}), "SETTINGS");
    // Opening the settings needs no controller operation beyond the tap, so the button takes the
    // tap alone and add_settings adds the showing.
    menu_ui::on_click(settings, menu, &M::TapSound_Func);
    engine::Button& exit = labelled_button(lobby, "ExitButton", at({0, 1}, {140, -80}, {220, 100}), "EXIT");
    menu_ui::on_click(exit, menu, &M::TapSound_Func);

    const struct {
        const char* name;
        const char* label;
        void (M::*operation)();
    } links[] = {{"MoreGamesButton", "MORE GAMES", &M::MoreGames},
                 {"RateUsButton", "RATE US", &M::RateUs},
                 {"PrivacyButton", "PRIVACY", nullptr},
                 {"WebSiteButton", "WEB SITE", &M::VisitSite}};
    // Four links 400 wide at a step of 440 sit at -660, -220, 220 and 660, centred with gaps of
    // 40.
    float x = -660.0f;
    for (const auto& link : links) {
        // Above the standard banner, which the bottom of the screen keeps for itself.
        const engine::ui::RectDef rect = at({0.5f, 0.0f}, {x, 250}, {400, 100});
        // Advanced before the early continue below, so the privacy button still takes up its place
        // in the row.
        x += 440.0f;
        // The privacy button opens the notice, which carries the policy's link.
        if (!link.operation) {
            // A null operation must not go to tapping_button, whose listener would call through
            // it.
            labelled_button(lobby, link.name, rect, link.label);
            continue;
        }
        tapping_button(lobby, link.name, rect, link.label, menu, link.operation);
    }
    add_settings(canvas, settings, menu);
    add_exit_pop_up(canvas, exit, menu);
}

}  // namespace content
