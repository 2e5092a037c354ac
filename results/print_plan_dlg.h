#pragma once
// CPrintPlanDlg (template 3150): the Print Plan command's dialog over one
// plan: Customize opens the printed plan's customisation on that plan and
// stays; Preview and Print close it with the choice, which the command
// reads once; Done closes it with none.

#include "interview/plan_window.h"
#include "results/results_ids.h"
#include "toolkit/panels/panel_dialog.h"

class CMoxDoc;

class CPrintPlanDlg : public CPanelDlg, public CPlanWindow, public CPrintPlanDlgIds {
    DECLARE_DYNCREATE(CPrintPlanDlg)
public:
    // The buttons' icons, which the notebook's Print Plan page shows too.
    static constexpr int kCustomizeIcon = 309;
    static constexpr int kPreviewIcon = 316;
    static constexpr int kPrintIcon = 317;

    enum Result { kNone = 0, kPrint = 1, kPreview = 2 };

    // Made by name: the plan named for the making.
    CPrintPlanDlg();
    explicit CPrintPlanDlg(CMoxDoc& plan, CWnd* parent = nullptr);

    int GetResult() const { return m_result; }

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_result = kNone;
};

// The three buttons' icons and their pictures' layout, as both Print Plan
// windows show them.
void SetPrintPlanIcons(CWnd& window);
