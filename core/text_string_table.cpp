#include "core/text_string_table.h"

#include <cstdlib>

#include "core/record_db.h"
#include "core/text_substitution.h"

const std::string* CStringTable::Find(uint32_t id) const
{
    auto found = m_texts.find(id);
    return found == m_texts.end() ? nullptr : &found->second;
}

bool CStringTable::Load(const std::string& path)
{
    CRecordDb db;
    if (!db.Load(path))
        return false;
    LoadFrom(db);
    return true;
}

void CStringTable::LoadFrom(const CRecordDb& db)
{
    m_texts.clear();
    for (size_t i = 0; i < db.Count(); ++i)
        m_texts.emplace(db.KeyAt(i), std::string(db.TextAt(i)));
}

CStringTable& ProgramStringTable()
{
    static CStringTable table;
    return table;
}

bool LoadResString(std::string& text, uint32_t id)
{
    const std::string* found = ProgramStringTable().Find(id);
    text = found ? *found : std::string();
    if (found)
        ApplySubstitutions(text);
    return found != nullptr;
}

bool LoadNumberString(double& value, uint32_t id)
{
    const std::string* found = ProgramStringTable().Find(id);
    if (!found)
        return false;
    // strtod reads the leading number the way the stored defaults ("0.065",
    // ".60", "-0.2") are written; the process stays in the C locale.
    const char* begin = found->c_str();
    char* end = nullptr;
    double parsed = std::strtod(begin, &end);
    if (end == begin)
        return false;
    value = parsed;
    return true;
}
