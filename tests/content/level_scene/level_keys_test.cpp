// The level scene without a mouse: every panel comes up with a button framed, the arrows and the
// d-pad move the frame, Enter, Space and the south button press it, and the back key, Escape and
// Start pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/bike/body_trigger.h"
#include "game/level/game_play.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/level_game.h"

namespace content {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;
using harness::shown;

/// The button the focus frame sits round, by the frame's centre; empty when the frame is hidden.
std::string framed(LevelGame& game) {
    // The frame carries no link to its button here, so the match goes by place: its centre is
    // compared with the centre of each active button's rectangle.
    engine::Object* frame = game.find("FocusFrame");
    if (!frame || !frame->active_in_hierarchy()) return {};
    const engine::Vec2 centre = frame->get_component<engine::RectTransform>()->world_rect().center();
    // A visible frame that sits round no button keeps this text, so it can't be mistaken for the
    // empty string that stands for a hidden frame.
    std::string found = "something else";
    game.world().for_each_object([&](engine::Object& object) {
        const auto* rect = object.get_component<engine::RectTransform>();
        // Centres less than one unit apart count as the same place. The walk does not stop at a
        // match, so of two active buttons sharing a centre the one visited last gives the name.
        if (object.get_component<engine::Button>() && object.active_in_hierarchy() &&
            glm::distance(rect->world_rect().center(), centre) < 1.0f) {
            found = object.name();
        }
    });
    return found;
}

/// One input the way a player gives it: down for a frame, then up.
struct Press {
    const char* name;
    // Called twice by press(), with true and then with false. The key is captured by value, so a
    // Press can be copied into the test parameters and outlive the function that built it.
    std::function<void(engine::Input&, bool down)> send;
};

Press key(const char* name, engine::Key which) {
    return {name, [which](engine::Input& input, bool down) { input.queue(engine::KeyInput{which, down}); }};
}
Press pad(const char* name, engine::GamepadButton which) {
    return {name, [which](engine::Input& input, bool down) { input.queue(engine::GamepadButtonInput{which, down}); }};
}

void press(LevelGame& game, const Press& given) {
    // Queueing alone changes nothing a test can see; the frame stepped after it lets the game take
    // the event. Down and up get a frame each, so two frames have passed when press() returns, and
    // checks after it see the state after the release.
    given.send(game.input(), true);
    game.step_frames(1);
    given.send(game.input(), false);
    game.step_frames(1);
}

const Press enter = key("Enter", engine::Key::enter);
const Press down_arrow = key("Down", engine::Key::down);
const Press up_arrow = key("Up", engine::Key::up);

/// An advert that comes up over a panel is answered with the keys too: its close button is framed, never the advert.
void close_advert_with_enter(LevelGame& game) {
    // No advert is a normal outcome, so callers may call this whether or not one came up. A test
    // that needs the advert has to assert that it is shown first.
    if (!shown(game.find("AdFullScreen"))) return;
    EXPECT_EQ(framed(game), "AdCloseButton");
    game.step_seconds(6.0);  // a rewarded advert pays once watched
    press(game, enter);
    EXPECT_FALSE(shown(game.find("AdFullScreen"))) << "Enter closes the advert";
}

// Adds nothing to the fixture but the parameter: both tests below run once for each input, which
// makes six cases from three inputs.
class PressesTheFramedButton : public testing::TestWithParam<Press> {};

TEST_P(PressesTheFramedButton, OnTheTutorial) {
    LevelGameOptions options;
    options.store = LevelGameOptions::new_player;
    LevelGame game(options);
    game.step_frames(1);
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().Tutorial); }, 5.0)) << "a new player sees the tutorial";
    // One more frame runs before the focus is read, so this test does not ask for panel and focus
    // in the same frame. ThePausePanelIsFramedOnTheFrameItShows asks that of the pause panel.
    game.step_frames(1);
    EXPECT_EQ(framed(game), "TutorialButton") << "the tutorial comes up with LET'S RIDE framed";
    press(game, GetParam());
    EXPECT_FALSE(shown(game.level().Tutorial)) << GetParam().name << " should press LET'S RIDE";
}

TEST_P(PressesTheFramedButton, OnTheIntroSkip) {
    LevelGameOptions options;
    options.store = [](platform::PreferencesStore& store) {
        // The returning player's store is filled first and the unlock written after it, so this
        // value stands whatever the helper wrote under the same key.
        LevelGameOptions::returning_player(store);
        store.set_int(game::keys::UnlockLevel, 1);  // a level started before: the intro can be skipped
    };
    LevelGame game(options);
    game.step_frames(2);
    ASSERT_TRUE(shown(game.level().skipButton));
    EXPECT_EQ(framed(game), "SkipButton");
    press(game, GetParam());
    EXPECT_FALSE(shown(game.level().skipButton)) << GetParam().name << " should press SKIP";
}

