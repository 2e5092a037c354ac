#pragma once
// CInsNeedsBookDlg: the Action Plan page "Insurance needs planner"
// (template 8083): for the first person and the spouse, the total life
// insurance the needs analysis computes (run as the page opens when the plan
// changed since the last one), the coverage of the policies in
// force today and the shortfall or excess between them; a button a person
// opens the insurance planner, after which that person's needs are shown
// again. The page has no fields and commits nothing.

#include <array>

#include "interview/book_dlg.h"
#include "pages/model/insurance_needs_figures.h"
#include "pages/pages_ids.h"
#include "toolkit/controls/static_3d.h"

// The values by person (first person, spouse): total needs, coverage,
// result; and the results' labels.
constexpr int kNeedsTotalIds[2] = {1604, 1605};
constexpr int kNeedsCoverageIds[2] = {1608, 1609};
constexpr int kNeedsResultIds[2] = {1602, 1603};
constexpr int kNeedsResultLabelIds[2] = {2108, 2109};
// The introduction, written for a couple; a household of one gets its own.
constexpr uint32_t kNeedsSingleIntroText = 50400;

// A needs value framed read-only: white inside a dark grey frame.
void StyleNeedsValue(C3DStatic& value);

class CInsNeedsBookDlg : public CBookDlg {
    DECLARE_DYNCREATE(CInsNeedsBookDlg)
public:
    CInsNeedsBookDlg();

    BOOL OnInitDialog() override;

    const NeedsFigures& GetFigures(int person) const { return m_figures[static_cast<size_t>(person)]; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The person's needs again from the record; the coverage as it was.
    void RefreshNeeds(int person);
    void ShowPerson(int person);

    std::array<NeedsFigures, 2> m_figures;
};
