#pragma once
// The record database "mox.rdb": texts by 32-bit key, read whole into memory.
//
// Layout (little-endian): 2 bytes not read, a 16-bit record count c, then c
// index entries of 8 bytes (32-bit key, 32-bit file offset) in ascending key
// order; a record is a 16-bit length L counting its final NUL, then L bytes.
// The whole layout is checked when the file is loaded, so look-ups only read
// what was found sound.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CRecordDb {
public:
    // False when the file cannot be read or its layout is damaged (an index or
    // record beyond the end, keys out of order, a record without its NUL);
    // the database is then empty.
    bool Load(const std::string& path);
    bool LoadBytes(std::vector<uint8_t> bytes);
    void Close();
    bool IsLoaded() const { return !m_bytes.empty(); }

    size_t Count() const { return m_records.size(); }
    uint32_t KeyAt(size_t i) const { return m_records[i].key; }
    std::string_view TextAt(size_t i) const;

    // The index entry holding key, by bisection; nullopt when there is none
    // (entry 0 is a record like any other).
    std::optional<size_t> Find(uint32_t key) const;
    std::optional<std::string> Record(uint32_t key) const;

private:
    struct Entry {
        uint32_t key;
        uint32_t textOffset;  // first byte after the length
        uint16_t textLength;  // without the NUL
    };
    std::vector<uint8_t> m_bytes;
    std::vector<Entry> m_records;
};

// The program's record database, loaded at start-up beside the program.
CRecordDb& ProgramRecordDb();
bool LoadRecordDb(const std::string& path);
void CloseRecordDb();

// The index entry of the program's database that holds key; nullopt when
// none does.
std::optional<size_t> FindDbRecord(uint32_t key);

// The record with that key, as stored (no substitution); false and an empty
// text when there is none.
bool LoadDbRecord(std::string& text, uint32_t key);

// Reads a whole file into bytes; false when it cannot be read. Shared by the
// readers of the program's small data files.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
