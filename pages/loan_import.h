#pragma once
// The loan import dialog's place: the liabilities register shows it in its
// loans mode (no target: the loans it reads join the plan's loans) and the
// home dialog in its mortgage mode (the target, the home's new mortgage,
// takes the chosen loan's values); the register rebuilds its rows
// afterwards. The dialog itself comes with the finance program's import;
// until one is installed, importing does nothing.

#include "platform/win/win_types.h"

class CLoan;
class CMoxDoc;
class CWnd;

class CLoanImport {
public:
    virtual ~CLoanImport() = default;
    // Shown modally over parent, opening from the rectangle (screen
    // coordinates). True when the user confirmed the import (its OK), false
    // when cancelled.
    virtual bool Run(CMoxDoc& plan, CLoan* target, CWnd* parent, const RECT& from) = 0;
};

// The installed import (null for none); installing returns the previous one.
// The caller keeps the object alive while it is installed.
CLoanImport* GetLoanImport();
CLoanImport* InstallLoanImport(CLoanImport* import);
