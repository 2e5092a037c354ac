#pragma once
// CWorkbookInfoDlg (template 3174): the partner's workbook document of a
// page in an HTML view (a file of the program's folder or a page of the
// co-branding library, shell/model/workbook_document.h); links inside it
// name further documents, which are followed, and Back returns along them.
// The current text is the name of the document shown.

#include <string>

#include "shell/shell_dialog.h"
#include "shell/shell_ids.h"

class C3DHtmlView;

class CWorkbookInfoDlg : public CShellDlg {
    DECLARE_DYNAMIC(CWorkbookInfoDlg)
public:
    explicit CWorkbookInfoDlg(unsigned topic);

    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    // Shows the partner's document of the topic (an empty view without one).
    void LoadTopic(unsigned topic);
    const std::string& GetCurrentText() const { return m_text; }

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    const ControlClassEntry* GetControlClassMap() override;

private:
    void Show(const std::string& text);
    void OnLink(const char* target);
    void OnBack();

    C3DHtmlView* m_view = nullptr;
    unsigned m_topic;
    std::string m_text;
    std::string m_caption;
};
