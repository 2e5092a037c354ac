#include "interview/plan_mode_dialogs.h"

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/win/dialog.h"
#include "platform/win/messages.h"
#include "toolkit/controls/picture_button_presets.h"

IMPLEMENT_DYNAMIC(CNoticeDlg, CPanelDlg)
IMPLEMENT_DYNAMIC(CChangeToFullPlanDlg, CNoticeDlg)
IMPLEMENT_DYNAMIC(COldVersionNoticeDlg, CNoticeDlg)

namespace {

// Texts of the string table.
constexpr UINT kOkTextId = 7146;
constexpr UINT kHelpTextId = 7147;
constexpr UINT kChangeToFullPlanCaptionId = 7140;
constexpr UINT kOldVersionCaptionId = 7144;

// OK and Help are the toolkit's picture buttons; the paragraphs stay plain
// text, without the toolkit's raised frame.
const ControlClassEntry kControls[] = {
    {IDOK, RUNTIME_CLASS(C3DOk)}, {kDialogHelpButtonId, RUNTIME_CLASS(C3DHelp)},
    {kKeptTextId, nullptr},       {kAddTextId, nullptr},
    {kAlsoTextId, nullptr},       {kOldVersionTextId, nullptr},
    {kControlMapEnd, nullptr},
};

}  // namespace

CNoticeDlg::CNoticeDlg(UINT templateId, UINT captionId, CWnd* parent)
    : CPanelDlg(templateId, parent), m_captionId(captionId) {
    Describe({.subclass = RUNTIME_CLASS(CAutoSubClass), .controls = kControls});
}

BOOL CNoticeDlg::OnInitDialog() {
    SetWindowText(ResText(m_captionId).c_str());
    for (const ControlText* text = GetControlTexts(); text->controlId != 0; ++text)
        ::SetDlgItemText(m_hWnd, text->controlId, MakeText(*text).c_str());
    ::SetDlgItemText(m_hWnd, IDOK, ResText(kOkTextId).c_str());
    ::SetDlgItemText(m_hWnd, kDialogHelpButtonId, ResText(kHelpTextId).c_str());
    return CPanelDlg::OnInitDialog();
}

std::string CNoticeDlg::MakeText(const ControlText& text) const { return ResText(text.textId); }

BOOL CNoticeDlg::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (id == kDialogHelpButtonId && code == CN_COMMAND) {
        if (query == nullptr) PostMessage(WM_COMMANDHELP, 0, 0);
        return TRUE;
    }
    return CPanelDlg::OnCmdMsg(id, code, query);
}

CChangeToFullPlanDlg::CChangeToFullPlanDlg(CWnd* parent)
    : CNoticeDlg(kChangeToFullPlanTemplate, kChangeToFullPlanCaptionId, parent) {}

const CNoticeDlg::ControlText* CChangeToFullPlanDlg::GetControlTexts() const {
    static const ControlText texts[] = {{kKeptTextId, 7141}, {kAddTextId, 7142}, {kAlsoTextId, 7143}, {0, 0}};
    return texts;
}

COldVersionNoticeDlg::COldVersionNoticeDlg(std::string fileName, CWnd* parent)
    : CNoticeDlg(kOldVersionNoticeTemplate, kOldVersionCaptionId, parent), m_fileName(std::move(fileName)) {}

const CNoticeDlg::ControlText* COldVersionNoticeDlg::GetControlTexts() const {
    static const ControlText texts[] = {{kOldVersionTextId, 7145}, {0, 0}};
    return texts;
}

std::string COldVersionNoticeDlg::MakeText(const ControlText& text) const {
    std::string made = CNoticeDlg::MakeText(text);
    FormatInPlace(made, m_fileName);
    return made;
}
