#pragma once
// CPanelDlg: the dialog base of the interview's pages, detail dialogs and
// tabbed dialogs. On top of the framework dialog it subclasses the standard
// controls into toolkit controls, shows one panel at a time (a group of
// controls kept in a source area outside the visible part of the template and
// moved into a display frame when shown), gives panels an HTML view each when
// they ask, applies the partner's replacement strings to every text, keeps a
// modified flag fed by control notifications, can have a bottom control bar,
// and can make Enter act as Tab.

#include <memory>
#include <string>
#include <vector>

#include "platform/win/framework/dialog_window.h"
#include "toolkit/panels/auto_subclass.h"
#include "toolkit/panels/tab_entry.h"

class C3DHtmlView;
class CDlgCtrlBar;

// The bar's requests to its dialog.
constexpr UINT kPanelNextMessage = 1374;
constexpr UINT kPanelPreviousMessage = 1375;
constexpr UINT kPanelOkMessage = 1376;
constexpr UINT kPanelCancelMessage = 1377;
constexpr UINT kPanelGoToMessage = 1378;  // HIWORD(lParam): the panel, from 1
constexpr UINT kPanelHelpMessage = 1379;

// The id of a dialog's bar and the first id of its panels' HTML views.
constexpr UINT kDialogBarId = 30000;
constexpr UINT kPanelHtmlViewFirstId = 200;
// Added to a help id to make the help context shown.
constexpr DWORD kHelpContextBase = 0x20000;

struct PanelFrameRecord {
    WORD displayFrameId;  // the frame a panel's controls are shown in
    WORD visibleFrameId;  // the part of the template the dialog shows
};

// A dialog described once, to its base: the automatic subclassing it takes (a
// class derived from CAutoSubClass, made and owned by the base; null: its
// controls stay standard ones), the map of its own controls, the frames its
// panels show in and its panels. The tables are static: the base keeps the
// pointers.
struct PanelDescriptor {
    const CRuntimeClass* subclass = nullptr;
    const ControlClassEntry* controls = nullptr;
    const PanelFrameRecord* frames = nullptr;
    const TabEntry* panels = nullptr;
};

// The partner's replacement strings, in pairs, for every panel dialog of the run.
void AddPanelReplacementPair(const char* find, const char* replace);
void ClearPanelReplacementPairs();
// "EnterAsTab" of the program's options: 0 off, 1 Enter acts as Tab, 2 ask.
int GetEnterAsTabOption();

class CPanelDlg : public CDialog {
    DECLARE_DYNAMIC(CPanelDlg)
public:
    CPanelDlg();
    CPanelDlg(const char* templateName, CWnd* parent);
    CPanelDlg(UINT templateId, CWnd* parent);
    ~CPanelDlg() override;

    virtual BOOL IsModified() { return m_modified; }
    virtual void CenterDialog() { CenterWindow(); }
    virtual void InitPanels();
    virtual int SetEnterAsTab(int value) { return m_enterAsTab = value; }
    virtual BOOL SelectPanelByFrame(WORD sourceFrameId, BOOL strict);
    virtual BOOL ShowPanel(int index, BOOL strict);
    virtual const CRuntimeClass* GetBarClass();
    virtual DWORD GetCurrentPanelValue() { return GetPanelValue(-1); }
    virtual void OnPanelChanged(int) {}
    virtual BOOL CanLeavePanel(int) { return TRUE; }
    // By default what the descriptor says.
    virtual const PanelFrameRecord* GetFrameRecord() { return m_descriptor.frames; }
    virtual const TabEntry* GetPanelTable() { return m_descriptor.panels; }
    virtual CAutoSubClass* GetAutoSubClass() { return m_autoSubclass.get(); }
    virtual const ControlClassEntry* GetControlClassMap() { return m_descriptor.controls; }
    virtual BOOL NextPanel();
    virtual BOOL PreviousPanel();
    virtual BOOL IsControlHidden(int) { return FALSE; }
    virtual BOOL GetControlPlacement(int, RECT*) { return FALSE; }
    virtual CWnd* GetItemClientRect(int id, RECT* out);
    virtual BOOL GetPanelHtml(WORD, std::string*) { return FALSE; }
    // Saving with nothing modified succeeds without exchanging; an exchange
    // asked for while one runs fails. An exchange that throws fails too: the
    // user is told and the change is dropped (the page shows the plan again).
    virtual BOOL UpdateData(BOOL save = TRUE);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // From the constructor; each level of a dialog's classes may describe
    // what it knows: a field given replaces the one described before.
    void Describe(const PanelDescriptor& descriptor);

    BOOL SelectPanel(int index);
    BOOL GoToPanel(int index);
    int FindPanel(WORD sourceFrameId);
    DWORD GetPanelValue(int index);
    DWORD GetPanelHelpId(int index);
    // Sets the modified flag when the notification means a change.
    void NoteControlChange(UINT code, CWnd* control);
    // Hides (swaps the first "&" for character 1) or shows a button's or
    // label's mnemonic.
    static void ShowMnemonic(CWnd* control, BOOL show);
    // The control (null when none) and its rectangle in client coordinates.
    CWnd* GetControlRect(int id, RECT* out) const;
    void ApplyReplacementStrings();
    BOOL LeavePanel(BOOL strict);
    BOOL MovePanelIn(WORD displayFrameId, WORD sourceFrameId);
    BOOL MovePanelOut(WORD displayFrameId, WORD sourceFrameId);
    void FitToVisibleFrame();
    void LayOutControls();
    void CreatePanelHtmlViews();
    // The view of a source frame's panel (0 without panels), or null.
    C3DHtmlView* GetPanelHtmlView(WORD sourceFrameId) const;

    int GetPanelCount() const { return m_panelCount; }
    int GetCurrentPanel() const { return m_currentPanel; }
    CDlgCtrlBar* GetBar() const { return m_bar.get(); }
    void SetHasBar(BOOL value) { m_hasBar = value; }

    short m_panelCount = 0;
    short m_currentPanel = -1;
    WORD m_currentSourceFrame = 0;
    int m_enterAsTab;
    BOOL m_modal = 0;
    BOOL m_inExchange = 0;
    BOOL m_modified = 0;
    BOOL m_focusFirstControl = 0;
    BOOL m_hasBar = 0;
    BOOL m_panelsInitialised = 0;
    UINT m_nIDHelp = 0;  // the dialog's own help id

protected:
    // WM_COMMANDHELP and WM_HELPHITTEST.
    LRESULT OnCommandHelp(LPARAM lParam);
    LRESULT OnHelpHitTest(LPARAM lParam);
    // Enter-as-Tab and Enter and Esc in combo boxes; true when the key was taken.
    BOOL TranslatePanelKey(MSG* msg);
    // A bar object of GetBarClass, kept as the dialog's bar (its window not
    // made yet); null when the class makes none.
    CDlgCtrlBar* NewBar();

    std::unique_ptr<CDlgCtrlBar> m_bar;

private:
    struct HtmlViewNode {
        WORD sourceFrameId;
        std::unique_ptr<C3DHtmlView> view;
    };
    std::vector<HtmlViewNode> m_htmlViews;
    PanelDescriptor m_descriptor;
    std::unique_ptr<CAutoSubClass> m_autoSubclass;
    // The rectangle of a control in client coordinates; false when missing.
    bool ClientRectOf(int id, RECT* out) const;
    bool ClientRectOf(HWND child, RECT* out) const;
    void DropFailedExchange(const char* what);
};
