// The in-play interface's painted pictures: every one an image names exists, and each reads as a shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "content/interface/theme_sprites.h"
#include "content/level_scene/level_sprites.h"
#include "engine/ui/ui.h"
#include "game/level/game_play.h"
#include "tests/support/level_game.h"

namespace content {
namespace {

using harness::LevelGame;
using harness::LevelGameOptions;

/// The painted picture of a sprite name, the in-play interface's or the theme's; null when none is painted.
const engine::Bitmap* painted_bitmap(const std::string& name) {
    // The level's pictures are searched before the theme's, so a name painted in both gives the
    // level's picture.
    if (const auto found = level_sprite_textures().find(name); found != level_sprite_textures().end()) {
        return &found->second->bitmap();
    }
    if (const auto found = theme_sprite_textures().find(name); found != theme_sprite_textures().end()) {
        return &found->second.texture->bitmap();
    }
    return nullptr;
}

std::vector<const engine::Image*> images_with_sprites(const engine::World& world) {
    std::vector<const engine::Image*> images;
    world.for_each_object([&](engine::Object& object) {
        const auto* image = object.get_component<engine::Image>();
        // An image without a sprite name is a plain coloured box and has no picture to look for.
        // Nothing here asks whether the image is active, so hidden panels are not left out on
        // purpose.
        if (image && !image->sprite().empty()) images.push_back(image);
    });
    return images;
}

TEST(LevelSprites, EverySpriteTheInterfaceNamesIsPaintedAndRegistered) {
    LevelGame game;
    game.step_frames(1);
    const engine::SpriteRegistry& registry = game.engine().module<engine::UiSystem>()->sprites();
    const std::vector<const engine::Image*> images = images_with_sprites(game.world());
    ASSERT_FALSE(images.empty()) << "the tries, the badges and the controls should name their pictures";
    for (const engine::Image* image : images) {
        // The pressed picture is optional, so an empty name is skipped; a name that is given must
        // pass the same checks as the main one.
        for (const std::string& name : {image->sprite(), image->pressed_sprite()}) {
            if (name.empty()) continue;
            const engine::Bitmap* bitmap = painted_bitmap(name);
            // ASSERT and not EXPECT, because the bitmap is read below for its size; the test stops
            // at the first picture that is not painted.
            ASSERT_NE(bitmap, nullptr) << image->object().name() << " names " << name
                                       << ", which is never painted: it would draw as a white square";
            const engine::SpriteInfo* info = registry.find(name);
            ASSERT_NE(info, nullptr) << name << " should be in the UI's sprite registry";
            EXPECT_EQ(info->native_size, engine::Vec2(bitmap->width(), bitmap->height()))
                << name << " should be registered at its painted size";
        }
    }
    game::GamePlay& level = game.level();
    for (const engine::Ref<engine::Image>* tries : {&level.Lives1, &level.Lives2, &level.Lives3}) {
        // The reference is checked before it is followed, so a try that was never wired up gives a
        // failure and not a crash.
        ASSERT_TRUE(*tries);
        EXPECT_EQ((*tries)->sprite(), level_sprite::helmet) << (*tries)->object().name() << " should show a helmet";
    }
}

TEST(LevelSprites, TheTombstoneShowsTheLevelBeingPlayed) {
    // The first level, one from the middle and the last of the twenty. The index counts from zero
    // and the badges from one, so these expect badges 1, 8 and 20.
    for (const int index : {0, 7, 19}) {
        LevelGameOptions options;
        options.level_index = index;
        LevelGame game(options);
        game.step_frames(1);
        engine::Object& badges = game.level().LevelNumberUI->root();
        // The badge is picked when the status comes up, after the start of the ride.
        std::vector<std::string> shown;
        // Both the condition to wait for and the collector of the result: it empties the list on
        // each call, so what remains is what the last frame looked at had shown.
        const auto pick_shown = [&] {
            shown.clear();
            for (int number = 1; number <= 20; ++number) {
                const engine::Object* badge = badges.find_in_tree("LevelBadge" + std::to_string(number));
                if (badge && badge->active_self()) shown.push_back(badge->get_component<engine::Image>()->sprite());
            }
            return !shown.empty();
        };
        // The result needs no check of its own: if no badge appears in ten seconds the list stays
        // empty and the comparison below fails.
        game.step_until(pick_shown, 10.0);
        // Comparing whole lists asks for exactly one badge as well as the right one, so a second
        // badge left switched on fails too.
        EXPECT_EQ(shown, std::vector<std::string>{level_sprite::badge(index + 1)})
            << "level index " << index << " should show one tombstone, carved with " << index + 1;
    }
}

TEST(LevelSprites, EachPictureIsAShapeOnClearGround) {
    std::vector<std::pair<std::string, const engine::Bitmap*>> pictures;
    for (const auto& [name, texture] : level_sprite_textures()) pictures.emplace_back(name, &texture->bitmap());
    for (const auto& [name, sprite] : theme_sprite_textures()) pictures.emplace_back(name, &sprite.texture->bitmap());
    for (const auto& [name, picture] : pictures) {
        const engine::Bitmap& bitmap = *picture;
        ASSERT_FALSE(bitmap.empty()) << name;
        // The last valid column, and below it the last valid row; the bitmap was found not to be
        // empty first, so neither is negative.
        const int right = bitmap.width() - 1;
        const int bottom = bitmap.height() - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{right, 0}, std::pair{0, bottom}, std::pair{right, bottom}}) {
            EXPECT_EQ(bitmap.pixel(x, y).a, 0) << name << " should be clear at its corner (" << x << ", " << y
                                               << "), or it draws as a square over the ride";
        }
        int solid = 0;
        for (int y = 0; y <= bottom; ++y) {
            // An alpha of 200 or more out of 255 counts as solid, so soft edges and faint glows do
            // not add to the shape.
            for (int x = 0; x <= right; ++x) solid += bitmap.pixel(x, y).a >= 200 ? 1 : 0;
        }
        // More than a tenth of the picture must be solid. At 64 by 64 that is 4096 / 10, or 409 in
        // whole numbers, so 410 solid pixels are the fewest that pass.
        EXPECT_GT(solid, bitmap.width() * bitmap.height() / 10) << name << " should have a solid shape in it";
    }
}

