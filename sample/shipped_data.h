#pragma once
// The program's own data files from one folder (the runtime folder of a
// build): the string table, the constants file with its tax and benefit
// figures, and the tax-rate table, installed for the model for the life of
// the object, as the program installs them at start-up. Load them before
// making a plan: a new plan's people take their defaults from the string
// table.

#include <string>

#include "shell/model/moxapp_constants.h"

class CShippedData {
public:
    explicit CShippedData(const std::string& folder);
    // Empties the string table again; the constants stop being the model's.
    ~CShippedData();
    CShippedData(const CShippedData&) = delete;
    CShippedData& operator=(const CShippedData&) = delete;

    // Every file was read: the string table, the constants file's version
    // and figures, and the tax-rate table itself rather than its built-in
    // rates.
    bool IsComplete() const { return m_complete; }

private:
    CMoxAppConstants m_constants;
    bool m_complete = false;
};
