#pragma once
// The dialogs the account dialog's investments register opens for its
// working account: the investment's own dialog (New and Edit) and the
// investment import (Import). Both hand a holding they make to the plan's
// investments; a working account of no plan takes its holdings back into
// its own list at once, so that the plan changes only at the account
// dialog's OK.

#include "platform/win/win_types.h"

class CAccount;
class CInvestment;
class CWnd;

// holding null: a new holding of holder. IDOK when the user confirmed.
int RunHoldingDetail(CInvestment* holding, CAccount& holder, CWnd* parent, const RECT& from);
// Nothing without an installed import.
void RunHoldingImport(CAccount& target, CWnd* parent, const RECT& from);
