// Writes the game's icon as a PNG, for the build to install in the sizes desktops look for:
//   nocturne-write-icon SIZE FILE.png

#include <charconv>
#include <cstdio>
#include <string_view>

#include "content/icon/app_icon.h"
#include "engine/render/bitmap.h"

namespace {

// Desktops ask for 16 to 512 pixels; anything else is a mistake in the build.
constexpr int smallest_size = 16;
constexpr int largest_size = 512;

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view size_text = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
    if (argc != 3 || error != std::errc() || end != size_text.data() + size_text.size() || size < smallest_size ||
        size > largest_size) {
        std::fputs("usage: nocturne-write-icon SIZE FILE.png (SIZE from 16 to 512)\n", stderr);
        return 2;
    }
    if (!engine::write_png(content::paint_app_icon(size), argv[2])) {
        std::fprintf(stderr, "nocturne-write-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
