#pragma once
// CResultView: the view of the report and graph windows. It hosts one
// report or graph page over its client area, takes its place among the
// plan's views (so a recalculation updates it), answers the report id its
// page's control shows, hands F1 to its page and shows its page's caption,
// which its frame puts after the plan's title. The shell's templates make it
// by name.

#include "document/plan_view.h"
#include "toolkit/panels/dialog_view.h"

class CPlanTemplateDoc;
class CResultPageDlg;

class CResultView : public CDialogView, public CPlanView {
    DECLARE_DYNCREATE(CResultView)
public:
    CResultView() = default;
    ~CResultView() override;

    // The page shown; null before one is set or when it is another kind.
    CResultPageDlg* GetPage() const;
    CPlanTemplateDoc* GetPlanDocument() const;

    int GetReportId() const override;
    bool IsNotebook() const override { return false; }
    void OnUpdate() override;
    using CDialogView::OnUpdate;

    void OnInitialUpdate() override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CPlanTemplateDoc* m_registered = nullptr;
};
