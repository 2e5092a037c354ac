#include "shell/model/summary_library_sink.h"

#include "stubs/oprof32/oprof32.h"

bool CSummaryLibrarySink::OpenSection(const std::string& section) { return OprofOpenSection(section.c_str()) != 0; }

bool CSummaryLibrarySink::WriteText(const std::string& section, const std::string& key, const std::string& text) {
    return OprofWriteText(section.c_str(), key.c_str(), text.c_str()) != 0;
}

bool CSummaryLibrarySink::WriteValue(const std::string& section, const std::string& key, double value) {
    return OprofWriteDouble(section.c_str(), key.c_str(), value) != 0;
}

bool CSummaryLibrarySink::WriteDate(const std::string& section, const std::string& key, int month, int day, int year) {
    return OprofWriteDate(section.c_str(), key.c_str(), month, day, year) != 0;
}
