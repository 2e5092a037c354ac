#pragma once
// The program's string table: message, label and default texts by id.
// Its texts are compiled from data/ into "moxres.rdb" (the record database
// format, keyed by id) and loaded at start-up; tests set texts directly.

#include <cstdint>
#include <map>
#include <string>

class CRecordDb;

class CStringTable {
public:
    void Set(uint32_t id, std::string text) { m_texts[id] = std::move(text); }
    void Clear() { m_texts.clear(); }
    // Null when the table has no text with that id.
    const std::string* Find(uint32_t id) const;

    // Replaces the table by the records of a database file; false (and the
    // table unchanged) when the file cannot be loaded.
    bool Load(const std::string& path);
    void LoadFrom(const CRecordDb& db);

private:
    std::map<uint32_t, std::string> m_texts;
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
