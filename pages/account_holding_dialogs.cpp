#include "pages/account_holding_dialogs.h"

#include "document/moxdoc.h"
#include "pages/investment_dtl_dlg.h"
#include "pages/investment_import.h"
#include "plan/account.h"
#include "plan/investment.h"

namespace {

// The plan's holdings of an account of no plan move to the account's own list.
void TakeHoldingsFromPlan(CAccount& account, CMoxDoc* doc) {
    if (doc == nullptr) return;
    CInvestmentA& plan = doc->GetInvestmentList();
    CInvestmentA& own = account.GetHoldingList();
    if (&plan == &own) return;
    for (int i = plan.GetSize() - 1; i >= 0; --i) {
        const CInvestment* holding = plan.GetInvestment(i);
        if (holding != nullptr && holding->GetAccount() == &account) own.Add(plan.Detach(i));
    }
}

}  // namespace

int RunHoldingDetail(CInvestment* holding, CAccount& holder, CWnd* parent, const RECT& from) {
    CInvestmentDtlDlg dialog(holding, &holder, parent);
    dialog.SetAnchorRect(from);
    const int result = static_cast<int>(dialog.DoModal());
    TakeHoldingsFromPlan(holder, dialog.GetPlan());
    return result;
}

void RunHoldingImport(CAccount& target, CWnd* parent, const RECT& from) {
    CInvestmentImport* import = GetInvestmentImport();
    CMoxDoc* doc = FindWindowPlan(parent);
    if (import == nullptr || doc == nullptr) return;
    import->Run(*doc, &target, parent, from);
    TakeHoldingsFromPlan(target, doc);
}
