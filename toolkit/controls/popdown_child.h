#pragma once
// C3DPopdownChild: the base of the toolkit's shared pop-downs. A borderless
// top-most tool window that opens under the control that owns it, takes the
// focus while open and keeps the owner's frame windows looking active: the
// owner's ancestors are hooked through the subclass chain and their
// WM_NCACTIVATE is swallowed until the pop-down hides. The toolkit makes the
// shared pop-downs at start-up and destroys them at shut-down.

#include <vector>

#include "platform/win/framework/wnd.h"

class C3DBtnEdit;

// A measure (kMetricHeight, kMetricAverageWidth) of a text role's font: role
// 1 regular, 2 bold, 8 points; the pop-downs lay themselves out in them.
int RoleFontMetric(int role, int which);

// Commands of the pop-downs themselves.
constexpr UINT kPopdownOk = 1;
constexpr UINT kPopdownCancel = 2;
constexpr UINT kPopdownTab = 3;  // OK, then the owner moves on

class C3DPopdownChild : public CWnd {
    DECLARE_DYNCREATE(C3DPopdownChild)
public:
    C3DPopdownChild();
    ~C3DPopdownChild() override;

    virtual BOOL CreatePopup();
    virtual void HidePopup();
    virtual void ShowPopup();
    // The base: the owner's client width, and a square.
    virtual int GetPopupWidth();
    virtual int GetPopupHeight();

    // Under the owner, or above it when below would leave the screen.
    void PositionBelowOwner();
    // Moves the open pop-up back onto the screen: right-aligned with the
    // owner's button, or above the owner.
    void KeepOnScreen(int width, int height);

    // The control the pop-down works for; null while hidden.
    C3DBtnEdit* m_owner = nullptr;

    // How many windows carry the hook now, for checks.
    static int HookedWindowCount();
    // Hides every pop-down open for the control, which is going: no pop-down
    // keeps writing to a control after it.
    static void ReleaseOwner(const C3DBtnEdit* owner);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
