// The strip that tells the player progress cannot be saved, as the game sets it up.
#include <gtest/gtest.h>

#include <fstream>

#include "content/runtime/game_modules.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "platform/device_services.h"
#include "platform/preferences_store.h"
#include "tests/platform/temp_directory.h"

namespace content {
namespace {

TEST(SaveNotice, ShowsWhileTheStoreCannotSaveAndGoesOnceItCan) {
    platform::testing::TempDirectory directory;
    const std::filesystem::path folder = directory.path() / "nocturne";
    // A plain file takes the folder's name, so the store cannot create its directory there. The
    // temporary stream closes at the end of the statement, which leaves the file in place before
    // the store opens.
    std::ofstream(folder) << "a file where the data folder should be";

    engine::Engine engine;
    platform::PreferencesStore& store =
        engine.add_module(platform::PreferencesStore::open_file(folder / "preferences.db", engine.log()));
    engine.add_module(std::make_unique<platform::DeviceServices>(engine.log()));
    add_game_modules(engine);
    add_phone_services(engine, directory.path());
    // Gives the store something to save, and a value to look for on disk at the end.
    store.set_int("Coins", 1050);
    engine.step_frame(1.0 / 60.0);

    const engine::Object* notice = engine.world().find("SaveNotice");
    ASSERT_NE(notice, nullptr) << "the player should be told that progress cannot be saved";
    EXPECT_TRUE(notice->active_in_hierarchy());
    const engine::Object* text = engine.world().find("SaveNoticeText");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->get_component<engine::Text>()->text().find("cannot be saved"), std::string::npos);

    std::filesystem::remove(folder);
    // With <= the loop runs retry_frames + 1 steps, one more than the retry interval, so a retry
    // falls within it.
    for (int frame = 0; frame <= platform::PreferencesStore::retry_frames; ++frame) engine.step_frame(1.0 / 60.0);
    EXPECT_TRUE(store.save_problem().empty()) << "the store should have made its folder and saved on a retry";
    EXPECT_FALSE(notice->active_in_hierarchy()) << "the notice should go once progress is saved";
    engine::Log quiet;
    // A second store reads the value back from the file, which proves that it reached the disk and
    // not just the first store's memory.
    EXPECT_EQ(platform::PreferencesStore::open_file(folder / "preferences.db", quiet)->get_int("Coins"), 1050);
}

}  // namespace
}  // namespace content
