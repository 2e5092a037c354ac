#pragma once
// CDialogView: a view that hosts one modeless page (a dialog sieve) over its
// whole client area; the graph and report windows show their pages so. The
// page is the view's: it is committed when the view closes (a page that
// refuses keeps the window open) and deleted with the view.

#include <memory>

#include "toolkit/engines/core_view.h"
#include "toolkit/panels/dialog_sieve.h"

class CDialogView : public CCoreView {
    DECLARE_DYNAMIC(CDialogView)
public:
    CDialogView();
    ~CDialogView() override;

    // Stores the page; after the initial update it is placed and shown now.
    void SetDialog(std::unique_ptr<CDialogSieve> dialog);
    CDialogSieve* GetDialog() const { return m_dialog.get(); }

    void OnInitialUpdate() override;
    // The page refreshes itself with the hint and the object.
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;
    BOOL SaveFocus() override;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void PlaceDialog();

    std::unique_ptr<CDialogSieve> m_dialog;
    BOOL m_initialUpdateDone = 0;
};
