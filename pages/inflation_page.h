#pragma once
// CInflationDlg: the Full Plan page "Estimated rate of inflation" (template
// 8031): the plan's inflation rate (0 % to 20 %) and what $1,000 of today's
// spending costs in the year the first person retires, a sentence hidden
// once that year has come.

#include <string>

#include "core/month_date.h"
#include "interview/book_dlg.h"
#include "pages/pages_ids.h"

class CInflationDlg : public CBookDlg, public CInflationDlgIds {
    DECLARE_DYNCREATE(CInflationDlg)
public:
    CInflationDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    bool RetirementAhead() const { return m_today.GetYear() < m_retirement.GetYear(); }
    void FillExample();

    double m_rate = 0;
    CSDate m_today;
    CSDate m_retirement;
    std::string m_exampleTemplate;
};
