#pragma once
// CSpsInfoDlg: the spouse's page of the Personal section, "Spouse"
// (templates 8029 for the Full Plan, 3147 for RapidoPlan): whether the plan
// includes a spouse, then the spouse's name, birth date, desired retirement
// age and, on the RapidoPlan page, sex. Choosing Yes or No enables or
// disables the fields and shows or hides the sentence at once, and the
// worksheet recounts the tab's pages as if with or without a spouse; the
// plan itself changes when the page commits.

#include "pages/pages_ids.h"
#include "pages/person_info_page.h"

class CSpsInfoDlg : public CPersonInfoDlg {
    DECLARE_DYNCREATE(CSpsInfoDlg)
public:
    CSpsInfoDlg();

    // The include choice checked and focused (FALSE: the focus is set).
    BOOL OnInitDialog() override;
    bool IsSpouseIncluded() const { return m_included; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SaveEntry(CInfo& info) override;

private:
    // A click on the choice that is not the current one.
    void Include(bool included);
    void ApplyInclusion();

    bool m_included = false;
};
