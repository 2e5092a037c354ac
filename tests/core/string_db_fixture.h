#pragma once
// A program string database in memory for one scope, with the texts a test
// needs by number; every other number has no text.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/string_db.h"
#include "platform/base/file.h"

inline std::vector<uint8_t> MakeStringDbBytes(const std::map<uint32_t, std::string>& texts) {
    const uint32_t count = texts.empty() ? 1 : texts.rbegin()->first + 1;
    std::vector<uint32_t> offsets(count + 1);
    std::vector<uint8_t> body;
    const uint32_t tableBytes = 4 * (count + 1);
    for (uint32_t n = 0; n < count; ++n) {
        offsets[n] = tableBytes + static_cast<uint32_t>(body.size());
        if (auto found = texts.find(n); found != texts.end()) {
            body.insert(body.end(), found->second.begin(), found->second.end());
            body.push_back(0);
        }
    }
    offsets[count] = tableBytes + static_cast<uint32_t>(body.size());
    std::vector<uint8_t> bytes;
    for (uint32_t offset : offsets)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(offset >> shift));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

class ScopedStringDb {
public:
    explicit ScopedStringDb(const std::map<uint32_t, std::string>& texts) {
        ProgramStringDb().Attach(std::make_unique<CMemFile>(MakeStringDbBytes(texts)));
    }
    ~ScopedStringDb() { CloseStringDb(); }
    ScopedStringDb(const ScopedStringDb&) = delete;
    ScopedStringDb& operator=(const ScopedStringDb&) = delete;
};

// The list texts of year and name lists.
inline std::map<uint32_t, std::string> ListTexts() { return {{20, ", "}, {21, "%1-%2"}, {22, " and "}}; }
