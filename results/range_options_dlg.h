#pragma once
// CRangeOptionsDlg (template 3051): the display options of one presentation
// of a plan's results: the first and last year, the step between columns
// and the switches its option mask offers; the others are hidden. The years
// are read and checked over the dialog's own plan (the one whose results it
// customises), whichever plan is current. On OK the offered fields go into
// the options; a refused entry keeps the dialog open on its field and
// changes nothing.

#include <cstdint>
#include <string>

#include "interview/plan_window.h"
#include "results/model/range_options.h"
#include "results/results_ids.h"
#include "toolkit/panels/panel_dialog.h"

class CMoxDoc;

class CRangeOptionsDlg : public CPanelDlg, public CPlanWindow, public CRangeOptionsDlgIds {
public:
    // For one report id: its option mask, its title with its suffix.
    CRangeOptionsDlg(CMoxDoc& plan, int16_t reportId, CDisplayOptions& options, CWnd* parent);
    // With the caller's title text and mask (a page showing two presentations).
    CRangeOptionsDlg(CMoxDoc& plan, std::string title, uint16_t mask, CDisplayOptions& options, CWnd* parent);

    const CRangeOptions& GetWorkingOptions() const { return m_range; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    std::string m_title;
    CDisplayOptions& m_options;
    CRangeOptions m_range;
};
