#include "core/text_string_table.h"

#include <charconv>
#include <system_error>

#include "core/text_substitution.h"
#include "core/typed_values.h"

void CStringTable::Clear() {
    m_loaded.Close();
    m_set.clear();
}

std::optional<std::string_view> CStringTable::Find(uint32_t id) const {
    if (const auto set = m_set.find(id); set != m_set.end()) return set->second;
    if (const std::optional<size_t> loaded = m_loaded.Find(id)) return m_loaded.TextAt(*loaded);
    return std::nullopt;
}

bool CStringTable::Load(const std::string& path) {
    CRecordDb db;
    if (!db.Load(path)) return false;
    m_loaded = std::move(db);
    m_set.clear();
    return true;
}

CStringTable& ProgramStringTable() {
    static CStringTable table;
    return table;
}

bool LoadResString(std::string& text, uint32_t id) {
    const std::optional<std::string_view> found = ProgramStringTable().Find(id);
    // Assigned into the caller's buffer: a name loaded again on every
    // recalculation into the same string takes no new memory.
    if (!found) {
        text.clear();
        return false;
    }
    text.assign(*found);
    ApplySubstitutions(text);
    NameMonthDateOrder(text);
    return true;
}

std::string ResText(uint32_t id) {
    std::string text;
    LoadResString(text, id);
    return text;
}

bool LoadNumberString(double& value, uint32_t id) {
    const std::optional<std::string_view> found = ProgramStringTable().Find(id);
    if (!found) return false;
    // The leading number as the stored defaults write it ("0.065", ".60",
    // "-0.2"): "." is the decimal point whatever the user's locale, which the
    // window system may have made the C library's.
    const char* begin = found->data();
    const char* const last = begin + found->size();
    while (begin != last && (*begin == ' ' || *begin == '\t')) ++begin;
    if (begin != last && *begin == '+') ++begin;
    double parsed = 0;
    const auto [end, error] = std::from_chars(begin, last, parsed);
    if (error != std::errc()) return false;
    value = parsed;
    return true;
}
