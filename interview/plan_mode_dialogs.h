#pragma once
// The two notices of the plan mode and the plan file, each a toolkit panel
// dialog with its texts from the string table, OK and Help:
// - CChangeToFullPlanDlg (template 3135): what a RapidoPlan becoming a Full
//   Plan keeps and what the user may now add; the Full Plan switch shows it
//   modally when the plan has living expenses;
// - COldVersionNoticeDlg (template 3149): a plan file made by an older
//   version, named in its text; shown after such a file opens.
// Help asks for the dialog's help topic (its template id + 0x20000).

#include <string>

#include "interview/interview_ids.h"
#include "toolkit/panels/auto_subclass.h"
#include "toolkit/panels/panel_dialog.h"

// What both notices share: OK and Help made toolkit buttons, the texts of
// the controls set from the string table, Help routed to the help topic.
class CNoticeDlg : public CPanelDlg {
    DECLARE_DYNAMIC(CNoticeDlg)
public:
    // One control's text: the string-table id it shows.
    struct ControlText {
        int controlId;
        UINT textId;
    };

    CNoticeDlg(UINT templateId, UINT captionId, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

protected:
    // The controls' texts, ended by a row of control id 0.
    virtual const ControlText* GetControlTexts() const = 0;
    // The text a control shows: the string-table text.
    virtual std::string MakeText(const ControlText& text) const;

private:
    UINT m_captionId;
};

class CChangeToFullPlanDlg : public CNoticeDlg {
    DECLARE_DYNAMIC(CChangeToFullPlanDlg)
public:
    explicit CChangeToFullPlanDlg(CWnd* parent = nullptr);

protected:
    const ControlText* GetControlTexts() const override;
};

class COldVersionNoticeDlg : public CNoticeDlg {
    DECLARE_DYNAMIC(COldVersionNoticeDlg)
public:
    COldVersionNoticeDlg(std::string fileName, CWnd* parent = nullptr);

protected:
    const ControlText* GetControlTexts() const override;
    // The notice names the plan's file in place of "%1".
    std::string MakeText(const ControlText& text) const override;

private:
    std::string m_fileName;
};
