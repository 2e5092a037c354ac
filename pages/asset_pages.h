#pragma once
// The Assets worksheet's registers of special assets (3032), homes (3036)
// and stock option grants (8335): one row per object, the name, dates and
// value (or number of options) typed in place, New and Edit through the
// object's detail dialog. Special assets and grants share the plan's asset
// list and are told apart by their kinds.
//
// CAssetRegDlg holds what the special assets and homes pages share: the
// four columns (description, buy, sell, value today), the row stored and
// normalized, and the question before a buy date typed into the future
// drops the second loan.

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

class CAsset;

class CAssetRegDlg : public CFORegDlg {
    DECLARE_DYNAMIC(CAssetRegDlg)
public:
    // The header controls of the four columns and the question asked before
    // a future buy date drops the second loan.
    struct Layout {
        UINT templateId;
        int listId;
        int headerIds[4];
        unsigned secondLoanQuestion;
    };
    CAssetRegDlg(const Layout& layout, CGenPtrA* array, const CFlagSet& kinds);

    // A buy date after today for an asset with a second loan asks first; No
    // keeps the row in edit.
    void ExchangeRowData(CDataExchange* pDX) override;
    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;

protected:
    RECT AnchorFor(const CEffGen* object) const;

private:
    Layout m_layout;
};

class CAssetsDlg : public CAssetRegDlg {
    DECLARE_DYNCREATE(CAssetsDlg)
public:
    CAssetsDlg();
    int RunDetailDialog(CEffGen* object) override;
};

class CHomesDlg : public CAssetRegDlg {
    DECLARE_DYNCREATE(CHomesDlg)
public:
    CHomesDlg();
    int RunDetailDialog(CEffGen* object) override;
    // A home's proceeds pay the next home's down payment: a change to one
    // home recalculates them all.
    void StoreRow(int row, CEffGen* object) override;
    void DeleteSelectedRow() override;
};

class CStockDlg : public CFORegDlg {
    DECLARE_DYNCREATE(CStockDlg)
public:
    CStockDlg();

    void FillRow(int row, CEffGen* object) override;
    // The number of options is a whole number: a fraction typed is dropped
    // (the amount column itself would round it).
    void ValidateColumn(CDataExchange* pDX, int column) override;
    void StoreRow(int row, CEffGen* object) override;
    int RunDetailDialog(CEffGen* object) override;
};

// Every home of the plan marked for recalculation.
void MarkAllHomesDirty(CMoxDoc* plan);
