/*
 * Derives the settings folder from the environment afresh on each call, and creates it on request.
 */
#include "platform/base/user_config.h"

#include <cstdlib>
#include <filesystem>

std::string UserConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/mox";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/mox";
    return {};
}

bool EnsureUserConfigFolder() {
    const std::string folder = UserConfigFolder();
    if (folder.empty()) return false;
    std::error_code error;
    // The result is ignored because it is false for a folder that already exists.
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}
