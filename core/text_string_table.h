#pragma once
// The program's string table: message, label and default texts by id.
// Its texts are compiled from data/ into "moxres.rdb" (the record database
// format, keyed by id) and loaded at start-up; tests set texts directly.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/record_db.h"

class CStringTable {
public:
    // A text set here stands before the loaded one of the same id.
    void Set(uint32_t id, std::string text) { m_set[id] = std::move(text); }
    void Clear();
    // The text with that id, valid until the table next changes; nullopt
    // when the table has none.
    std::optional<std::string_view> Find(uint32_t id) const;

    // Replaces the table by the records of a database file; false (and the
    // table unchanged) when the file cannot be loaded.
    bool Load(const std::string& path);

private:
    // The loaded texts are read in place from the file's bytes: a copy of
    // each in a map of its own took three times the memory, and a
    // command-line run pays for every page it touches.
    CRecordDb m_loaded;
    std::map<uint32_t, std::string> m_set;
};

CStringTable& ProgramStringTable();

// String-table text id with the partner substitutions applied; false (and an
// empty text) when there is none.
bool LoadResString(std::string& text, uint32_t id);
// The same as a value: the text, or an empty one when there is none.
std::string ResText(uint32_t id);

// String-table text id as a number (no substitution); false when the text is
// missing or does not start with a number.
bool LoadNumberString(double& value, uint32_t id);
