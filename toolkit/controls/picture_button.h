#pragma once
// C3DPicBtn: the toolkit's push button. It paints itself completely: a 3D
// face with an icon or one of four face bitmaps, a centred or wrapped caption,
// a frame in one of four styles and, while it is the dialog's default button,
// a bold caption. A focused picture button makes itself the dialog's default
// button; the one created with the default push-button style takes the role
// back when the focus leaves the push buttons. A latched button sends its
// command on the press and stays pressed until its owner releases it.

#include <memory>

#include "platform/win/framework/control_windows.h"
#include "platform/win/framework/gdi_wrappers.h"
#include "toolkit/controls/button_face.h"

class C3DPicBtn : public CButton {
    DECLARE_DYNCREATE(C3DPicBtn)
public:
    C3DPicBtn();
    ~C3DPicBtn() override;

    // Each name may be null; the bitmaps are deleted with the button.
    void LoadFaceBitmaps(const char* normal, const char* pressed, const char* focused, const char* disabled);
    // Takes the handles (each may be null); they are deleted with the button.
    void SetFaceBitmaps(HBITMAP normal, HBITMAP pressed, HBITMAP focused, HBITMAP disabled);
    // Loads the icon from the program's resources and keeps the id.
    C3DPicBtn* SetIconResource(int id);
    C3DPicBtn* SetFrameStyle(WORD style);
    C3DPicBtn* SetLayout(WORD layout);
    C3DPicBtn* SetPalette(HPALETTE palette);
    C3DPicBtn* SetFaceColor(COLORREF color);
    C3DPicBtn* SetSecondColor(COLORREF color);  // the highlight colour
    C3DPicBtn* SetShadowColor(COLORREF color);
    C3DPicBtn* SetLatched(BOOL latched);
    // The pressed look, which owners of latched buttons set and clear.
    void SetPushed(BOOL pushed);

    void DrawItem(DRAWITEMSTRUCT* dis) override;

    HFONT m_regularFont = nullptr;
    HFONT m_boldFont = nullptr;  // while the button is the default button
    WORD m_frameStyle = kButtonFrameEtched;
    WORD m_layout = kPictureLeft;
    int m_iconId = -1;
    HICON m_icon = nullptr;
    BOOL m_ownsIcon = 0;  // destroyed with the window
    int m_pictureWidth = kButtonIconSize;
    int m_pictureHeight = kButtonIconSize;
    BOOL m_pushed = 0;
    // -1 until the first non-client paint, then 1 when the window was made
    // with the default push-button style.
    int m_defaultButton = -1;
    COLORREF m_textColor;
    BOOL m_noFocus = 0;  // never keeps the focus, never the default button
    BOOL m_tracking = 0;
    BOOL m_latched = 0;
    COLORREF m_dropShadowColor = RGB(128, 128, 128);
    int m_dropShadowWidth = 2;
    int m_dropShadowHeight = 2;
    BOOL m_hasFaceBitmaps = 0;
    BOOL m_autoDelete = 0;
    HPALETTE m_palette = nullptr;
    COLORREF m_faceColor = RGB(192, 192, 192);
    COLORREF m_highlight = RGB(255, 255, 255);
    COLORREF m_shadow = RGB(128, 128, 128);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    LRESULT OnKey(UINT msg, WPARAM key, LPARAM lParam);
    LRESULT OnMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint();
    // The click: WM_COMMAND sent to the owner, or the parent without one.
    void SendClick();
    HWND Owner() const;
    void ReleaseIcon();

    enum { kNormalFace, kPressedFace, kFocusedFace, kDisabledFace, kFaceCount };
    std::unique_ptr<CBitmap> m_faces[kFaceCount];
};

// The picture width and height as laid out with the system's dialog base
// units: unchanged at a horizontal unit of 8, else scaled by both units.
SIZE ScaledPictureSize(int width, int height);

// A button's own click notification handed back by its parent goes on to the
// button's owner, when it has one other than its parent, as WM_COMMAND with
// the control id and no window; true when it went.
BOOL ForwardClickToOwner(CWnd& button, UINT msg, WPARAM wParam);
