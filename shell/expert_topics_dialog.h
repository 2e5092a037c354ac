#pragma once
// CExpertTopicsDlg (template 3144): the expert's 31 topics by title; Play
// (or a double click) shows the selected one, Play All every segment, which
// only the multimedia tutor can.

#include "shell/shell_dialog.h"

constexpr UINT kExpertTopicsTemplate = 3144;
constexpr int kExpertTopicListId = 2119;
constexpr int kExpertPlayId = 2116;
constexpr int kExpertPlayAllId = 2118;

class CExpertTopicsDlg : public CShellDlg {
    DECLARE_DYNAMIC(CExpertTopicsDlg)
public:
    explicit CExpertTopicsDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

private:
    void PlaySelected();
};
