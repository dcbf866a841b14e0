/*
 * Holds an image as one packed byte array and saves it as a PNG. The constructor sizes the array
 * from width and height, and pixel, set_pixel and upside_down compute their offsets from those
 * same numbers, so resizing the array through bytes() would break them. write_png hands the array
 * to stb_image_write as it lies.
 */
#include "engine/render/bitmap.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace engine {

Bitmap::Bitmap(int width, int height, Rgba8 fill) : width_(width), height_(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("image size must not be negative");
    // With a width or height of zero the array stays empty and the fill loop does not run.
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

Rgba8 Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the image");
    // Widened before multiplying so a large image does not overflow int. With width 10, pixel (3,
    // 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return Rgba8{bytes_[at], bytes_[at + 1], bytes_[at + 2], bytes_[at + 3]};
}

void Bitmap::set_pixel(int x, int y, Rgba8 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the image");
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    bytes_[at] = colour.r;
    bytes_[at + 1] = colour.g;
    bytes_[at + 2] = colour.b;
    bytes_[at + 3] = colour.a;
}

Bitmap upside_down(const Bitmap& bitmap) {
    Bitmap flipped(bitmap.width(), bitmap.height());
    const auto row_bytes = static_cast<std::ptrdiff_t>(bitmap.width()) * 4;
    for (int row = 0; row < bitmap.height(); ++row) {
        // With three rows, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
        std::copy_n(bitmap.bytes().begin() + row_bytes * row, row_bytes,
                    flipped.bytes().begin() + row_bytes * (bitmap.height() - 1 - row));
    }
    return flipped;
}

bool write_png(const Bitmap& image, const std::filesystem::path& path) {
    if (image.empty()) return false;
    // Written beside the target and renamed, so a reader never sees half a file.
    std::filesystem::path partial = path;
    // Appended to the whole name, so "a.png" becomes "a.png.partial" in the same directory.
    partial += ".partial";
    const int written = stbi_write_png(partial.c_str(), image.width(), image.height(), 4, image.bytes().data(),
                                       image.width() * 4);
    std::error_code error;
    if (written == 0) {
        std::filesystem::remove(partial, error);
        return false;
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace engine
