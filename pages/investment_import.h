#pragma once
// The investment import dialog's place: the current investments page and
// the account's investments register show it modally from their Import
// buttons and rely only on the holdings it adds to the plan's investments.
// The dialog itself comes with the finance program's import; until one is
// installed, Import adds nothing.

#include "platform/win/win_types.h"

class CAccount;
class CMoxDoc;
class CWnd;

class CInvestmentImport {
public:
    virtual ~CInvestmentImport() = default;
    // Shown modally over parent, opening from the rectangle (screen
    // coordinates). The holdings read join the plan's investments, held by
    // the target account; without one, the holdings' own accounts.
    virtual void Run(CMoxDoc& doc, CAccount* target, CWnd* parent, const RECT& from) = 0;
};

// The installed dialog (not owned), or null; installing returns the one
// before.
CInvestmentImport* GetInvestmentImport();
CInvestmentImport* InstallInvestmentImport(CInvestmentImport* import);
