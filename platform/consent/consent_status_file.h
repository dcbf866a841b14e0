#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "platform/consent/consent_types.h"

namespace platform {

/// The consent service's own record of the status, kept apart from the game's
/// preferences: a small JSON file in the data directory, {"consent_status": 3}.
/// Without a path it lives in memory only (tests). A file that is missing reads
/// as unknown; one that cannot be read or holds something else is logged and
/// also reads as unknown, so the player is simply asked again. Writes go to a
/// temporary file first and replace the old one whole.
class ConsentStatusFile {
public:
    static constexpr const char* file_name = "consent.json";

    /// Reads the file now; the log must outlive the object.
    ConsentStatusFile(std::filesystem::path path, engine::Log& log);
    static ConsentStatusFile in_memory(engine::Log& log, ConsentStatus status = ConsentStatus::unknown);

    ConsentStatus status() const { return status_; }
    /// Keeps the status and, with a file, writes it; a failed write is logged and
    /// the status still holds for this run.
    void set_status(ConsentStatus status);

private:
    ConsentStatusFile(engine::Log& log, ConsentStatus status);
    ConsentStatus read();
    void write();

    std::optional<std::filesystem::path> path_;
    engine::Log* log_;
    ConsentStatus status_ = ConsentStatus::unknown;
};

}  // namespace platform
