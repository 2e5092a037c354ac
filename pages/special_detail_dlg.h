#pragma once
// CSpecialDtlDlg: what the special income and special expense dialogs
// share. Each edits a working copy of one item (a new one, or a copy of the
// plan's): its name, start, amount today with its yearly increase, and
// whether it is one-time or lasts whole years (1 to 100). The working copy
// joins the plan only at OK, after the question when it ends before this
// month; Cancel leaves the plan as it was. Without a plan there is nothing
// to edit: the fields show empty and OK ends as Cancel does.

#include <cstdint>
#include <memory>
#include <string>

#include "core/cell.h"
#include "core/growth_rate.h"
#include "core/month_date.h"
#include "interview/detail_dlg.h"
#include "interview/model/detail_edit.h"

class CFinObj;
class CGenPtrA;

// The controls and texts of one of the two dialogs.
struct SpecialDetailLayout {
    UINT templateId;
    WORD visibleFrame;
    WORD displayFrame;
    WORD panel;
    DWORD helpContext;
    int name;
    int amount;
    int increase;
    int years;
    int start;
    int oneTimeRadio;  // first of the pair; the second is multiple years
    int multipleRadio;
    int amountLabel;
    int multipleLabel;  // templates of the amount label, outside the panel
    int oneTimeLabel;
    unsigned pastQuestion;
    unsigned defaultName;
};

class CSpecialDtlDlg : public CDetailDlg {
    DECLARE_DYNAMIC(CSpecialDtlDlg)
public:
    // item: the plan's item to edit, or null for a new one (which the
    // dialog makes); array: the plan's list the item is in, null without a
    // plan.
    CSpecialDtlDlg(const SpecialDetailLayout& layout, CFinObj* item, CGenPtrA* array, CWnd* parent);
    ~CSpecialDtlDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CFinObj* GetWorkingItem() const { return m_edit ? &m_edit.Working() : nullptr; }
    bool IsMultipleYears() const { return m_multiple == 1; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The dialog's own fields, stored into the working item after the
    // shared ones; then what follows from them.
    virtual void ExchangeOwnFields(CDataExchange* dx) = 0;
    virtual void StoreAmount(CCell amount, const RateSpec& increase) = 0;
    virtual void StoreOwnFields() {}
    virtual void UpdateEnabling();
    virtual BOOL IsOwnRadio(int id) const = 0;
    // The plan's item takes over every value of the working copy.
    virtual void TakeOver(CFinObj& planItem, const CFinObj& working) = 0;
    void EnableControl(int id, bool enable);
    void ShowControl(int id, bool show);
    std::string ControlText(int id) const;

    const SpecialDetailLayout& m_layout;
    // Empty without a plan.
    CDetailEdit<CFinObj> m_edit;
    CSDate m_thisMonth;

private:
    void Load();
    void Store();

    CGenPtrA* m_array;
    // The dialog's descriptor: frames and panel of its layout.
    PanelFrameRecord m_frames;
    TabEntry m_panels[2];
    std::string m_name;
    CSDate m_start;
    double m_amount = 0.0;
    RateSpec m_increase;
    uint16_t m_years = 1;
    int m_multiple = 0;
    std::string m_multipleLabel;
    std::string m_oneTimeLabel;
};
