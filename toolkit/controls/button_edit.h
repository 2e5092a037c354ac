#pragma once
// C3DBtnEdit: an edit with a small picture button at its right edge that
// opens a pop-down. The button is made before the edit's text is first set
// and follows the edit when it moves, changes size, shows, hides or is
// enabled; Alt+Down presses it from the keyboard.

#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/mini_picture_button.h"

class C3DBtnEdit : public C3DEdit, public CMiniPicBtnOwner {
    DECLARE_DYNCREATE(C3DBtnEdit)
public:
    C3DBtnEdit();
    // Closes a shared pop-down still open for this edit.
    ~C3DBtnEdit() override;

    // The edit's pop-down window, or null.
    virtual CWnd* GetPopdown();
    virtual void HidePopdown();
    virtual void ShowPopdown();
    // Called when the edit moves.
    virtual void PlacePopdown();
    // The button was pressed (or Alt+Down): the base tells the parent with
    // WM_COMMAND, code 0.
    void OnButton() override;

    C3DMiniPicBtn& Button() { return m_button; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Makes the button the first time it is needed.
    void EnsureButton();
    // The button's place in the parent: at the edit's right edge, as tall as
    // the edit (and its frame), a scroll bar wide.
    RECT ButtonRect() const;
    void PlaceButton(BOOL repaint);
    // Hides the shared pop-downs whose owner this edit is.
    void ReleasePopdowns();

    C3DMiniPicBtn m_button;
};
