#include "sample/shipped_data.h"

#include <iostream>

#include "shell/model/moxapp_constants.h"

CShippedData::CShippedData(const std::string& folder) : m_files(std::cerr) {
    // Start-up leaves the tax and benefit figures for the first plan, which
    // here comes at once.
    if (!m_files.Load(folder + "/")) return;
    CMoxAppConstants& constants = *m_files.GetConstants();
    m_complete = constants.LoadConstants() && !constants.IsTaxRateTableDefault();
}
