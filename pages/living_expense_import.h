#pragma once
// The living-expense import dialog's place: the page shows it modally from
// its Import button and relies only on its answer and on the living-expense
// items it adds to the plan's expense array. The dialog itself comes with
// the finance program's import; until it is installed, Import does nothing.

#include "platform/win/win_types.h"

class CMoxDoc;
class CWnd;

class ILivingExpenseImport {
public:
    virtual ~ILivingExpenseImport() = default;
    // Shown modally over parent, opening from the rectangle (screen
    // coordinates); true when the user confirmed.
    virtual bool Run(CMoxDoc& doc, CWnd* parent, const RECT& from) = 0;
};

// The installed dialog (not owned), or null; installing returns the one
// before.
ILivingExpenseImport* GetLivingExpenseImport();
ILivingExpenseImport* InstallLivingExpenseImport(ILivingExpenseImport* import);
