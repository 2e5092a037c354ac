#include "core/text_string_table.h"

#include <charconv>
#include <system_error>

#include "core/record_db.h"
#include "core/text_substitution.h"

const std::string* CStringTable::Find(uint32_t id) const {
    auto found = m_texts.find(id);
    return found == m_texts.end() ? nullptr : &found->second;
}

bool CStringTable::Load(const std::string& path) {
    CRecordDb db;
    if (!db.Load(path)) return false;
    LoadFrom(db);
    return true;
}

void CStringTable::LoadFrom(const CRecordDb& db) {
    m_texts.clear();
    for (size_t i = 0; i < db.Count(); ++i) m_texts.emplace(db.KeyAt(i), std::string(db.TextAt(i)));
}

CStringTable& ProgramStringTable() {
    static CStringTable table;
    return table;
}

bool LoadResString(std::string& text, uint32_t id) {
    const std::string* found = ProgramStringTable().Find(id);
    // Assigned into the caller's buffer: a name loaded again on every
    // recalculation into the same string takes no new memory.
    if (found == nullptr) {
        text.clear();
        return false;
    }
    text.assign(*found);
    ApplySubstitutions(text);
    return true;
}

std::string ResText(uint32_t id) {
    std::string text;
    LoadResString(text, id);
    return text;
}

bool LoadNumberString(double& value, uint32_t id) {
    const std::string* found = ProgramStringTable().Find(id);
    if (!found) return false;
    // The leading number as the stored defaults write it ("0.065", ".60",
    // "-0.2"): "." is the decimal point whatever the user's locale, which the
    // window system may have made the C library's.
    const char* begin = found->c_str();
    const char* const last = begin + found->size();
    while (begin != last && (*begin == ' ' || *begin == '\t')) ++begin;
    if (begin != last && *begin == '+') ++begin;
    double parsed = 0;
    const auto [end, error] = std::from_chars(begin, last, parsed);
    if (error != std::errc()) return false;
    value = parsed;
    return true;
}
