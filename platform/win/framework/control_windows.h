#pragma once
// The standard controls as window objects: thin wrappers of their messages.
// CButton and CListBox draw their own owner-drawn items: the parent's
// WM_DRAWITEM (and WM_MEASUREITEM) comes back to the control object as
// DrawItem (MeasureItem). The list box and combo box window classes are not
// in this window system yet; their objects subclass such windows once they
// are.

#include "platform/win/framework/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNCREATE(CStatic)
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    using CWnd::Create;
};

class CButton : public CWnd {
    DECLARE_DYNCREATE(CButton)
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL pushed);
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // Draws an owner-drawn (BS_OWNERDRAW) button.
    virtual void DrawItem(DRAWITEMSTRUCT* dis);

protected:
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd {
    DECLARE_DYNCREATE(CEdit)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const char* text);
    void LimitText(int limit = 0);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
};

class CListBox : public CWnd {
    DECLARE_DYNCREATE(CListBox)
public:
    // Owner-drawn list boxes draw and measure their items here.
    virtual void DrawItem(DRAWITEMSTRUCT* dis);
    virtual void MeasureItem(MEASUREITEMSTRUCT* mis);

protected:
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CComboBox : public CWnd {
    DECLARE_DYNCREATE(CComboBox)
};

class CScrollBar : public CWnd {
    DECLARE_DYNCREATE(CScrollBar)
};
