#pragma once
// The dialogs the account dialog's investments register opens: the
// investment's own dialog (New and Edit) and the investment import (Import),
// reached through runners the program installs, so that the account dialog
// needs neither to be built. Without a runner New and Edit change nothing
// and Import imports nothing.

#include <functional>

#include "platform/win/win_types.h"

class CAccount;
class CInvestment;
class CWnd;

// holding null: a new holding of holder. IDOK when the user confirmed.
using HoldingDetailRunner = std::function<int(CInvestment* holding, CAccount& holder, CWnd* parent, const RECT& from)>;
using HoldingImportRunner = std::function<void(CAccount& target, CWnd* parent, const RECT& from)>;

// Each returns the runner before.
HoldingDetailRunner SetHoldingDetailRunner(HoldingDetailRunner runner);
HoldingImportRunner SetHoldingImportRunner(HoldingImportRunner runner);
int RunHoldingDetail(CInvestment* holding, CAccount& holder, CWnd* parent, const RECT& from);
void RunHoldingImport(CAccount& target, CWnd* parent, const RECT& from);
