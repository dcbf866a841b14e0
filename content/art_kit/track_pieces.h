#pragma once

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

struct TrackLooks {
    /// The riding surface of flat ground.
    engine::TextureHandle track;
    engine::TextureHandle stone;
    /// The graveyard soil beside the track.
    engine::TextureHandle soil;
};

/// The night graveyard's looks: ridden clay, weathered stone, dark soil (painted once per call).
TrackLooks night_track_looks();

/// Depth of every piece across the riding line, metres: the track's drawn width.
inline constexpr float track_depth = 3.0f;
/// Where the graveyard soil beside the track has its top, metres: under the track's, so the
/// track stands out as a raised profile with its cut face showing.
inline constexpr float grounds_top = -0.3f;

/// Lays riding surfaces along the side-on line z = 0: each piece is drawn and
/// solid, and all but walls are tagged "Ground" (the bike's ground probe and
/// the rider's trigger tell them apart by that tag). Lengths and heights in metres.
class TrackBuilder {
public:
    TrackBuilder(engine::Engine& engine, const TrackLooks& looks, engine::Object* parent = nullptr);

    /// Flat ground with its top at y = 0 from x0 to x1, laid as boxes of at most 300 m.
    void ground(float x0, float x1);
    /// A ramp rising from 0 at x0 to `height` at x0 + length.
    engine::Object& ramp_up(float x0, float length, float height);
    /// A ramp falling from `height` at x0 to 0 at x0 + length.
    engine::Object& ramp_down(float x0, float length, float height);
    /// A flat-topped block standing on the ground from x0 to x0 + length.
    engine::Object& block(float x0, float length, float height);
    /// Drawn-only graveyard soil either side of the track from x0 to x1, darker and lower than
    /// the track (its top at `grounds_top`), for the props beside it to stand on.
    void grounds(float x0, float x1);
    /// An upright wall that is not ground.
    engine::Object& wall(float x0, float thickness, float height);

private:
    engine::Object& wedge(const char* name, float x0, float length, float height, bool rising);
    /// The pale kerb along a piece's top edge facing the camera, in the piece's frame.
    void edge(engine::Object& piece, const engine::Vec3& centre, float length, float slope_degrees);
    /// A solid box from x0 to x0 + length, bottom to top, near_z to far_z.
    engine::Object& box(const char* name, float x0, float length, float bottom, float top,
                        const engine::MaterialHandle& material, float near_z, float far_z);

    engine::Engine& engine_;
    engine::Object* parent_;
    engine::MaterialHandle track_;
    engine::MaterialHandle stone_;
    engine::MaterialHandle kerb_;
    engine::MaterialHandle soil_;
};

}  // namespace content
