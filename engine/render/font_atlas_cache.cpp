/*
 * Turns a font file into a baked atlas, reusing an earlier result from disk where possible. The
 * font's bytes, the pixel height and the bake version are hashed into a key, which both names the
 * cache file and is stored in its header. A matching file is loaded; otherwise the atlas is baked,
 * written out for next time and returned. Failures to open, create or rename cache files are
 * swallowed, so they cost a bake rather than an error.
 */
#include "engine/render/font_atlas_cache.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::array<char, 8> magic{'N', 'O', 'C', 'F', 'O', 'N', 'T', 'A'};

/// FNV-1a, 64 bits: enough to tell one font file and baking from another.
class KeyHash {
public:
    // Successive calls continue the same hash, as if their bytes were one run, so the order of the
    // calls is part of the result.
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

// A file that cannot be opened gives the same empty vector as an empty file.
std::vector<std::uint8_t> read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The two fixed-size fields go first and the font bytes last, so no length is needed to keep them
// apart. Heights of 48 and 32 hash differently for the same font.
std::uint64_t cache_key(const std::vector<std::uint8_t>& font_bytes, float bake_pixel_height) {
    KeyHash hash;
    const int version = FontAtlas::bake_version;
    hash.add(&version, sizeof(version));
    hash.add(&bake_pixel_height, sizeof(bake_pixel_height));
    hash.add(font_bytes.data(), font_bytes.size());
    return hash.value();
}

std::optional<FontAtlas> read_cached(const std::filesystem::path& file, std::uint64_t key) {
    const std::vector<std::uint8_t> bytes = read_all(file);
    // The header is 16 bytes: 8 of magic, then the 8-byte key in the machine's own byte order. The
    // atlas payload follows.
    const std::size_t header = magic.size() + sizeof(key);
    if (bytes.size() < header || !std::equal(magic.begin(), magic.end(), bytes.begin())) return std::nullopt;
    std::uint64_t stored_key = 0;
    std::copy_n(bytes.begin() + magic.size(), sizeof(stored_key), reinterpret_cast<std::uint8_t*>(&stored_key));
    if (stored_key != key) return std::nullopt;
    return FontAtlas::from_bytes(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(header), bytes.end()));
}

/// Written beside its name and renamed, so a run that stops half way never leaves half a file.
void write_cached(const std::filesystem::path& file, std::uint64_t key, const FontAtlas& atlas) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return;
    std::filesystem::path partial = file;
    // The process id keeps two processes that bake the same font from writing into one partial
    // file.
    partial += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return;
        const std::vector<std::uint8_t> payload = atlas.to_bytes();
        out.write(magic.data(), static_cast<std::streamsize>(magic.size()));
        out.write(reinterpret_cast<const char*>(&key), sizeof(key));
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(partial, error);
            return;
        }
    }
    // The stream's block has ended, so the file is closed before it takes its final name.
    std::filesystem::rename(partial, file, error);
    if (error) std::filesystem::remove(partial, error);
}

}  // namespace

FontAtlas cached_font_atlas(const std::filesystem::path& font_file, const std::filesystem::path& cache_directory,
                            float bake_pixel_height) {
    if (cache_directory.empty()) return FontAtlas::bake(font_file, bake_pixel_height);
    const std::uint64_t key = cache_key(read_all(font_file), bake_pixel_height);
    // The name needs 32 bytes: 11 for the prefix, 16 hex digits, 4 for the extension and the
    // terminator.
    char name[48];
    std::snprintf(name, sizeof(name), "font-atlas-%016llx.bin", static_cast<unsigned long long>(key));
    const std::filesystem::path file = cache_directory / name;
    if (std::optional<FontAtlas> cached = read_cached(file, key)) return std::move(*cached);
    FontAtlas atlas = FontAtlas::bake(font_file, bake_pixel_height);
    write_cached(file, key, atlas);
    return atlas;
}

}  // namespace engine
