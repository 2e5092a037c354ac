#pragma once
// CLegalDisclaimerDlg (template 5113): the legal page shown before every new
// plan, with OK. A partner names its own page in the partner file; it is
// then taken from the co-branding library, and a name the library lacks
// leaves the page empty.

#include "shell/shell_dialog.h"
#include "shell/shell_ids.h"

class CLegalDisclaimerDlg : public CShellDlg {
    DECLARE_DYNAMIC(CLegalDisclaimerDlg)
public:
    explicit CLegalDisclaimerDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    const ControlClassEntry* GetControlClassMap() override;
};
