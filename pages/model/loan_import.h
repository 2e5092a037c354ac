#pragma once
// The loan import: what the liabilities register and the loan's detail
// dialog ask of the dialog that reads loans from the finance program. It
// adds the loans it reads to the plan (target null) or fills the one loan
// it is given; the register rebuilds its rows afterwards. The application
// installs the dialog; until one is installed, importing does nothing.

class CLoan;
class CPlanDocument;

class CLoanImport {
public:
    virtual ~CLoanImport() = default;
    // Runs modally; target null: the imported loans join the plan's loans.
    // True when the user confirmed the import (its OK), false when cancelled.
    virtual bool Run(CPlanDocument& plan, CLoan* target) = 0;
};

// The installed import (null for none); installing returns the previous one.
// The caller keeps the object alive while it is installed.
CLoanImport* GetLoanImport();
CLoanImport* InstallLoanImport(CLoanImport* import);
