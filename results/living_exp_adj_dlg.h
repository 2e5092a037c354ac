#pragma once
// CLivingExpAdjDlg: "Living Expense Adjustments" (template 3142), opened
// from the living-expense graph: the two plan-wide shares of living
// expenses the projection funds, after the death of a spouse (the survivor
// adjustment, only with a spouse) and after retirement, each as a
// percentage (the plan keeps fractions: 1.0 is 100 %). A share typed
// outside 0-200 % is refused on its field and nothing is stored; OK stores
// both through the plan's settings, which act only on a change.

#include "results/results_ids.h"
#include "toolkit/panels/panel_dialog.h"

class CMoxDoc;

class CLivingExpAdjDlg : public CPanelDlg, public CLivingExpAdjDlgIds {
public:
    CLivingExpAdjDlg(CMoxDoc& plan, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    double GetSurvivorShare() const { return m_survivor; }
    double GetRetirementShare() const { return m_retirement; }

protected:
    void OnOK() override;

private:
    CMoxDoc& m_plan;
    double m_survivor;
    double m_retirement;
};
