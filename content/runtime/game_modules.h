#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/render/renderer.h"

namespace engine {
class Engine;
}  // namespace engine

namespace content {

/// Adds the engine modules every run of the game has, in frame order: input,
/// UI (fed by the input's pointers), physics with the game's layer rules,
/// then sound and drawing. Without a renderer or a sound system, null ones
/// that record what they were asked go in, so the same scenes run headless.
void add_game_modules(engine::Engine& engine, std::unique_ptr<engine::Renderer> renderer = nullptr,
                      std::unique_ptr<engine::AudioSystem> audio = nullptr);

/// The phone's services over the game modules: the two simulated ad networks
/// (settings from "ad_networks.json"), the analytics library (its event log and
/// remote configuration), the consent service (its status in "consent.json") and
/// the rating prompt, all keeping their files in the data directory; and, over a
/// preferences store, the notice that tells the player when progress cannot be saved.
void add_phone_services(engine::Engine& engine, const std::filesystem::path& data_directory);

}  // namespace content
