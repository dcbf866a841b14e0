// Every moment of the level scene at the two common window sizes: each text fits its box in the
// font the window draws it with (no line broken, nothing cut), each text and button of a pop-up
// lies on its slab, and no two things of the riding view (tries, level, clock, progress, buttons,
// the banner advert, a replay's caption) lie over each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/level_run/level_run.h"
#include "engine/input/input.h"
#include "engine/render/font_atlas.h"
#include "engine/render/font_lookup.h"
#include "engine/ui/ui.h"
#include "game/level/game_play.h"
#include "game/store_keys.h"
#include "tests/support/case_names.h"
#include "tests/support/level_game.h"

namespace content {
namespace {

using engine::UiRect;
using harness::LevelGame;
using harness::LevelGameOptions;
using harness::shown;

const engine::FontAtlas& font() {
    // Baked on the first call and kept for the whole run, so all the cases measure with one atlas
    // and pay for the baking once.
    static const engine::FontAtlas atlas = engine::FontAtlas::bake(engine::find_font());
    return atlas;
}

/// Half a pixel of slack for rounding.
bool inside(const UiRect& inner, const UiRect& outer) {
    // The slack applies to each side by itself. Against an outer box from 0 to 100, an inner one
    // from -0.4 to 100.3 passes and one starting at -0.6 fails.
    constexpr float slack = 0.5f;
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max().x <= outer.max().x + slack && inner.max().y <= outer.max().y + slack;
}

bool below(const engine::Object& object, const engine::Object& root) {
    // The walk starts at the object itself, so a root counts as below itself; it ends with false
    // when there is no parent left.
    for (const engine::Object* at = &object; at; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

std::string describe(const UiRect& rect) {
    // Built by appending: a literal plus a string trips a false -Wrestrict in GCC 12 at -O3.
    std::string text = "(";
    text += std::to_string(rect.min.x);
    text += ", ";
    text += std::to_string(rect.min.y);
    text += ") size (";
    text += std::to_string(rect.size.x);
    text += ", ";
    text += std::to_string(rect.size.y);
    text += ")";
    return text;
}

/// Every line of the text on one line, and all of them within the box's height.
void expect_text_fits(const engine::DrawItem& item) {
    std::string_view rest = item.text;
    int lines = 0;
    while (true) {
        // Takes one line per turn. For "a\nb" the first turn finds the break at 1, measures "a"
        // and leaves "b"; the second finds no break, so substr takes all that is left and the
        // count ends at 2. An empty text still counts as one line.
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The width is that of the whole line unwrapped, so a line too wide for its box fails here
        // even where wrapping would keep it readable.
        EXPECT_LE(font().measure(line, item.font_size), item.rect.size.x + 0.5f)
            << item.object->name() << ": \"" << line << "\" is wider than its box, so it breaks or runs out";
        ++lines;
        if (end == std::string_view::npos) break;
        // A break at the very end leaves an empty rest, which substr allows, and that rest counts
        // as one more line.
        rest = rest.substr(end + 1);
    }
    // The height needed is the count of lines times the font's line height: two lines of 24 need
    // 48, so a box of 47.5 just passes.
    EXPECT_LE(static_cast<float>(lines) * font().line_height(item.font_size), item.rect.size.y + 0.5f)
        << item.object->name() << ": " << lines << " lines do not fit the box's height";
}

/// The screen rectangle round everything drawn under `root`.
std::optional<UiRect> drawn_bounds(const std::vector<engine::DrawItem>& items, const engine::Object& root) {
    // Stays empty when nothing under the root is drawn, which lets the caller leave that part out
    // and not compare a rectangle of no size.
    std::optional<UiRect> bounds;
    for (const engine::DrawItem& item : items) {
        if (!below(*item.object, root)) continue;
        if (!bounds) {
            bounds = item.rect;
        } else {
            // A rectangle holds its corner and its size, so the union's size is its far corner
            // less its near one. (0, 0) sized (10, 10) joined with (20, 5) sized (10, 10) gives
            // (0, 0) sized (30, 15).
            const engine::Vec2 min = glm::min(bounds->min, item.rect.min);
            bounds = UiRect{min, glm::max(bounds->max(), item.rect.max()) - min};
        }
    }
    return bounds;
}

/// The riding view's parts that must never cover one another.
const char* const riding_view[] = {"LivesUI", "LevelNumberUI", "TimerUI", "sliderProgressBar", "PauseButton", "ResetButton",
                                   "LeanBackButton", "LeanForwardButton", "BrakeButton", "ThrottleButton", "JumpButton",
                                   "SkipButton", "AdBanner", "ReplayCaption"};

void check_layout(LevelGame& game, const std::string& moment) {
    std::vector<engine::DrawItem> items;
    // One draw list serves all three checks. No frame is stepped in between, so the list and the
    // objects' active state belong to the same moment.
    game.engine().require<engine::UiSystem>().build_draw_list(items);
    ASSERT_FALSE(items.empty());
    for (const engine::DrawItem& item : items) {
        if (item.kind == engine::DrawKind::text) {
            // The messages in expect_text_fits() name only the object; the trace adds which moment
            // and window size it failed at.
            SCOPED_TRACE(moment);
            expect_text_fits(item);
        }
    }
    // A pop-up's root holds its shade, its slab "<name> Card" and what lies on the slab.
    game.world().for_each_object([&](engine::Object& root) {
        // Pop-ups are found by naming alone: an object called "X" with a child "X Card" is one,
        // and everything else is passed over. A pop-up whose slab is named otherwise would not be
        // checked.
        const engine::Object* card = root.find_child(root.name() + " Card");
        if (!card || !card->active_in_hierarchy()) return;
        const UiRect slab = card->get_component<engine::RectTransform>()->world_rect();
        const engine::Canvas* canvas = nullptr;
        for (const engine::DrawItem& item : items) {
            // The slab's rectangle is in its canvas's units while the draw items are in screen
            // pixels, so the canvas is taken from the slab's own draw item to convert between the
            // two.
            if (item.object == card) canvas = item.canvas;
        }
        // This ASSERT leaves only the function called for each object, so the remaining pop-ups
        // are still checked after a failure.
        ASSERT_NE(canvas, nullptr) << root.name() << "'s slab should be drawn";
        const UiRect screen_slab = canvas->to_screen(slab);
        for (const engine::DrawItem& item : items) {
            // Left out are things outside this pop-up, the slab itself, and the shade, which may
            // reach past the slab.
            if (!below(*item.object, root) || item.object == card || item.object->name() == root.name() + " Shade") continue;
            EXPECT_TRUE(inside(item.rect, screen_slab)) << moment << ": " << item.object->name() << " at "
                                                        << describe(item.rect) << " should lie on " << card->name() << " at "
                                                        << describe(screen_slab);
        }
    });
    struct Part {
        std::string name;
        UiRect rect;
    };
    std::vector<Part> parts;
    for (const char* name : riding_view) {
        game.world().for_each_object([&](engine::Object& object) {
            // Parts that are hidden or missing are skipped without a failure, since each moment
            // shows only some of them. Objects sharing a name each become a part of their own and
            // are compared with one another too.
            if (object.name() != name || !object.active_in_hierarchy()) return;
            if (const auto bounds = drawn_bounds(items, object)) parts.push_back({name, *bounds});
        });
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Starting at i + 1 takes each pair once and never sets a part against itself: three parts
        // give 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_TRUE(parts[i].rect.intersect(parts[j].rect).empty())
                << moment << ": " << parts[i].name << " at " << describe(parts[i].rect) << " and " << parts[j].name << " at "
                << describe(parts[j].rect) << " overlap";
        }
    }
}

void press(LevelGame& game, engine::Key key) {
    game.input().queue(engine::KeyInput{key, true});
    game.step_frames(1);
    game.input().queue(engine::KeyInput{key, false});
    game.step_frames(1);
}

/// Leaves any advert that came up, as a player does, so the panel under it is seen.
void close_advert(LevelGame& game) {
    if (!shown(game.find("AdFullScreen"))) return;
    // The advert stays up for six seconds of game time before its button is tapped; the frame
    // after the tap lets the panel below show without it.
    game.step_seconds(6.0);
    harness::tap(game, "AdCloseButton");
    game.step_frames(1);
}

struct Moment {
    const char* name;
    LevelGameOptions options;
    /// From the scene's first frame to the moment.
    std::function<void(LevelGame&)> reach;
};

LevelGameOptions with_store(std::function<void(platform::PreferencesStore&)> store) {
    LevelGameOptions options;
    options.store = std::move(store);
    return options;
}

LevelGameOptions with_clock(float seconds) {
    LevelGameOptions options;
    options.level_text = harness::flat_level_text(seconds);
    return options;
}

// Each Case points into this array, so it must live as long as the tests do. An entry's options
// build the game, and its function then drives that game to the moment to be checked.
const Moment moments[] = {
    {"riding", {}, [](LevelGame& game) { harness::play_through_countdown(game); }},
    {"riding a replay", {}, [](LevelGame& game) {
         // Apart from this call the entry reaches the same point as "riding", so the caption is
         // tested against the same riding view.
         show_replay_caption(game.world());
         harness::play_through_countdown(game);
     }},
    {"intro with its skip",
     with_store([](platform::PreferencesStore& store) {
         LevelGameOptions::returning_player(store);
         store.set_int(game::keys::UnlockLevel, 1);
     }),
     [](LevelGame& game) { game.step_frames(2); }},
    {"tutorial", with_store(LevelGameOptions::new_player), [](LevelGame& game) { game.step_frames(3); }},
    {"paused", {}, [](LevelGame& game) {
         harness::play_through_countdown(game);
         press(game, engine::Key::escape);
     }},
    {"loading", {}, [](LevelGame& game) {
         harness::play_through_countdown(game);
         press(game, engine::Key::escape);
         // Restarting from the pause panel is the way to the loading screen, and a single frame is
         // stepped so that the layout is read while it is still up.
         harness::tap(game, "PauseRestartButton");
         game.step_frames(1);
         ASSERT_TRUE(shown(game.level().LoadingScreenPanel));
     }},
    {"failed", with_clock(2.0f), [](LevelGame& game) {
         harness::play_through_countdown(game);
         ASSERT_TRUE(game.step_until([&] { return shown(game.level().GameOver); }, 10.0));
         game.step_frames(1);
         // Without this an advert could still cover the panel, and the check would measure the
         // advert along with it.
         close_advert(game);
     }},
    {"complete", {}, [](LevelGame& game) {
         harness::play_through_countdown(game);
         game.hold_key(engine::Key::up);
         ASSERT_TRUE(game.step_until([&] { return shown(game.level().LevelComplete); }, 30.0));
         game.release_key(engine::Key::up);
         game.step_frames(1);
         close_advert(game);
     }},
};

struct Case {
    std::string name;
    const Moment* moment;
    engine::Vec2 screen;
};

std::vector<Case> cases() {
    // Eight moments at two window sizes make sixteen cases. The width alone tells the sizes apart
    // in a name, as in "paused at 1280".
    std::vector<Case> all;
    for (const Moment& moment : moments) {
        for (const engine::Vec2 screen : {engine::Vec2(1280, 720), engine::Vec2(1920, 1080)}) {
            all.push_back({std::string(moment.name) + " at " + std::to_string(static_cast<int>(screen.x)), &moment, screen});
        }
    }
    return all;
}

class LevelLayout : public testing::TestWithParam<Case> {};

TEST_P(LevelLayout, EveryTextFitsAndNothingCoversAnother) {
    const Case& given = GetParam();
    LevelGame game(given.moment->options);
    // The size is set before the moment is reached, so every frame stepped on the way there is
    // already laid out for this window.
    game.engine().require<engine::UiSystem>().set_screen_size(given.screen);
    given.moment->reach(game);
    check_layout(game, given.name);
}

INSTANTIATE_TEST_SUITE_P(Moments, LevelLayout, testing::ValuesIn(cases()), harness::NamedCase());

}  // namespace
}  // namespace content
