#pragma once
// CCustomizePlanDlg (template 3127): the printed plan's years, switches and
// sections of one plan, on a single tab. The list shows each section with
// its "Inc" mark; a click on the mark, Space or a double-click on an entry
// (or Include All, Clear All) changes the marks, Move Up and Move Down its
// place. What the dialog decides lives in
// CCustomizePlanModel (results/model/printed_plan_customize.h): OK stores it
// into the plan's desk-top book when the years pass their checks, Cancel
// stores nothing, and Defaults writes the default sections at once.
//
// The years are read and checked over the dialog's own plan, whichever plan
// is current.

#include <memory>

#include "interview/plan_window.h"
#include "results/model/printed_plan_customize.h"
#include "results/results_ids.h"
#include "toolkit/panels/tab_dialog.h"

class CMoxDoc;
class CSectionListBox;

class CCustomizePlanDlg : public CTabDlg, public CPlanWindow, public CCustomizePlanDlgIds {
public:
    CCustomizePlanDlg(CMoxDoc& plan, CWnd* parent);
    ~CCustomizePlanDlg() override;

    const CCustomizePlanModel& GetModel() const { return m_model; }
    CCustomizePlanModel& GetModel() { return m_model; }

    const PanelFrameRecord* GetFrameRecord() override;
    const TabEntry* GetPanelTable() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The list again from the model, the caret on the model's.
    void FillList();
    void UpdateMoveButtons();
    // The entry's mark turns.
    void Toggle(int row);
    void Move(bool up);

    CCustomizePlanModel m_model;
    CSectionListBox* m_list = nullptr;
};
