/*
 * Loads a file of keyed texts into one byte buffer with an index of offsets, then answers look-ups
 * by bisecting the index. The layout is checked in full before the new data is kept, so look-ups
 * need no bounds checks of their own. The free functions work on one database shared by the
 * program, empty until a load succeeds.
 */
#include "core/record_db.h"

#include <limits>

#include "core/little_endian.h"
#include "platform/base/file.h"

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return false;
    try {
        uint64_t length = file.GetLength();
        if (length > std::numeric_limits<uint32_t>::max())
            return false;  // the formats address their bytes with 32-bit offsets
        bytes.resize(static_cast<size_t>(length));
        // A short read counts as failure, and the partial bytes are dropped.
        bool whole = file.Read(bytes.data(), bytes.size()) == bytes.size();
        file.Close();
        if (!whole) bytes.clear();
        return whole;
    } catch (const CFileException&) {
        bytes.clear();
        return false;
    }
}

bool CRecordDb::Load(const std::string& path) {
    Close();
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes) && LoadBytes(std::move(bytes));
}

bool CRecordDb::LoadBytes(std::vector<uint8_t> bytes) {
    Close();
    const size_t size = bytes.size();
    if (size < 4) return false;
    const size_t count = ReadLittleEndian16(&bytes[2]);
    if (4 + 8 * count > size) return false;

    std::vector<Entry> records;
    records.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t key = ReadLittleEndian32(&bytes[4 + 8 * i]);
        // Held in 64 bits so that adding to an offset near the 32-bit limit cannot wrap past the
        // size checks.
        const uint64_t offset = ReadLittleEndian32(&bytes[8 + 8 * i]);
        if (i > 0 && key <= records.back().key) return false;  // bisection needs strictly ascending keys
        if (offset + 2 > size) return false;
        const uint16_t length = ReadLittleEndian16(&bytes[offset]);
        // The bounds test must precede the read of the final NUL. With offset 20 and length 3, the
        // text starts at 22, the NUL is at 24, and the stored text length is 2.
        if (length == 0 || offset + 2 + length > size || bytes[offset + 1 + length] != 0) return false;
        records.push_back({key, static_cast<uint32_t>(offset + 2), static_cast<uint16_t>(length - 1)});
    }
    // Reached only when every record passed; an earlier return leaves the database empty.
    m_bytes = std::move(bytes);
    m_records = std::move(records);
    return true;
}

void CRecordDb::Close() {
    m_bytes.clear();
    m_records.clear();
}

std::string_view CRecordDb::TextAt(size_t i) const {
    const Entry& e = m_records[i];
    // The view points into m_bytes, so it lasts only until the next load or Close; Record returns
    // a copy instead.
    return {reinterpret_cast<const char*>(m_bytes.data()) + e.textOffset, e.textLength};
}

std::optional<size_t> CRecordDb::Find(uint32_t key) const {
    size_t low = 0;
    size_t high = m_records.size();  // one past the last candidate
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        if (m_records[mid].key == key) return mid;
        if (key < m_records[mid].key)
            high = mid;
        else
            low = mid + 1;
    }
    return std::nullopt;
}

std::optional<std::string> CRecordDb::Record(uint32_t key) const {
    std::optional<size_t> i = Find(key);
    if (!i) return std::nullopt;
    return std::string(TextAt(*i));
}

CRecordDb& ProgramRecordDb() {
    static CRecordDb db;
    return db;
}

bool LoadRecordDb(const std::string& path) { return ProgramRecordDb().Load(path); }

void CloseRecordDb() { ProgramRecordDb().Close(); }

std::optional<size_t> FindDbRecord(uint32_t key) { return ProgramRecordDb().Find(key); }

bool LoadDbRecord(std::string& text, uint32_t key) {
    std::optional<std::string> record = ProgramRecordDb().Record(key);
    // A miss also overwrites the caller's text, with an empty one.
    text = record ? std::move(*record) : std::string();
    return record.has_value();
}
