/*
 * Runs the rolling credits from a single timer. Each tick may take the next line, then scrolls the
 * field up one pixel and repaints the row uncovered at the bottom; OnPaint draws the current line
 * or picture at a height worked out from m_scrolled. Only the newest line is ever drawn, since the
 * older ones are pixels that the scrolling carries upwards. Text lines are timed by m_tick against
 * m_lineHeight, pictures by m_scrolled against their own height.
 */
#include "shell/credits_dialog.h"

#include <algorithm>
#include <cstring>

#include "core/resource_name.h"
#include "core/text_template.h"
#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNAMIC(CCreditsDlg, CDialog)

namespace {

constexpr char kPictureCode = 8;
constexpr char kHeadingCode = 9;
constexpr char kTitleCode = 10;
constexpr char kSubHeadingCode = 13;

struct LineStyle {
    int height;  // pixels, also the ticks the line stays
    int weight;
    COLORREF color;
};

LineStyle StyleOf(char code) {
    switch (code) {
    case kHeadingCode: return {17, 700, RGB(0, 255, 255)};
    case kTitleCode: return {21, 700, RGB(255, 0, 0)};
    case kSubHeadingCode: return {19, 700, RGB(255, 255, 0)};
    default: return {15, 100, RGB(255, 255, 255)};
    }
}

}  // namespace

CCreditsDlg::CCreditsDlg(CWnd* parent) : CDialog(kCreditsTemplate, parent) {}

// The font is freed only here, as OnDestroy leaves it alone. FreePicture may already have run by
// then and finds null handles, so the second call does no harm.
CCreditsDlg::~CCreditsDlg() {
    FreePicture();
    FreeFont();
}

BOOL CCreditsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_lineHeight = 15;
    m_line = 0;
    m_tick = 1;
    m_scrolled = 0;
    m_firstPaint = 1;
    // Gives the dialog a font and a line height before the first tick, which divides by
    // m_lineHeight.
    SetLineStyle(' ');
    m_area = ::GetDlgItem(m_hWnd, kCreditsAreaId);
    // The hidden control only lends its rectangle; both corners are mapped to the dialog's client
    // coordinates, in which the scrolling and painting work.
    if (m_area) {
        // The field is painted by the dialog itself, over the area's place.
        ::GetClientRect(m_area, &m_areaRect);
        ::MapWindowPoints(m_area, m_hWnd, reinterpret_cast<POINT*>(&m_areaRect), 2);
        ::ShowWindow(m_area, SW_HIDE);
    }
    m_timerRunning = SetTimer(m_hWnd, kCreditsTimerId, kCreditsTimerMilliseconds, nullptr) != 0;
    return TRUE;
}

void CCreditsDlg::SetLineStyle(char code) {
    const LineStyle style = StyleOf(code);
    // The old font can go at once: OnPaint selects it only for the length of one drawing, so no
    // context holds it here.
    FreeFont();
    LOGFONT font;
    font.lfHeight = style.height;
    font.lfWeight = style.weight;
    std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
    m_font = CreateFontIndirect(&font);
    m_color = style.color;
    m_lineHeight = style.height;
    m_style = code;
}

void CCreditsDlg::TakeNextLine() {
    const std::string line = CreditsLine(m_line);
    m_line = (m_line + 1) % kCreditsLineCount;
    m_scrolled = 0;
    m_newLine = 1;
    const char code = line.empty() ? ' ' : line.back();
    m_text = line.empty() ? std::string() : line.substr(0, line.size() - 1);
    // A picture line leaves the font and m_lineHeight of the previous text line in place.
    if (code == kPictureCode) {
        StartPicture();
    } else {
        SetLineStyle(code);
    }
}

void CCreditsDlg::StartPicture() {
    const std::string quoted = QuoteResourceName(m_text);
    m_picture = LoadBitmap(AfxGetResourceHandle(), quoted.c_str());
    if (!m_picture) {
        // Stopped before the message box, whose own message loop would otherwise go on delivering
        // ticks.
        StopTimer();
        const std::string message =
            FormatString("Could not find bitmap resource \"%s\". Be sure to assign the bitmap a QUOTED resource name",
                         m_text.c_str());
        MessageBox(message.c_str());
        return;
    }
    BITMAP info;
    GetObject(m_picture, sizeof info, &info);
    m_pictureWidth = info.bmWidth;
    m_pictureHeight = info.bmHeight;
    HDC screen = ::GetDC(m_hWnd);
    m_pictureDC = CreateCompatibleDC(screen);
    ::ReleaseDC(m_hWnd, screen);
    m_pictureSelection = std::make_unique<CSelectedObject>(m_pictureDC, m_picture);
    m_showingPicture = 1;
}

