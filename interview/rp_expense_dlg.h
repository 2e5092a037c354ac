#pragma once
// CRPExpDlg (page 129, template 3131): the RapidoPlan's living expenses
// page. The household's yearly living expenses now and after retirement, in
// today's dollars, held by the plan's two rough living-expense objects; the
// page proposes a conservative figure (this year's salaries less taxes,
// premiums and savings) and fills a 0 amount with it when it opens. The
// amount after retirement follows a changed amount now while it was the same
// and the user has not typed one of its own.

#include "core/cell.h"
#include "interview/rapido_page.h"

constexpr UINT kRapidoExpenseTemplate = 3131;

class CRPExpDlg : public CRapidoPlanDlg {
    DECLARE_DYNCREATE(CRPExpDlg)
public:
    static constexpr int kSalaries = 2052;
    static constexpr int kIncomeTaxes = 2054;
    static constexpr int kPremiums = 2056;
    static constexpr int kSavings = 2058;
    static constexpr int kRemaining = 2060;
    static constexpr int kNow = 2050;
    static constexpr int kAfterRetirement = 2161;

    CRPExpDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The after-retirement expense focuses its amount; any other object the
    // first amount.
    LRESULT OnSelectObject(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadAmounts();

    CCell m_now;
    CCell m_after;
};
