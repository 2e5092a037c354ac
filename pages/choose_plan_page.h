#pragma once
// Choosing a plan: the Introduction's page where the user picks RapidoPlan
// (the short interview) or Full Plan (the whole notebook). A click switches
// the plan at once, so the notebook's tabs for the new mode appear while the
// user is still on the page; the page itself stores nothing when left.
// - CIntroChoosePlanDlg (template 3072): the two radio buttons, Full Plan
//   first of the group;
// - CRapidoPlanChangeDlg (template 3146): why a plan with Full Plan data
//   cannot go back to RapidoPlan (OK and Help).

#include "interview/book_dlg.h"
#include "pages/pages_ids.h"
#include "shell/shell_dialog.h"

class CIntroChoosePlanDlg : public CBookDlg {
    DECLARE_DYNCREATE(CIntroChoosePlanDlg)
public:
    CIntroChoosePlanDlg();

    BOOL CreateSieve(CWnd* parent) override;
    // The radio button of the plan's mode checked and focused (FALSE: the
    // focus is set).
    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseRapidoPlan();
    void ChooseFullPlan();
    void CheckMode(bool rapidoPlan);
};

class CRapidoPlanChangeDlg : public CShellDlg {
    DECLARE_DYNAMIC(CRapidoPlanChangeDlg)
public:
    explicit CRapidoPlanChangeDlg(CWnd* parent = nullptr) : CShellDlg(kRapidoPlanChangeTemplate, parent) {}
};
