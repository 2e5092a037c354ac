#pragma once
// C3DMiniPicBtn: the small picture button inside a button edit. It never
// keeps the focus; a press (or double click) first tells its owner, then acts
// as any picture button does.

#include "toolkit/controls/picture_button.h"

// What the button tells the control it belongs to.
class CMiniPicBtnOwner {
public:
    virtual void OnButton() = 0;

protected:
    ~CMiniPicBtnOwner() = default;
};

class C3DMiniPicBtn : public C3DPicBtn {
    DECLARE_DYNCREATE(C3DMiniPicBtn)
public:
    C3DMiniPicBtn();

    CMiniPicBtnOwner* m_owner = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
