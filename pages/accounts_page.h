#pragma once
// CAcctsDlg: the Full Plan page "Accounts" (template 3162) of the savings
// worksheet: the household's savings accounts in a register (name, the
// portfolio the account feeds, the contribution running today, the
// balance), the balances' total, the note marking contributions someone
// else pays into; New and Edit through the account dialog.

#include "interview/fo_reg_dlg.h"
#include "pages/pages_ids.h"

class CAcctsDlg : public CFORegDlg {
    DECLARE_DYNCREATE(CAcctsDlg)
public:
    CAcctsDlg();

    BOOL CreateSieve(CWnd* parent) override { return Create(kAcctsTemplate, parent); }
    BOOL OnInitDialog() override;

    void FillRow(int row, CEffGen* object) override;
    void StoreRow(int row, CEffGen* object) override;
    BOOL IsListedObject(const CModelObj* object) override;
    int RunDetailDialog(CEffGen* object) override;
    void OnRegisterChanged(int action, BOOL changed) override;
    void OnReadOnlyCellClick(int row, int column) override;

private:
    void UpdateTotal();
    void UpdateFootnote();

    CWnd* m_total = nullptr;
};
