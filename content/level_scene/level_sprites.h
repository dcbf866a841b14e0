#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/render/texture.h"

namespace engine {
class Engine;
}

namespace content {

/// Names of the in-play interface's pictures in the UI's sprite registry.
namespace level_sprite {

/// The rounded pad under every riding control, white so the button's colour tints it.
inline constexpr const char* pad = "level/pad";
/// One try: a rider's helmet.
inline constexpr const char* helmet = "level/helmet";
inline constexpr const char* lean_back = "level/lean_back";
inline constexpr const char* lean_forward = "level/lean_forward";
inline constexpr const char* brake = "level/brake";
inline constexpr const char* throttle = "level/throttle";
inline constexpr const char* lift = "level/lift";
inline constexpr const char* pause = "level/pause";
inline constexpr const char* restart = "level/restart";

/// The tombstone with level `number` (1 to 20) carved in it.
std::string badge(int number);

}  // namespace level_sprite

using LevelSpriteTextures = std::map<std::string, engine::TextureHandle, std::less<>>;

/// Every picture by its sprite name, painted on first use and shared by every
/// level scene of the run: they never change.
const LevelSpriteTextures& level_sprite_textures();

/// Makes pictures known to the UI (with their pixel sizes) and to the
/// renderer, when there is one, which binds them for the images that name them.
void add_sprite_textures(engine::Engine& engine, const LevelSpriteTextures& textures);
/// The same for the in-play interface's pictures.
void add_level_sprites(engine::Engine& engine);

}  // namespace content
