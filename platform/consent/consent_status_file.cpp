/*
 * Keeps one consent status in memory and, when it has a path, mirrors it to a small JSON file. The
 * constructor with a path reads the file once; after that status() answers from memory and
 * set_status() rewrites the file. Reading checks kind, size, syntax, field and range in turn, and
 * falls back to unknown at the first that fails. Writing fills a sibling file and renames it over
 * the real one.
 */
#include "platform/consent/consent_status_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

constexpr const char* status_field = "consent_status";
/// Past the largest status worth reading: a file bigger than this is not ours.
constexpr std::uintmax_t largest_file_bytes = 4096;

}  // namespace

ConsentStatusFile::ConsentStatusFile(std::filesystem::path path, engine::Log& log) : path_(std::move(path)), log_(&log) {
    // read() uses both path_ and log_, so it runs after the initialisers have set them.
    status_ = read();
}

ConsentStatusFile::ConsentStatusFile(engine::Log& log, ConsentStatus status) : log_(&log), status_(status) {}

ConsentStatusFile ConsentStatusFile::in_memory(engine::Log& log, ConsentStatus status) {
    return ConsentStatusFile(log, status);
}

ConsentStatus ConsentStatusFile::read() {
    const std::string name = path_->string();
    std::error_code error;
    const std::filesystem::file_status kind = std::filesystem::status(*path_, error);
    // Missing is the normal state of a first run, so it is not logged, unlike the failures below.
    if (!std::filesystem::exists(kind)) return ConsentStatus::unknown;
    auto unreadable = [&](const std::string& why) {
        log_->error(fmt::format("Consent status {} {}; consent will be asked for again", name, why));
        return ConsentStatus::unknown;
    };
    if (!std::filesystem::is_regular_file(kind)) return unreadable("is not a file");
    // Checked before reading, so a huge file is never loaded; exactly 4096 bytes still passes.
    const std::uintmax_t size = std::filesystem::file_size(*path_, error);
    if (error || size > largest_file_bytes) return unreadable("is not a consent record");
    std::ifstream in(*path_, std::ios::binary);
    if (!in.is_open()) return unreadable("could not be read");
    std::ostringstream text;
    text << in.rdbuf();

    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return unreadable("is not valid JSON");
    const auto field = root.find(status_field);
    if (field == root.end() || !field->is_number_integer()) return unreadable("has no whole-number consent_status");
    // Read wide so the range check sees the real number: 4294967299 narrowed to a 32-bit int would
    // pass as 3.
    const auto value = field->get<long long>();
    // Relies on unknown being the lowest status and obtained the highest, with no gaps between; a
    // new status must keep to that.
    if (value < static_cast<int>(ConsentStatus::unknown) || value > static_cast<int>(ConsentStatus::obtained)) {
        return unreadable(fmt::format("holds the unknown status {}", value));
    }
    return static_cast<ConsentStatus>(value);
}

void ConsentStatusFile::set_status(ConsentStatus status) {
    status_ = status;
    if (path_) write();
}

void ConsentStatusFile::write() {
    // consent.json is written as consent.json.new in the same directory, so the rename stays
    // within one file system.
    std::filesystem::path temporary = *path_;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{status_field, static_cast<int>(status_)}}.dump() << '\n';
        // Pushes buffered text out now, so that a full disk shows in the stream's state before the
        // check. The enclosing block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            log_->error(fmt::format("Consent status could not be written to {}; it holds for this run only",
                                    temporary.string()));
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, *path_, error);
    if (error) {
        log_->error(fmt::format("Consent status could not be saved as {} ({}); it holds for this run only",
                                path_->string(), error.message()));
        // The failure is already logged, so the result of this clean-up is ignored.
        std::filesystem::remove(temporary, error);
    }
}

}  // namespace platform