TEST(LevelSprites, ThemeBordersLeaveAMiddleToStretch) {
    for (const auto& [name, sprite] : theme_sprite_textures()) {
        const engine::Bitmap& bitmap = sprite.texture->bitmap();
        EXPECT_GT(sprite.border, 0.0f) << name << " should keep its corners when stretched";
        // Measured against the shorter side, where the borders would meet first. A border of 12 on
        // a side of 32 leaves 8 to stretch; a border of 16 leaves none and fails.
        EXPECT_LT(2.0f * sprite.border, static_cast<float>(std::min(bitmap.width(), bitmap.height())))
            << name << ": its two borders should leave a middle to stretch";
    }
    EXPECT_NE(theme_sprite_textures().at(engine::ui::theme::button_sprite).texture->bitmap().bytes(),
              theme_sprite_textures().at(engine::ui::theme::button_pressed_sprite).texture->bitmap().bytes())
        << "a pushed button should look pushed";
}

// The renderer draws a theme picture's middle from its declared colours alone: the picture must show
// just those there, or panels would draw differently on a renderer that samples them.
TEST(LevelSprites, ThemeMiddlesShowOnlyTheColoursDeclaredForThem) {
    for (const auto& [name, sprite] : theme_sprite_textures()) {
        const engine::Bitmap& bitmap = sprite.texture->bitmap();
        // The middle starts one border in from each side; last is one past its final row, so the
        // loops leave all four borders out.
        const int first = static_cast<int>(sprite.border);
        const int last = bitmap.height() - first;
        int worst = 0;
        for (int y = first; y < last; ++y) {
            // Rows are taken at their centres, so the blend never quite reaches either end colour.
            // With a middle from row 12 up to 20, row 12 gives 0.5 / 8 = 0.0625 and row 19 gives
            // 0.9375.
            const float down = (static_cast<float>(y - first) + 0.5f) / static_cast<float>(last - first);
            const engine::Vec4 expected = glm::mix(sprite.plain_middle.top, sprite.plain_middle.bottom, down) * 255.0f;
            for (int x = first; x < bitmap.width() - first; ++x) {
                const engine::Rgba8 shown = bitmap.pixel(x, y);
                // Alpha is compared for every pixel, before the skip below, so a hole in a middle
                // declared solid is still caught. A fully clear pixel shows no colour, so its
                // other channels don't matter.
                worst = std::max(worst, std::abs(shown.a - static_cast<int>(std::lround(expected.a))));
                if (shown.a == 0) continue;
                for (const auto& [channel, wanted] : {std::pair{shown.r, expected.r}, std::pair{shown.g, expected.g},
                                                      std::pair{shown.b, expected.b}}) {
                    worst = std::max(worst, std::abs(channel - static_cast<int>(std::lround(wanted))));
                }
            }
        }
        // Two steps of 255 are allowed for rounding in the painted blend. Only the worst pixel is
        // reported, so a bad picture gives one failure and not thousands.
        EXPECT_LE(worst, 2) << name << ": its middle strays from the colours declared for it by " << worst << " of 255";
    }
}

TEST(LevelSprites, EveryTombstoneCarriesItsOwnNumber) {
    for (int number = 1; number <= 20; ++number) {
        // at() throws for a name that was never painted, so a missing tombstone fails the test and
        // is not passed over.
        const auto& bytes = level_sprite_textures().at(level_sprite::badge(number))->bitmap().bytes();
        // Comparing only with lower numbers takes each pair once, 190 pairs for twenty tombstones,
        // and never compares a picture with itself.
        for (int other = 1; other < number; ++other) {
            EXPECT_NE(bytes, level_sprite_textures().at(level_sprite::badge(other))->bitmap().bytes())
                << "the tombstones of levels " << other << " and " << number << " should differ";
        }
    }
}

}  // namespace
}  // namespace content
