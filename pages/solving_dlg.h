#pragma once
// CSolvingDlg: the result of a Solve It search (template 3122, "Solving for
// %1" with the assumption's name). The status line says whether and how the
// plan works; the OK panel only informs, the Yes and No panel offers the
// found value. Yes ends the dialog with 0 (accept); No and OK with IDOK
// (keep the current value).

#include "interview/plan_window.h"
#include "pages/model/solving_sentences.h"
#include "pages/pages_ids.h"
#include "toolkit/panels/auto_subclass.h"
#include "toolkit/panels/panel_dialog.h"

constexpr int kSolvingAccepted = 0;

class CSolvingDlg : public CPanelDlg, public CPlanWindow {
    DECLARE_DYNAMIC(CSolvingDlg)
public:
    CSolvingDlg(SolvingFacts facts, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

    const SolvingSentences& GetSentences() const { return m_sentences; }

private:
    SolvingFacts m_facts;
    SolvingSentences m_sentences;
};
