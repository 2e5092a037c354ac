#pragma once
// The record database's names of pages, panels and controls, which key the
// partner's page settings, loaded for a test as the program loads mox.rdb,
// and closed again when the test ends.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/record_db.h"

class ScopedPartnerRecords {
public:
    explicit ScopedPartnerRecords(const std::map<uint32_t, std::string>& names) {
        // 2 bytes not read, the count, the index of (key, offset), then each
        // record as a 16-bit length counting its NUL and its bytes.
        std::vector<uint8_t> bytes(4 + 8 * names.size());
        const auto put = [&](size_t at, uint32_t value, int size) {
            for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
        };
        put(2, static_cast<uint32_t>(names.size()), 2);
        size_t entry = 4;
        for (const auto& [key, name] : names) {
            put(entry, key, 4);
            put(entry + 4, static_cast<uint32_t>(bytes.size()), 4);
            entry += 8;
            const size_t at = bytes.size();
            bytes.resize(at + 2 + name.size() + 1);
            put(at, static_cast<uint32_t>(name.size() + 1), 2);
            name.copy(reinterpret_cast<char*>(&bytes[at + 2]), name.size());
        }
        ProgramRecordDb().LoadBytes(std::move(bytes));
    }
    ~ScopedPartnerRecords() { CloseRecordDb(); }
    ScopedPartnerRecords(const ScopedPartnerRecords&) = delete;
    ScopedPartnerRecords& operator=(const ScopedPartnerRecords&) = delete;
};
