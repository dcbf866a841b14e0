#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

/// Pixels in rows from the top, four bytes each (red, green, blue, alpha).
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rgba8 pixel(int x, int y) const;
    void set_pixel(int x, int y, Rgba8 colour);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

/// The same picture with its rows in the other order: GL counts rows from the bottom.
Bitmap upside_down(const Bitmap& bitmap);

/// Writes a PNG; false (with nothing half-written left behind) when the file cannot be written.
bool write_png(const Bitmap& image, const std::filesystem::path& path);

}  // namespace engine
