#pragma once
// A plan file's header block as an older program wrote it: block version 1
// (no password field) or 2 with the password itself scrambled in the field,
// in the file's code page.

#include <cstdint>
#include <string>
#include <vector>

#include "core/plan_archive.h"
#include "core/scramble.h"
#include "document/file_header.h"
#include "platform/base/file.h"

inline std::vector<uint8_t> OldFileHeader(uint8_t blockVersion, uint16_t major, const std::string& cp1252Password) {
    std::string field = cp1252Password;
    ScrambleText(field);
    const bool hasField = blockVersion >= 2;
    // Frame, magic, two words, [length byte and field,] end marker.
    const uint32_t length = 10 + 4 + 2 + 2 + (hasField ? 1 + static_cast<uint32_t>(field.size()) : 0) + 2;
    CMemFile file;
    {
        CPlanArchive ar(&file, CArchive::store);
        ar << uint16_t{0x2428} << length << uint8_t{1} << CMoxFileHeader::kSchema << blockVersion;
        ar << CMoxFileHeader::kMagic << major << uint16_t{0};
        if (hasField) {
            ar << static_cast<uint8_t>(field.size());
            ar.Write(field.data(), field.size());
        }
        ar << uint16_t{0x5D24};
        ar.Close();
    }
    return file.Bytes();
}

// The bytes of a plan file with its header block replaced by another.
inline std::vector<uint8_t> WithHeader(const std::vector<uint8_t>& header, const std::vector<uint8_t>& plan) {
    const size_t oldLength = plan[2] | plan[3] << 8 | plan[4] << 16 | static_cast<size_t>(plan[5]) << 24;
    std::vector<uint8_t> bytes = header;
    bytes.insert(bytes.end(), plan.begin() + static_cast<long>(oldLength), plan.end());
    return bytes;
}
