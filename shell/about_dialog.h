#pragma once
// CAboutDlg (template 8213): the product's name, version, a legal notice, the
// partner's icon when the co-branding library has one, and the free physical
// memory and page file in kilobytes. Its Credits button runs CCreditsDlg.

#include "platform/win/framework/dialog_window.h"
#include "shell/shell_ids.h"

// The icon of the program, and of a partner in its library.
constexpr UINT kProductIcon = 101;

class CAboutDlg : public CDialog {
    DECLARE_DYNAMIC(CAboutDlg)
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

private:
    HICON m_partnerIcon = nullptr;
};
