/*
 * Builds what the player sees and presses over the ride, canvas by canvas from the play display up
 * to the fade. Each helper makes its widgets and stores the ones the level controller needs in the
 * controller's fields, while the buttons call back into the controller's methods. The controller
 * is therefore the one state all the helpers share. Cameras must exist beforehand, because one
 * canvas is drawn through a camera held by the controller. The level's time is written last, once
 * the timer has been made, and a level with a problem gets a message over everything else.
 */
#include <fmt/format.h>

#include "content/level_scene/level_scene.h"
#include "content/level_scene/level_sprites.h"
#include "content/level_scene/level_ui_kit.h"
#include "engine/core/engine.h"
#include "game/level/current_level_detection.h"
#include "game/level/game_play.h"
#include "game/level/timer_game.h"
#include "game/levels.h"
#include "game/menu/main_menu_game.h"
#include "game/scene_refs.h"

namespace content {

namespace {

using engine::ui::at;
using engine::ui::fill;
using level_ui::icon_button;
using level_ui::labelled_button;
using level_ui::on_click;
using level_ui::on_hold;
using G = game::GamePlay;

// Sort orders of the level's canvases: play, the camera-drawn controls, panels, the fade on top.
constexpr int play_canvas_order = 0;
// Leaves room above the lift button's canvas, which takes play_canvas_order + 1, so panels cover
// both layers of controls.
constexpr int panel_canvas_order = 5;
// The problem message goes one higher, at 11, so that even the fade cannot cover it.
constexpr int fade_canvas_order = 10;
constexpr std::string_view menu_scene_name = "MainMenu";

// Works from a table: each row pairs the controller method for the press with the one for the
// release, so a new control needs one more row with both.
void add_riding_controls(engine::Object& hud, G& level) {
    engine::Object& input = engine::ui::panel(hud, "Input");
    level.Input = input;
    struct Hold {
        const char* name;
        const char* icon;
        const char* label;
        engine::Vec2 anchor;
        engine::Vec2 position;
        void (G::*press)();
        void (G::*release)();
    };
    // Anchor {0, 0} is the bottom left corner and {1, 0} the bottom right, so negative x counts
    // inward from the right edge. Neighbours stand 380 - 150 = 230 apart and are 190 wide, which
    // leaves a gap of 40.
    const Hold holds[] = {
        {"LeanBackButton", level_sprite::lean_back, "", {0, 0}, {150, 150}, &G::WheelUp, &G::NotWheelUp},
        {"LeanForwardButton", level_sprite::lean_forward, "", {0, 0}, {380, 150}, &G::WheelDown, &G::NotWheelDown},
        {"BrakeButton", level_sprite::brake, "BRAKE", {1, 0}, {-380, 150}, &G::Brake, &G::NotBrake},
        {"ThrottleButton", level_sprite::throttle, "GAS", {1, 0}, {-150, 150}, &G::Forward, &G::ForwardStop},
    };
    for (const Hold& hold : holds) {
        engine::Button& button = icon_button(input, hold.name, at(hold.anchor, hold.position, {190, 190}), hold.icon, hold.label);
        on_hold(button, level, hold.press, hold.release);
    }
}

// Also makes the timer that add_level_interface later gives the level's time, so it has to run
// before that step.
void add_status(engine::Engine& engine, engine::Object& hud, G& level) {
    // Tries: three helmets and the count.
    engine::Object& lives = engine::ui::panel(hud, "LivesUI", at({0, 1}, {190, -70}, {330, 90}));
    level.LivesUI = lives;
    // Pointers to the controller's own fields let the loop fill Lives1 to Lives3 by index. The
    // helmets land at x = 14, 88 and 162: 74 apart and 72 wide, so they nearly touch.
    engine::Ref<engine::Image>* helmets[] = {&level.Lives1, &level.Lives2, &level.Lives3};
    for (int i = 0; i < 3; ++i) {
        *helmets[i] = &engine::ui::image(lives, fmt::format("Lives{}", i + 1),
                                         at({0, 0.5f}, {14.0f + 74.0f * static_cast<float>(i), 0}, {72, 72}), level_sprite::helmet);
    }
    level.TriesText = &engine::ui::text(lives, "TriesText", at({1, 0.5f}, {-30, 0}, {80, 80}), "3", 52.0f);

    // The level number and its badge.
    // Below the helmets, with room for the badge that stands taller than the line.
    engine::Object& number = engine::ui::panel(hud, "LevelNumberUI", at({0, 1}, {190, -175}, {330, 70}));
    level.LevelNumberUI = number;
    // WhichLevelLoad counts from 0 and the player from 1, so a value of 0 reads "LEVEL 1".
    level.LevelNumber = engine::ui::text(number, "LevelNumber", fill(),
                                         fmt::format("LEVEL {}", game::MainMenuGame::WhichLevelLoad + 1), 40.0f)
                            .object();
    // The badges are tombstones: the panel keeps their pictures' shape, 4 wide to 5 high.
    engine::Object& badges = engine::ui::panel(number, "Badges", at({1, 0.5f}, {40, 0}, {72, 90}));
    auto& badge = engine.world().create("CurrentLevelDetection", &badges).add_component<game::CurrentLevelDetection>();
    // All badges fill the same rectangle and start hidden, so only one should be shown at a time.
    // They are added in level order: LevelImages[0] holds LevelBadge1, and changing the order
    // would pair levels with the wrong pictures.
    for (int index = 0; index < game::levels::count; ++index) {
        engine::Image& image =
            engine::ui::image(badges, fmt::format("LevelBadge{}", index + 1), fill(), level_sprite::badge(index + 1));
        image.object().set_active(false);
        badge.LevelImages.push_back(image.object());
    }

    // The clock, under the progress bar, and the time to beat under the clock.
    engine::Object& timer_ui = engine::ui::panel(hud, "TimerUI", at({0.5f, 1}, {0, -40}, {300, 80}));
    level.TimerUI = timer_ui;
    engine::Text& clock = engine::ui::text(timer_ui, "Timer", fill(), "03:00", 64.0f);
    level.Timer = clock.object();
    level.TimeToBeatText = &engine::ui::text(timer_ui, "TimeToBeat", at({0.5f, 0}, {0, -46}, {420, 44}), "", 34.0f);
    // Made outside the play display, so hiding that display does not stop the clock;
    // build_level_scene disables the timer separately when the level cannot be played.
    engine::Object& counter = engine.world().create("TimerCounter");
    auto& timer = counter.add_component<game::TimerGame>();
    timer.TimeValue = &clock;
    level.TimerCounter = counter;

    // Progress from the start to the finish, along the top edge.
    engine::Slider& progress = engine::ui::slider(hud, "sliderProgressBar", at({0.5f, 1}, {0, -14}, {600, 16}));
    level.sliderProgressBar = progress.object();

    engine::Button& pause = icon_button(hud, "PauseButton", at({1, 1}, {-80, -80}, {110, 110}), level_sprite::pause);
    // The pause panel does not exist yet at this point, as add_level_panels makes it later.
    // Reading PausePanel from the controller at the press, not here, is what gets the finished
    // panel.
    level_ui::on_click_call(pause, level, [](G& controller) {
        controller.PauseButtonHit();
        game::set_active(controller.PausePanel, true);
        // The resume button in add_pause_panel undoes this with a scale of 1.
        controller.SettingTimeScale(0.0f);
    });
    // PauseKey presses this same button for the back key and when the app goes to the background,
    // so all of them run the listener above. It leaves the button alone while it is hidden.
    level.PauseButton = pause.object();
    engine::Button& reset = icon_button(hud, "ResetButton", at({1, 1}, {-210, -80}, {110, 110}), level_sprite::restart);
    // The same method as the restart buttons of the paused and failed panels, not the Restart of
    // the completed panel, which can move progress on.
    on_click(reset, level, &G::RestartForPausedAndLevelFailed);
    level.ResetButton = reset.object();
}

// The four texts share one spot and start hidden, so they have to be shown one after another or
// they would overprint.
void add_countdown(engine::Object& root, G& level) {
    const struct {
        engine::ObjectRef G::*field;
        const char* text;
    } counts[] = {{&G::ThirdCount, "3"}, {&G::SecondCount, "2"}, {&G::FirstCount, "1"}, {&G::GO, "GO!"}};
    for (const auto& count : counts) {
        engine::Text& text = engine::ui::text(root, std::string("Count ") + count.text, at({0.5f, 0.5f}, {0, 80}, {800, 320}),
                                              count.text, 260.0f);
        text.set_colour(level_ui::title_colour);
        text.object().set_active(false);
        // The dot binds tighter than .*, so count.field is read first and then picks the field of
        // the controller to set.
        level.*count.field = text.object();
    }
    // Clear of a bottom banner advert (130 units high) and of the riding controls to either side.
    engine::Button& skip = labelled_button(root, "SkipButton", at({0.5f, 0}, {0, 150}, {260, 100}), "SKIP", level_ui::Tone::quiet);
    on_click(skip, level, &G::SkipScutScene);
    level.skipButton = skip.object();
}

void add_banners(engine::Object& root, G& level) {
    engine::Text& checkpoint = engine::ui::text(root, "CheckPoints", at({0.5f, 0.5f}, {0, 250}, {1000, 140}), "CHECKPOINT", 96.0f);
    checkpoint.set_colour(engine::Vec4(0.6f, 1.0f, 0.6f, 1.0f));
    checkpoint.object().set_active(false);
    level.CheckPoints = checkpoint.object();
    engine::Text& finished = engine::ui::text(root, "Finished", at({0.5f, 0.5f}, {0, 250}, {1000, 160}), "FINISH!", 128.0f);
    finished.set_colour(level_ui::title_colour);
    finished.object().set_active(false);
    level.Finished = finished.object();
}

void add_tutorial(engine::Object& root, G& level) {
    engine::Object& tutorial = engine::ui::panel(root, "Tutorial");
    engine::Object& card = level_ui::popup(tutorial, "CheckpointTutorial", {1200, 620}, "HOW TO RIDE");
    // The card is on while the panel around it is switched off below, so activating the panel
    // alone brings up both.
    card.set_active(true);
    // One short sentence a line, so no line wraps and leaves a word alone on the next.
    engine::ui::text(card, "TutorialText", at({0.5f, 0.5f}, {0, 20}, {1100, 300}),
                     "GAS and BRAKE on the right, lean back and forward on the left.\n"
                     "Keyboard: arrows or WASD.\n"
                     "Reach the finish before the clock runs out.\n"
                     "Lanterns on the way are checkpoints: a crash brings you back there.",
                     32.0f);
    engine::Button& go = labelled_button(card, "TutorialButton", at({0.5f, 0.5f}, {0, -220}, {420, 110}), "LET'S RIDE");
    const engine::ObjectRef panel = tutorial;
    const engine::Ref<G> target = &level;
    // The listener runs long after this function has returned, so it holds its own copies of the
    // refs and looks both up at the tap. If the controller is gone by then, the tap still hides
    // the panel and stops there.
    go.on_click().add_listener([panel, target] {
        if (engine::Object* shown = panel.get()) shown->set_active(false);
        G* controller = target.get();
        if (!controller) return;
        controller->TutorialTap();
        // The tutorial stands in for the countdown, which is what starts the clock: without this
        // tap starting it, a new player's first level would never run out of time.
        for (const engine::ObjectRef& part : {controller->TimerUI, controller->sliderProgressBar, controller->TimerCounter}) {
            game::set_active(part, true);
        }
    });
    tutorial.set_active(false);
    level.Tutorial = tutorial;
    level.CheckpointTutorial = card;
}

void add_fade(engine::Engine& engine, G& level) {
    engine::Canvas& canvas = engine::ui::canvas(engine.world(), "Fade Canvas", fade_canvas_order);
    engine::Image& cover = engine::ui::image(canvas.object(), "Fade", fill(), {}, engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // The cover fills the screen above the play and panel canvases; as a raycast target it would
    // catch the taps meant for their buttons.
    cover.set_raycast_target(false);
    // The image is opaque black, so left enabled it would hide the level from the start.
    cover.set_enabled(false);
    level.FadeCanvasGroup = &cover.object().add_component<engine::CanvasGroup>();
}

/// Over everything, with the one way on: straight back to the menu, with no advert on the way.
void add_problem_message(engine::Engine& engine, const std::string& problem) {
    engine::Canvas& canvas = engine::ui::canvas(engine.world(), "Problem Canvas", fade_canvas_order + 1);
    engine::ui::image(canvas.object(), "Problem Shade", fill(), {}, engine::Vec4(0.0f, 0.0f, 0.0f, 0.8f));
    engine::ui::text(canvas.object(), "Problem", at({0.5f, 0.5f}, {0, 60}, {1700, 400}),
                     "This level cannot be played:\n" + problem, 44.0f);
    // Loads the menu through the engine and not through the controller, which build_level_scene
    // disables when there is no current level. The listener keeps a reference to the engine, so
    // the engine must outlive this button.
    labelled_button(canvas.object(), "ProblemMenuButton", at({0.5f, 0.5f}, {0, -200}, {340, 120}), "MENU")
        .on_click()
        .add_listener([&engine] { engine.scenes().load(menu_scene_name); });
}

}  // namespace

// Call it after add_level_cameras, which sets the RCCCamera used below. The helpers only fill
// fields of `level`, so the controller must stay alive while the buttons can be pressed.
void add_level_interface(engine::Engine& engine, G& level, const LevelSceneContext& context) {
    add_level_sprites(engine);
    engine::Canvas& canvas = engine::ui::canvas(engine.world(), "GamePlay Canvas", play_canvas_order);
    engine::Object& hud = engine::ui::panel(canvas.object(), "UIGamePlay");
    level.UIGamePlay = hud;
    add_riding_controls(hud, level);
    add_status(engine, hud, level);

    // The lift button lives on the canvas drawn through the in-play camera: it goes when that camera does.
    engine::Canvas& controls = engine::ui::canvas(engine.world(), "RCCCanvas", play_canvas_order + 1);
    controls.set_render_camera(level.RCCCamera);
    // An x of -265 is midway between the brake at -380 and the throttle at -150, so the lift
    // button sits above the pair, in reach of the same thumb.
    engine::Button& lift =
        icon_button(controls.object(), "JumpButton", at({1, 0}, {-265, 370}, {170, 150}), level_sprite::lift, "LIFT");
    on_click(lift, level, &G::Jump);
    level.JumpButton = lift.object();
    level.RCCCanvas = controls.object();

    add_countdown(canvas.object(), level);
    add_banners(canvas.object(), level);
    add_tutorial(canvas.object(), level);
    engine::Canvas& panels = engine::ui::canvas(engine.world(), "Panels Canvas", panel_canvas_order);
    // Fills PausePanel, which the pause button made earlier looks up when pressed.
    add_level_panels(engine, level, panels.object());
    add_fade(engine, level);
    if (!context.problem.empty()) add_problem_message(engine, context.problem);
    if (context.current) {
        // Replaces the timer's default with this level's own time. TimerCounter is dereferenced
        // here, so add_status must already have set it.
        if (auto* timer = level.TimerCounter->get_component<game::TimerGame>()) timer->currentTimeLeft = context.current->time;
    }
}

}  // namespace content