INSTANTIATE_TEST_SUITE_P(Keys, PressesTheFramedButton,
                         testing::Values(enter, key("Space", engine::Key::space), pad("South", engine::GamepadButton::south)),
                         harness::NamedCase());

class PausesTheRide : public testing::TestWithParam<Press> {};

// Goes round the pause twice: the parameter's input opens the panel and Enter on the framed button
// closes it, then the same input both opens and closes it.
TEST_P(PausesTheRide, AndTheKeysResumeIt) {
    LevelGame game;
    harness::play_through_countdown(game);
    EXPECT_EQ(framed(game), "") << "riding, the controls have their own keys: nothing is framed";
    press(game, GetParam());
    ASSERT_TRUE(shown(game.level().PausePanel)) << GetParam().name << " should pause";
    EXPECT_EQ(framed(game), "ResumeButton");
    // Down and then up has to come back to the button it started from, which shows that both
    // arrows move the focus and that neither moves it by more than one button.
    press(game, down_arrow);
    EXPECT_EQ(framed(game), "PauseRestartButton");
    press(game, up_arrow);
    EXPECT_EQ(framed(game), "ResumeButton");
    press(game, enter);
    EXPECT_FALSE(shown(game.level().PausePanel)) << "Enter on RESUME resumes";
    // A hidden panel is not enough: the clock must be back at its normal rate too, or the ride
    // would stay frozen or slowed behind it.
    EXPECT_EQ(game.engine().clock().time_scale(), 1.0);
    // The first press pauses the ride again and the second meets the open panel, so the pair must
    // end with the panel hidden.
    press(game, GetParam());
    press(game, GetParam());
    EXPECT_FALSE(shown(game.level().PausePanel)) << GetParam().name << " a second time resumes";
}

TEST(LevelKeys, ThePausePanelIsFramedOnTheFrameItShows) {
    LevelGame game;
    harness::play_through_countdown(game);
    game.step_seconds(1.0);
    ASSERT_EQ(framed(game), "") << "riding: no button for the keys anywhere";
    // Queued by hand because press() steps two frames, and the checks below must see the panel
    // after exactly one.
    game.input().queue(engine::KeyInput{engine::Key::escape, true});
    game.step_frames(1);
    ASSERT_TRUE(shown(game.level().PausePanel));
    EXPECT_EQ(framed(game), "ResumeButton") << "one key answers the panel from its first frame";
    game.input().queue(engine::KeyInput{engine::Key::escape, false});
}

INSTANTIATE_TEST_SUITE_P(Keys, PausesTheRide,
                         testing::Values(key("Escape", engine::Key::escape), pad("Back", engine::GamepadButton::back),
                                         pad("Start", engine::GamepadButton::start)),
                         harness::NamedCase());

TEST(LevelKeys, TheFailedPanelsAdvertIsWatchedAndClosedWithKeys) {
    LevelGameOptions options;
    // The level's clock is set to two seconds, so it runs out well within the ten seconds allowed
    // below without any riding.
    options.level_text = harness::flat_level_text(2.0f);
    LevelGame game(options);
    harness::play_through_countdown(game);
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().GameOver); }, 10.0)) << "the clock runs out";
    game.step_frames(1);
    // An advert may already lie over the failed panel. It has to go first, or framed() would name
    // its close button and not the panel's.
    close_advert_with_enter(game);
    const std::string first = framed(game);
    // Either offer is accepted, because both lead to the advert that the next press must bring up.
    EXPECT_TRUE(first == "RewardButton" || first == "ExtraTriesButton") << "the failed panel frames an offer, not " << first;
    press(game, enter);
    // Asserted here because close_advert_with_enter() returns quietly when there is no advert, and
    // the last step would then check nothing.
    ASSERT_TRUE(game.step_until([&] { return shown(game.find("AdFullScreen")); }, 3.0)) << "Enter asks for the advert";
    game.step_frames(1);
    close_advert_with_enter(game);
}

TEST(LevelKeys, NextIsFramedAtTheFinish) {
    LevelGame game;
    harness::play_through_countdown(game);
    game.hold_key(engine::Key::up);
    ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 30.0)) << "the rider finishes";
    // The key that rides the bike also moves the focus in a panel, so it is let go before the
    // focus is checked.
    game.release_key(engine::Key::up);
    game.step_frames(1);
    close_advert_with_enter(game);
    EXPECT_EQ(framed(game), "NextButton");
    // At the end of the row the focus must neither hide nor jump round to the other side; the Left
    // press after it shows that it can still move.
    press(game, key("Right", engine::Key::right));
    EXPECT_EQ(framed(game), "NextButton") << "nothing further right: the frame stays";
    press(game, key("Left", engine::Key::left));
    EXPECT_EQ(framed(game), "CompleteRestartButton");
}

}  // namespace
}  // namespace content
