#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace platform {

/// Name of the remote configuration file inside the data directory.
inline constexpr std::string_view remote_config_file_name = "remote_config.json";

using RemoteValues = std::map<std::string, std::string, std::less<>>;

/// Where the analytics service's remote configuration comes from: a JSON object
/// of text values, {"interstitialDisplay": "false"}, in a file read afresh at
/// every fetch, or given as text by a test.
class RemoteConfigSource {
public:
    static RemoteConfigSource file(std::filesystem::path path);
    static RemoteConfigSource text(std::string json_text, std::string name = "remote configuration text");

    /// The values it holds now. A missing file holds none. Text that is not a
    /// JSON object is logged as an error naming the source and gives none; a
    /// value that is not a text is logged naming its key and left out, so that
    /// key keeps its default.
    RemoteValues read(engine::Log& log) const;
    const std::string& name() const { return name_; }

private:
    RemoteConfigSource(std::filesystem::path path, std::string json_text, std::string name, bool from_file);

    std::filesystem::path path_;
    std::string json_text_;
    std::string name_;
    bool from_file_;
};

}  // namespace platform
