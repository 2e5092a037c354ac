#pragma once
// CImportReminderDlg (template 3067): shown as a plan opens when its
// reminder period has passed since its last investment import; tells when
// that was and lets the user change or switch off the reminder. OK stores
// the choice in the plan being opened, Escape stores nothing.

#include <string>

#include "import/import_ids.h"
#include "import/model/import_reminder_model.h"
#include "toolkit/panels/panel_dialog.h"

class CImportReminderDlg : public CPanelDlg, public CImportReminderDlgIds {
public:
    CImportReminderDlg(CMoxDoc& plan, std::string path, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // OK stores the choice as shown, changed or not.
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void EnableMonths();

    CImportReminderModel m_model;
    std::string m_path;
};

// Shows the reminder over the main window on the plan being opened.
void ShowImportReminderDialog(CMoxDoc& plan, const std::string& path);
