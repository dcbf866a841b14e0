// Modules are found by the type they were added under; a required one that is missing says which.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"

namespace engine {
namespace {

// The second type derives from the first to show that lookup ignores inheritance; the third is
// never added to an engine.
struct Sound : EngineModule {};
struct QuietSound : Sound {};
struct Store : EngineModule {};

TEST(Modules, AreFoundUnderTheTypeTheyWereAddedUnder) {
    Engine engine;
    // The cast back is valid because the returned module is the very object passed in.
    QuietSound& added = static_cast<QuietSound&>(engine.add_module<Sound>(std::make_unique<QuietSound>()));
    EXPECT_EQ(engine.module<Sound>(), &added);
    EXPECT_EQ(&engine.require<Sound>(), &added);
    EXPECT_EQ(engine.module<QuietSound>(), nullptr) << "only under the type it was added as";
    EXPECT_EQ(engine.module<Store>(), nullptr);
}

TEST(Modules, ARequiredModuleThatIsMissingThrowsNamingItsType) {
    Engine engine;
    try {
        engine.require<Store>();
        ADD_FAILURE() << "a missing module must not be handed out";
    } catch (const std::logic_error& missing) {
        // The whole message is compared, including the namespaces in the type's name, so renaming
        // or moving the type changes the expected text.
        EXPECT_EQ(std::string(missing.what()),
                  "The engine has no engine::(anonymous namespace)::Store module: the app adds it at start-up");
    }
}

}  // namespace
}  // namespace engine
