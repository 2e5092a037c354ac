#pragma once
// CDlgCtrlBar: the strip of buttons at the bottom of a panel or tabbed
// dialog. Its layout table, chosen by its state, says which controls it makes,
// their captions, styles, sizes in dialog units, alignment and gaps; the
// controls are children of the bar's parent lying over the bar, owned by the
// bar, which forwards their commands. CPanelBar and CTabBar turn those
// commands into the requests their dialogs answer.

#include <memory>
#include <vector>

#include "platform/base/runtime_class.h"
#include "platform/win/framework/control_windows.h"

// Alignments of a layout row.
constexpr WORD kBarAlignRight = 0;
constexpr WORD kBarAlignLeft = 1;
constexpr WORD kBarAlignFill = 3;

// Ids of the bar's buttons.
constexpr UINT kBarNextId = 20000;
constexpr UINT kBarBackId = 20001;
constexpr UINT kBarDoneId = 20002;
constexpr UINT kBarCancelId = 20003;
constexpr UINT kBarPageControlId = 20004;
constexpr UINT kBarHelpId = 20005;

// Bar options.
constexpr WORD kBarNoBackground = 0x1;
constexpr WORD kBarKeepButtonFaces = 0x2;

struct BarLayoutRow {
    WORD present;    // 1; 0 ends the table
    WORD captionId;  // string-table id; 0 none
    DWORD reserved;
    DWORD style;
    WORD alignment;
    const CRuntimeClass* runtimeClass;
    WORD id;
    const char* windowClass;
    WORD width;   // horizontal dialog units of font 3; for fill the right margin in pixels
    WORD height;  // vertical dialog units of font 3
    short gap;    // pixels before the control
};

class CDlgCtrlBar : public CStatic {
    DECLARE_DYNCREATE(CDlgCtrlBar)
public:
    CDlgCtrlBar();
    ~CDlgCtrlBar() override;

    virtual BOOL Create(const RECT& r, CWnd* parent, UINT id);
    virtual void MoveBar(int x, int y, int width, int height, BOOL repaint);
    virtual void Refresh(BOOL erase);
    virtual const BarLayoutRow* GetLayout() { return nullptr; }
    // 19 vertical dialog units of toolkit font 3.
    virtual int GetHeight();
    virtual void UpdatePageControl() {}
    virtual void PaintBackground(HDC hdc, const RECT& r);
    virtual void CreateControls();
    virtual void DestroyControls();

    // Rebuilds the controls for another state.
    void SetState(WORD state);
    void SetColors(COLORREF face, COLORREF highlight, COLORREF shadow, COLORREF background);
    // The first control of the class (or one derived from it), else null.
    CWnd* FindControl(const CRuntimeClass* runtimeClass) const;
    int GetControlCount() const { return static_cast<int>(m_controls.size()); }
    CWnd* GetControl(int i) const { return m_controls[i].control.get(); }
    // The layout row a control was made from.
    int GetControlRow(int i) const { return m_controls[i].row; }

    WORD m_state = 0;
    WORD m_options = 0;
    COLORREF m_faceColor = RGB(192, 192, 192);
    COLORREF m_highlightColor = RGB(255, 255, 255);
    COLORREF m_shadowColor = RGB(128, 128, 128);
    COLORREF m_backgroundColor = RGB(192, 192, 192);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // A button's command: the request posted to the parent; false when none.
    virtual BOOL OnBarCommand(UINT) { return FALSE; }
    // The rectangle of a row within the remaining area (which it narrows),
    // offset by the bar's position in its parent.
    RECT PlaceControl(const BarLayoutRow& row, RECT* remaining, POINT offset) const;
    POINT OffsetInParent() const;

private:
    struct BarControl {
        int row;
        std::unique_ptr<CWnd> control;
    };
    std::vector<BarControl> m_controls;
};

// The four button sets, by the panel value of the dialog's current panel:
// 0 Next and Back; 1 Back disabled; 2 Done in place of Next; 3 Done, Back disabled.
class CPanelBar : public CDlgCtrlBar {
    DECLARE_DYNCREATE(CPanelBar)
public:
    const BarLayoutRow* GetLayout() override;
    void UpdatePageControl() override;

protected:
    BOOL OnBarCommand(UINT id) override;
};

// The same buttons for a tabbed dialog, asking for tabs.
class CTabBar : public CDlgCtrlBar {
    DECLARE_DYNCREATE(CTabBar)
public:
    const BarLayoutRow* GetLayout() override;
    void UpdatePageControl() override;

protected:
    BOOL OnBarCommand(UINT id) override;
};