void CCreditsDlg::FreePicture() {
    // The selection must end first, while its context still exists: GDI does not delete a bitmap
    // that is still selected into a context.
    m_pictureSelection.reset();
    if (m_pictureDC) {
        DeleteDC(m_pictureDC);
        m_pictureDC = nullptr;
    }
    if (m_picture) {
        DeleteObject(m_picture);
        m_picture = nullptr;
    }
    m_showingPicture = 0;
}

void CCreditsDlg::FreeFont() {
    if (m_font) DeleteObject(m_font);
    m_font = nullptr;
}

void CCreditsDlg::StopTimer() {
    if (m_timerRunning) KillTimer(m_hWnd, kCreditsTimerId);
    m_timerRunning = 0;
}

void CCreditsDlg::OnTimer(UINT_PTR id) {
    if (id != kCreditsTimerId) {
        CDialog::OnTimer(id);
        return;
    }
    // Ticks are not counted while a picture rises. For text of height 15, m_tick runs from 1 and
    // the fifteenth tick after the line was taken finds 15 % 15 == 0; by then the line has
    // scrolled 15 pixels and stands whole in the field.
    if (!m_showingPicture) {
        const int taken = m_tick++;
        if (taken % m_lineHeight == 0) {
            m_tick = 1;
            TakeNextLine();
        }
    }
    if (!m_area) return;
    // The rectangle is passed both as the area to move and as the clip, so nothing outside the
    // field shifts.
    ScrollWindow(m_hWnd, 0, -1, &m_areaRect, &m_areaRect);
    ++m_scrolled;
    RECT band = m_areaRect;
    band.top = band.bottom - 1;
    ::InvalidateRect(m_hWnd, &band, FALSE);
    // Each tick's band is drawn before the next scroll moves it up.
    ::UpdateWindow(m_hWnd);
    // A picture that has risen whole is done: the next line follows it.
    if (m_showingPicture && m_scrolled >= m_pictureHeight) {
        // The clearing leaves black rows rising for a while: m_tick starts over against the last
        // text line's height, so at height 15 the next line is taken on the fifteenth tick from
        // here.
        FreePicture();
        m_text.clear();
        m_tick = 1;
    }
}

void CCreditsDlg::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT band = m_areaRect;
    // The first paint covers the whole field; later ones only where the field meets the update
    // region, which for a tick is the bottom row.
    if (!m_firstPaint) {
        band.left = std::max(band.left, ps.rcPaint.left);
        band.top = std::max(band.top, ps.rcPaint.top);
        band.right = std::min(band.right, ps.rcPaint.right);
        band.bottom = std::min(band.bottom, ps.rcPaint.bottom);
    }
    m_firstPaint = 0;
    if (band.bottom > band.top && band.right > band.left) {
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
        FillSolid(dc, band, RGB(0, 0, 0));
        // The line's top rises with the scrolling from the field's bottom.
        const int top = m_areaRect.bottom - m_scrolled;
        if (m_showingPicture && m_pictureDC) {
            // Centres the picture: one 200 wide in a field of 300 starts 50 in. A wider one gets a
            // negative offset, and the clipping cuts it on both sides.
            const int left = m_areaRect.left + (m_areaRect.right - m_areaRect.left - m_pictureWidth) / 2;
            BitBlt(dc, left, top, m_pictureWidth, m_pictureHeight, m_pictureDC, 0, 0, SRCCOPY);
        } else if (!m_text.empty()) {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, m_color);
            const CSelectedObject font(dc, m_font);
            RECT line{m_areaRect.left, top, m_areaRect.right, top + m_lineHeight};
            DrawText(dc, m_text.c_str(), -1, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        RestoreDC(dc, saved);
    }
    EndPaint(m_hWnd, &ps);
}

void CCreditsDlg::OnOK() {
    StopTimer();
    CDialog::OnOK();
}

// Needed besides OnOK because the dialog can close by other ways; StopTimer does nothing the
// second time.
void CCreditsDlg::OnDestroy() {
    StopTimer();
    FreePicture();
    CDialog::OnDestroy();
}
