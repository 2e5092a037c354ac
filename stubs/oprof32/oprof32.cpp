#include "stubs/oprof32/oprof32.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/base/profile.h"
#include "platform/base/user_config.h"

namespace {

std::string SummaryPath() {
    const std::string folder = UserConfigFolder();
    return folder.empty() ? std::string() : folder + "/oprof32.ini";
}

bool Usable(const char* text) { return text != nullptr && text[0] != '\0'; }

int Write(const char* section, const char* key, const std::string& value) {
    if (!Usable(section) || !Usable(key) || !EnsureUserConfigFolder()) return 0;
    return WritePrivateProfileString(section, key, value, SummaryPath()) ? 1 : 0;
}

}  // namespace

int OprofOpenSection(const char* section) {
    if (!Usable(section) || !EnsureUserConfigFolder()) return 0;
    return DeletePrivateProfileSection(section, SummaryPath()) ? 1 : 0;
}

int OprofWriteText(const char* section, const char* key, const char* text) {
    return Write(section, key, text != nullptr ? text : "");
}

int OprofWriteDouble(const char* section, const char* key, double value) {
    // The shortest text that reads back as the same double, "." as the point.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return 0;
    return Write(section, key, std::string(buffer, end));
}

int OprofWriteDate(const char* section, const char* key, int month, int day, int year) {
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999) return 0;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return Write(section, key, buffer);
}
