/*
 * Holds the registered scenes and at most one requested load. A load call only notes the request;
 * the scene is built by whoever collects it with take_pending, and mark_loaded then records it as
 * the active one.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

void Scenes::add(std::string name, int build_index, Builder builder) {
    // Two scenes under one name or index would make a load pick whichever came first.
    for (const Entry& entry : entries_) {
        if (entry.name == name || entry.build_index == build_index) {
            throw std::invalid_argument(fmt::format(
                "Scene '{}' (build index {}) cannot be added: '{}' (build index {}) already has that {}", name,
                build_index, entry.name, entry.build_index, entry.name == name ? "name" : "build index"));
        }
    }
    entries_.push_back(Entry{std::move(name), build_index, std::move(builder)});
}

bool Scenes::has(std::string_view name) const { return find(name) != nullptr; }

std::vector<Scenes::Listing> Scenes::listing() const {
    std::vector<Listing> scenes;
    for (const Entry& entry : entries_) scenes.push_back(Listing{entry.name, entry.build_index});
    // Sorts the copies, so entries_ keeps the order of registration.
    std::sort(scenes.begin(), scenes.end(),
              [](const Listing& a, const Listing& b) { return a.build_index < b.build_index; });
    return scenes;
}

const Scenes::Entry* Scenes::find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const Scenes::Entry* Scenes::find(int build_index) const {
    for (const Entry& entry : entries_) {
        if (entry.build_index == build_index) return &entry;
    }
    return nullptr;
}

// An unknown name is logged and leaves an earlier request standing.
void Scenes::load(std::string_view name) {
    const Entry* entry = find(name);
    if (!entry) {
        log_.error(fmt::format("Scene '{}' cannot be loaded: no scene of that name is registered", name));
        return;
    }
    // Stored as a copy, so a later add that moves entries_ cannot affect it. A second load before
    // the request is taken replaces the first.
    pending_ = *entry;
}

void Scenes::load(int build_index) {
    const Entry* entry = find(build_index);
    if (!entry) {
        log_.error(fmt::format("Scene with build index {} cannot be loaded: none is registered", build_index));
        return;
    }
    pending_ = *entry;
}

std::optional<Scenes::Entry> Scenes::take_pending() {
    std::optional<Entry> entry = std::move(pending_);
    // Moving from an optional leaves it engaged, so without the reset the same request would be
    // taken again next time.
    pending_.reset();
    return entry;
}

// Counts each completed load, so loading the active scene again still changes loads_completed_
// though name and index stay the same.
void Scenes::mark_loaded(const Entry& entry) {
    active_name_ = entry.name;
    active_build_index_ = entry.build_index;
    ++loads_completed_;
}

}  // namespace engine
