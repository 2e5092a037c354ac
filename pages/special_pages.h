#pragma once
// The register pages of the plan's special items, one row an item
// (description, start, duration in years with 0 for a one-time item,
// amount), each opening its detail dialog for New and Edit:
// CSpecIncDlg, "Income from special sources" (template 3109), over the
// special incomes; CSpecExpDlg, "Expenses other than living expenses"
// (template 3107), over the special expenses.

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

// What the two pages share: the columns and the rows.
class CSpecialItemsDlg : public CFORegDlg {
    DECLARE_DYNAMIC(CSpecialItemsDlg)
public:
    static constexpr int kNameColumn = 1;
    static constexpr int kStartColumn = 2;
    static constexpr int kYearsColumn = 3;
    static constexpr int kAmountColumn = 4;

    struct Headers {
        int name;
        int start;
        int years;
        int amount;
    };
    CSpecialItemsDlg(UINT templateId, int listId, CGenPtrA* array, const CFlagSet& kinds, const Headers& headers);

    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;

protected:
    // The item's amount today.
    virtual double AmountOf(CEffGen& item) const = 0;
};

class CSpecIncDlg : public CSpecialItemsDlg, public CSpecIncDlgIds {
    DECLARE_DYNCREATE(CSpecIncDlg)
public:
    CSpecIncDlg();
    int RunDetailDialog(CEffGen* object) override;

protected:
    double AmountOf(CEffGen& item) const override;
};

class CSpecExpDlg : public CSpecialItemsDlg, public CSpecExpDlgIds {
    DECLARE_DYNCREATE(CSpecExpDlg)
public:
    CSpecExpDlg();
    int RunDetailDialog(CEffGen* object) override;

protected:
    double AmountOf(CEffGen& item) const override;
};
