#include <array>
#include <span>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/clip_synth.h"

// The game's clips: how long each is, whether it loops, how loud it is made
// and the rate it is kept at. Sounds with little above 10 kHz (the engine,
// wind, bells, rumbles and the music) are kept at half rate, in half the memory.
namespace engine {

namespace {

constexpr int full_rate = synth::rate;
constexpr int half_rate = synth::rate / 2;

struct Recipe {
    const char* name;
    double seconds;
    bool loops;  // made to be played with loop on: its end runs into its start
    void (*make)(synth::Buffer&);
    float peak;  // of full scale; quieter for sounds that repeat or sit under others
    int sample_rate;
};

// In the order the background maker takes them: a level's sounds first, the menu's music last.
constexpr std::array<Recipe, 18> recipes{{
    {"engine_loop", 1.0, true, synth::engine_loop, 0.8f, half_rate},
    {"graveyard_night", 32.0, true, synth::graveyard_night, 0.7f, half_rate},
    {"countdown_beep", 0.3, false, synth::countdown_beep, 0.8f, full_rate},
    {"bell", 5.0, false, synth::bell, 0.85f, half_rate},
    {"crash", 1.0, false, synth::crash, 0.9f, full_rate},
    {"bone_crack", 0.3, false, synth::bone_crack, 0.9f, full_rate},
    {"crowd_groan", 2.2, false, synth::crowd_groan, 0.8f, half_rate},
    {"checkpoint", 1.0, false, synth::checkpoint, 0.7f, full_rate},
    {"trap_whoosh", 0.7, false, synth::trap_whoosh, 0.8f, full_rate},
    {"arrow_twang", 0.8, false, synth::arrow_twang, 0.85f, full_rate},
    {"explosion", 2.5, false, synth::explosion, 0.95f, half_rate},
    {"ghost_wail", 8.0, true, synth::ghost_wail, 0.7f, half_rate},
    {"level_complete", 2.2, false, synth::level_complete, 0.8f, full_rate},
    {"level_fail", 2.2, false, synth::level_fail, 0.75f, full_rate},
    {"coin_tick", 0.08, false, synth::coin_tick, 0.6f, full_rate},
    {"coin_roll", 0.5, true, synth::coin_roll, 0.6f, full_rate},
    {"coin_total", 1.0, false, synth::coin_total, 0.7f, full_rate},
    {"button_tap", 0.09, false, synth::button_tap, 0.7f, full_rate},
}};

struct Piece {
    const char* name;
    double part_seconds;
    int parts;
    void (*make_part)(synth::Buffer&, int);
    std::span<const int> order;
    float peak;
    int sample_rate;
};

// Three minutes of the level piece before it comes round, from four parts of ten seconds;
// two minutes of the menu's from three of 13.3 s.
constexpr std::array<int, 18> level_order{0, 0, 1, 2, 0, 3, 1, 2, 3, 0, 1, 1, 2, 3, 0, 2, 1, 3};
constexpr std::array<int, 9> menu_order{0, 1, 0, 2, 1, 0, 2, 1, 2};

constexpr std::array<Piece, 2> pieces{{
    {"music_level", synth::music_level_part_seconds, synth::music_level_parts, synth::music_level_part, level_order,
     0.7f, half_rate},
    {"music_menu", synth::music_menu_part_seconds, synth::music_menu_parts, synth::music_menu_part, menu_order, 0.7f,
     half_rate},
}};

AudioClip make(const Recipe& recipe) {
    synth::Buffer buffer(recipe.seconds, recipe.loops);
    recipe.make(buffer);
    return synth::finish(recipe.name, buffer, recipe.peak, recipe.sample_rate);
}

AudioClip make(const Piece& piece) {
    std::vector<synth::Buffer> parts;
    for (int p = 0; p < piece.parts; ++p) {
        synth::Buffer& part = parts.emplace_back(piece.part_seconds, true);
        piece.make_part(part, p);
        synth::reduce_rate(part, piece.sample_rate);
    }
    return synth::finish_piece(piece.name, parts, piece.order, piece.peak, piece.sample_rate);
}

AudioClip silence(const Recipe& recipe) {
    AudioClip clip;
    clip.sample_rate = recipe.sample_rate;
    clip.unheld_samples = synth::finished_frames(recipe.seconds, recipe.sample_rate);
    return clip;
}

AudioClip silence(const Piece& piece) {
    AudioClip clip;
    clip.sample_rate = piece.sample_rate;
    const std::size_t part_frames = synth::finished_frames(piece.part_seconds, piece.sample_rate);
    clip.unheld_samples = part_frames * static_cast<std::size_t>(piece.parts);
    for (int index : piece.order) clip.sequence.push_back({static_cast<std::size_t>(index) * part_frames, part_frames});
    return clip;
}

// Both sets list the clips in the same order; `how` makes one of them.
template <class How>
ClipRegistry every_clip(How how) {
    ClipRegistry registry;
    for (const Recipe& recipe : recipes) registry.add_lazy(recipe.name, [&recipe, how] { return how(recipe); });
    for (const Piece& piece : pieces) registry.add_lazy(piece.name, [&piece, how] { return how(piece); });
    return registry;
}

}  // namespace

ClipRegistry ClipRegistry::synthesised() {
    return every_clip([](const auto& recipe) { return make(recipe); });
}

ClipRegistry ClipRegistry::silent() {
    return every_clip([](const auto& recipe) { return silence(recipe); });
}

}  // namespace engine
