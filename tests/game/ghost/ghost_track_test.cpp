/*
 * Checks that a ghost track written to bytes reads back as the same track, and that bytes which
 * are no whole ghost file are refused with a reason. One small track feeds both the round trip and
 * the damage cases. Each damage case alters the written bytes, or puts others in their place,
 * hands them to read_ghost and looks for a fragment of the expected message in its error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "game/ghost/ghost_track.h"
#include "tests/support/case_names.h"

namespace game::ghost {
namespace {

GhostTrack two_parts_over_three_steps() {
    GhostTrack track;
    track.level = 12;
    track.bike = 2;
    track.finish_hundredths = 4231;
    track.parts = 2;
    // Six poses are two parts over three steps, stored step by step, so a pose's index is step * 2
    // + part.
    for (int i = 0; i < 6; ++i) {
        const float f = static_cast<float>(i);
        track.poses.push_back({engine::Vec3(f * 0.1f, -f, 1e-7f * f), engine::Quat(std::cos(f), 0.0f, -0.0f, std::sin(f))});
    }
    return track;
}

TEST(GhostFile, ReadsBackEveryNumberBitForBit) {
    const GhostTrack written = two_parts_over_three_steps();
    const std::string bytes = write_ghost(written);
    EXPECT_EQ(bytes.rfind("nocturne-ghost 1\n", 0), 0u) << "the first line says what the file is";
    const GhostRead read = read_ghost(bytes);
    ASSERT_TRUE(read) << read.error;
    const GhostTrack& track = *read.track;
    EXPECT_EQ(track.level, 12);
    EXPECT_EQ(track.bike, 2);
    EXPECT_EQ(track.finish_hundredths, 4231);
    ASSERT_EQ(track.steps(), 3);
    ASSERT_EQ(track.poses.size(), written.poses.size());
    for (std::size_t i = 0; i < track.poses.size(); ++i) {
        // Bytes are compared because == takes 0.0f and -0.0f as equal, and the track holds a -0.0f
        // in each rotation to catch a lost sign.
        EXPECT_EQ(std::memcmp(&track.poses[i], &written.poses[i], sizeof(PartPose)), 0) << "pose " << i;
    }
    // Step 2, part 1 is pose 2 * 2 + 1 = 5, the last one written.
    EXPECT_EQ(track.step(2)[1].position, written.poses[5].position) << "steps hold their parts in order";
}

TEST(GhostFile, NamesOneFilePerLevelAndBike) {
    EXPECT_EQ(file_name(0, 0), "level-00-bike-0.ghost");
    EXPECT_EQ(file_name(19, 2), "level-19-bike-2.ghost");
}

struct Damage {
    const char* name;
    // Taken by value so that a case can edit its own copy. A plain function pointer means the
    // lambdas below must capture nothing.
    std::string (*damage)(std::string);
    const char* reason;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedGhostFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedGhostFile, IsRefusedWithItsReason) {
    const Damage& c = GetParam();
    const GhostRead read = read_ghost(c.damage(write_ghost(two_parts_over_three_steps())));
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
}

GhostTrack with_nan() {
    GhostTrack track = two_parts_over_three_steps();
    // Pose 3 is step 1, part 1. The NaN goes in before writing, so the checksum matches and the
    // reader has to refuse the pose itself.
    track.poses[3].rotation.x = std::numeric_limits<float>::quiet_NaN();
    return track;
}

GhostTrack with_a_part_left_over() {
    GhostTrack track = two_parts_over_three_steps();
    // Seven poses at two parts a step make three whole steps and one pose over.
    track.poses.push_back({});
    return track;
}

// The first line is 17 bytes with its newline, so a cut at 20 keeps it and three bytes more.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedGhostFile,
    ::testing::Values(
        Damage{"Empty", [](std::string) { return std::string(); }, "not a ghost file"},
        Damage{"AReplay", [](std::string) { return std::string("nocturne-replay 1\nbuild 0.3.0\n"); }, "not a ghost file"},
        Damage{"AnotherVersion", [](std::string b) {
                 b[15] = '2';  // the version after "nocturne-ghost "
                 return b;
             }, "ghost format version 2; this build reads version 1"},
        Damage{"CutShort", [](std::string b) { return b.substr(0, b.size() - 30); }, "damaged: the checksum"},
        Damage{"CutToTheFirstLine", [](std::string b) { return b.substr(0, 20); }, "truncated"},
        Damage{"OneByteChanged", [](std::string b) { b[b.size() / 2] ^= 0x10; return b; }, "damaged: the checksum"},
        Damage{"APoseNotANumber", [](std::string) { return write_ghost(with_nan()); }, "pose 3 is not a number"},
        Damage{"CountsThatDoNotAddUp", [](std::string) { return write_ghost(with_a_part_left_over()); },
               "2 parts over 3 steps do not fill"}),
    harness::NamedCase());

}  // namespace
}  // namespace game::ghost
