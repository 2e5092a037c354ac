#pragma once
// CExpertTopicsDlg (template 3144): the expert's 31 topics by title; Play
// (or a double click) shows the selected one, Play All every segment, which
// only the multimedia tutor can.

#include "shell/shell_dialog.h"
#include "shell/shell_ids.h"

class CExpertTopicsDlg : public CShellDlg {
    DECLARE_DYNAMIC(CExpertTopicsDlg)
public:
    explicit CExpertTopicsDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

private:
    void PlaySelected();
};
