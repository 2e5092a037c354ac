#pragma once
// The plan's windows inside the main frame: the notebook window, and the
// report and graph windows, each holding one view of the plan. Activating
// one makes its plan the one being worked on; each keeps the size its kind
// needs.

#include "platform/win/framework/mdi_frame.h"

class CPlanTemplateDoc;

// Asked of the notebook window's view before the window closes: the view
// answers kCloseRefused to keep it open (a page that does not validate).
constexpr UINT kCloseRequestMessage = WM_USER + 0x180;
constexpr LRESULT kCloseRefused = 2;

// The notebook's size in pixels, as the notebook window of the interview
// reports it; none until it installs its query.
using NotebookSizeQuery = SIZE (*)();
void SetNotebookSizeQuery(NotebookSizeQuery query);
SIZE GetNotebookPixelSize();

// How large a result window is with its top-left corner at `corner` of the
// MDI client: as large as the client leaves room for, never smaller than
// `minimum`.
SIZE LargeChildSize(HWND mdiClient, POINT corner, SIZE minimum);

class CMDIBaseWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CMDIBaseWnd)
public:
    // The plan of the window's view (null before it has one).
    CPlanTemplateDoc* GetPlanDocument() const;
    // The title: the plan's title, ": " and the view's text.
    virtual void UpdateTitle();
    // The smallest size of this kind of window (0 x 0: any).
    virtual SIZE GetMinimumSize() const { return SIZE{0, 0}; }
    // Shown with its view in place: the title names what the view shows.
    void ActivateFrame(int showCommand = -1) override;

protected:
    void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void SetTitleText(const std::string& title);
    // F1 (WM_COMMANDHELP) without a help id: the view (the result window's
    // dialog) is asked, and when it does not answer, the help's contents.
    virtual void ShowOwnHelp();
    // Each through the application's help filters.
    static void ShowHelpContext(UINT_PTR id);
    static void ShowHelpContents();

    BOOL m_firstActivation = TRUE;
};

class CMDINoteBookWnd : public CMDIBaseWnd {
    DECLARE_DYNCREATE(CMDINoteBookWnd)
public:
    void UpdateTitle() override;
    SIZE GetMinimumSize() const override;
    void ActivateFrame(int showCommand = -1) override;

protected:
    // The shown page's help id + 0x20000, or the contents when the notebook
    // shows a cover.
    void ShowOwnHelp() override;
    // The notebook stays centred in a wider or taller window.
    void OnSize(UINT type, int cx, int cy) override;
    // The view is asked first; then the plan, as for any plan window.
    void OnClose() override;
    // A print preview in the notebook's place opens as large as a result
    // window, so that a page reads; the window goes back to its size after
    // unless it was sized meanwhile.
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;

private:
    // In the MDI client's coordinates: the window before the preview grew
    // it, and as the preview left it.
    bool m_previewGrew = false;
    RECT m_beforePreview{};
    RECT m_grownForPreview{};
};

class CMDIReportWnd : public CMDIBaseWnd {
    DECLARE_DYNCREATE(CMDIReportWnd)
public:
    static constexpr SIZE kMinimumSize{800, 300};
    SIZE GetMinimumSize() const override { return kMinimumSize; }
};

class CMDIGraphWnd : public CMDIBaseWnd {
    DECLARE_DYNCREATE(CMDIGraphWnd)
public:
    static constexpr SIZE kMinimumSize{840, 300};
    SIZE GetMinimumSize() const override { return kMinimumSize; }
};
