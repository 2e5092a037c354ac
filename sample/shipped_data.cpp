#include "sample/shipped_data.h"

#include "core/text_string_table.h"
#include "tax/tax_rate_table.h"

CShippedData::CShippedData(const std::string& folder) : m_constants(folder + "/moxrodat.ini", "") {
    const bool texts = ProgramStringTable().Load(folder + "/moxres.rdb");
    // Start-up reads the version, the asset classes, the tax-rate table and
    // the minimum withdrawals; the tax and benefit figures wait for a plan,
    // which here comes at once.
    const bool started = m_constants.StartUp(folder + "/" + CTaxRateTable::GetFileName());
    const bool figures = started && m_constants.LoadConstants();
    m_complete = texts && figures && !m_constants.IsTaxRateTableDefault();
}

CShippedData::~CShippedData() { ProgramStringTable().Clear(); }
