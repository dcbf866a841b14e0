/*
 * Turns a ghost track into the bytes of its file and back. The writer puts out a text line with
 * the format version, five header numbers, the poses and a checksum over everything before it. The
 * reader checks in that same layout and gives either a whole track or a reason for refusal, not a
 * partial track. The field order in write_ghost and read_ghost must stay in step; a change to it
 * calls for a new format_version.
 */
#include "game/ghost/ghost_track.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace game::ghost {

namespace {

// The trailing space is part of the match, so what lies between it and the line break is the
// version alone.
constexpr std::string_view magic = "nocturne-ghost ";
/// Level, bike, finishing time, parts and steps, four bytes each.
constexpr std::size_t header_numbers = 5;
/// Three position and four rotation floats of four bytes.
constexpr std::size_t pose_bytes = 7 * 4;
constexpr std::size_t checksum_bytes = 8;
/// No bike has more bodies than this; a larger count is a damaged file, not a bike.
constexpr std::uint32_t most_parts = 256;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and flip the upper bits of the hash.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Little-endian whatever the machine, so a file moves between machines.
void put(std::string& out, std::uint64_t value, int bytes) {
    // Lowest byte first: 300, which is 0x012c, goes out in four bytes as 2c 01 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Does no bounds check; the caller must have made sure that at + bytes lies within the input.
std::uint64_t take(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

float take_float(std::string_view in, std::size_t at) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(take(in, at, 4)));
}

GhostRead refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

std::string file_name(int level, int bike) { return fmt::format("level-{:02}-bike-{}.ghost", level, bike); }

std::string write_ghost(const GhostTrack& track) {
    std::string out = fmt::format("{}{}\n", magic, format_version);
    out.reserve(out.size() + header_numbers * 4 + track.poses.size() * pose_bytes + checksum_bytes);
    for (const int number : {track.level, track.bike, track.finish_hundredths, track.parts, track.steps()}) {
        put(out, static_cast<std::uint32_t>(number), 4);
    }
    for (const PartPose& pose : track.poses) {
        // The rotation goes out with w first, the order in which read_ghost hands the values to
        // the quaternion.
        for (const float value : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.w, pose.rotation.x,
                                  pose.rotation.y, pose.rotation.z}) {
            put(out, std::bit_cast<std::uint32_t>(value), 4);
        }
    }
    // The hash is computed before put appends to the string, so it covers every byte but its own.
    put(out, fnv1a(out), static_cast<int>(checksum_bytes));
    return out;
}

GhostRead read_ghost(std::string_view bytes) {
    const std::size_t line_end = bytes.find('\n');
    // The prefix holds no line break, so once it matches, line_end is at least its length and the
    // subtraction below cannot wrap.
    if (!bytes.starts_with(magic) || line_end == std::string_view::npos || line_end > 32) {
        return refused("not a ghost file");
    }
    const std::string_view version = bytes.substr(magic.size(), line_end - magic.size());
    // Compared before the checksum, so a file of another version is reported as that and not as
    // damaged.
    if (version != std::to_string(format_version)) {
        return refused(fmt::format("ghost format version {}; this build reads version {}", version, format_version));
    }
    const std::size_t numbers_at = line_end + 1;
    // Keeps checksum_at from wrapping below zero and the header reads inside the file. For version
    // 1 the least is 17 + 20 + 8 = 45 bytes.
    if (bytes.size() < numbers_at + header_numbers * 4 + checksum_bytes) return refused("truncated");
    const std::size_t checksum_at = bytes.size() - checksum_bytes;
    if (take(bytes, checksum_at, static_cast<int>(checksum_bytes)) != fnv1a(bytes.substr(0, checksum_at))) {
        return refused("damaged: the checksum does not match the contents");
    }
    const auto number = [&](std::size_t index) { return static_cast<std::uint32_t>(take(bytes, numbers_at + index * 4, 4)); };
    const std::uint32_t parts = number(3);
    const std::uint32_t steps = number(4);
    const std::size_t poses_at = numbers_at + header_numbers * 4;
    if (parts == 0 || parts > most_parts || steps == 0) return refused(fmt::format("{} parts over {} steps", parts, steps));
    // Tested before the resize, so the memory asked for is bounded by the file's real size. For 2
    // parts over 3 steps the poses must fill exactly 2 * 3 * 28 = 168 bytes.
    if ((checksum_at - poses_at) / pose_bytes != std::size_t(parts) * steps || (checksum_at - poses_at) % pose_bytes != 0) {
        return refused(fmt::format("{} parts over {} steps do not fill {} bytes of poses", parts, steps, checksum_at - poses_at));
    }

    GhostTrack track;
    track.level = static_cast<int>(number(0));
    track.bike = static_cast<int>(number(1));
    track.finish_hundredths = static_cast<int>(number(2));
    track.parts = static_cast<int>(parts);
    track.poses.resize(std::size_t(parts) * steps);
    std::size_t at = poses_at;
    for (PartPose& pose : track.poses) {
        float values[7];
        for (float& value : values) {
            value = take_float(bytes, at);
            at += 4;
            // Refuses infinities as well as NaN, since a matching checksum says nothing about the
            // values; the pointer difference is the pose's index.
            if (!std::isfinite(value)) return refused(fmt::format("pose {} is not a number", &pose - track.poses.data()));
        }
        pose.position = engine::Vec3(values[0], values[1], values[2]);
        pose.rotation = engine::Quat(values[3], values[4], values[5], values[6]);
    }
    return {std::move(track), {}};
}

}  // namespace game::ghost
