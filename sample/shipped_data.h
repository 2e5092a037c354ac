#pragma once
// The program's own data files from one folder (the runtime folder of a
// build), installed for the model for the life of the object, as the program
// installs them at start-up, and held to the stricter rule a reproducible
// sample needs: every file read, the tax and benefit figures loaded at once
// and the tax-rate table the file's rather than the built-in rates. Load
// them before making a plan: a new plan's people take their defaults from
// the string table.

#include <string>

#include "shell/model/runtime_files.h"

class CShippedData {
public:
    // Messages of the loading go to standard error.
    explicit CShippedData(const std::string& folder);

    bool IsComplete() const { return m_complete; }

private:
    CRuntimeFiles m_files;
    bool m_complete = false;
};
