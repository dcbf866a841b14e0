#pragma once

#include <cctype>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

/// Mutations of a good JSON text, the way a damaged or hand-edited file goes wrong:
/// bytes flipped, cut out or repeated, and pieces a reader trips on (numbers beyond a
/// double or below a float, other types, broken strings and escapes, a repeated key)
/// dropped in. The same seed gives the same texts, so a failure replays.
inline std::vector<std::string> mutated_json(std::string_view good, std::size_t count, unsigned seed = 20261225) {
    static constexpr std::string_view pieces[] = {
        "1e400", "-1e400", "1e-300", "-0", "18446744073709551616", "-9223372036854775809", "2147483648", "null",
        "true", "[]", "{}", "\"\"", "\"", "\\u0000", "\\ud800", "\xff\xfe", "\"x\": 1, \"x\": 2", ",", ":", "]", "}",
        "[[[[[[[[", "0.5", "NaN", "\"five\"", "1000001",
    };
    std::mt19937 random(seed);
    const auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<std::string> texts;
    texts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string text(good);
        const std::size_t changes = 1 + below(3);
        for (std::size_t c = 0; c < changes && !text.empty(); ++c) {
            const std::size_t at = below(text.size());
            switch (below(4)) {
                case 0: text[at] = static_cast<char>(below(256)); break;
                case 1: text.erase(at, 1 + below(8)); break;
                case 2: text.insert(at, text.substr(at, 1 + below(24))); break;
                default: {
                    // Over a number, or next to a separator, where a value starts.
                    const std::string_view piece = pieces[below(std::size(pieces))];
                    std::size_t end = at;
                    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
                    text.replace(at, end - at, piece);
                }
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace harness
