#include "pages/cover_pages.h"

#include <algorithm>

#include "core/text_string_table.h"
#include "interview/interview_messages.h"
#include "interview/notebook_drawing.h"
#include "platform/win/device_context.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/messages.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "shell/display_palette.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/partner_resource.h"
#include "toolkit/engines/html_view_control.h"
#include "toolkit/panels/tab_window.h"

IMPLEMENT_DYNAMIC(CCoverDlg, CBookDlg)
IMPLEMENT_DYNCREATE(CCoverFrontDlg, CCoverDlg)
IMPLEMENT_DYNCREATE(CCoverBackDlg, CCoverDlg)

namespace {

constexpr int kNotebookFont = 3;
// Across the cover, where each picture stands in percent of the free room.
constexpr int kBandAt = 12;
constexpr int kPlateAt = 32;
constexpr int kFrontAt = 80;
constexpr int kOpenButtonGap = 16;  // pixels between the front picture and the open button
// The back picture stands this far inside the cover, centred.
constexpr int kBackPictureInset = 5;

HBITMAP ProgramBitmap(int id) { return LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(id)); }

// A picture of w x h placed in the layout at `across` percent of the free
// width, centred in height.
RECT PlacePicture(const RECT& layout, HBITMAP picture, int across) {
    int w = 0, h = 0;
    if (!BitmapSize(picture, &w, &h)) return RECT{0, 0, 0, 0};
    const int left = layout.left + (layout.right - layout.left - w) * across / 100;
    const int top = layout.top + (layout.bottom - layout.top - h) * 50 / 100;
    return RECT{left, top, left + w, top + h};
}

void DrawAt(HDC hdc, HBITMAP picture, const RECT& r) {
    if (picture) BlitBitmap(hdc, picture, r.left, r.top, 0, 0, 0, 0, nullptr);
}

}  // namespace

RECT CCoverDlg::CoverRect() const {
    RECT r{};
    ::GetClientRect(m_hWnd, &r);
    --r.right;
    --r.bottom;
    return r;
}

int CCoverDlg::RingHoleLeft() const {
    const RECT cover = CoverRect();
    // Over the notebook the page's left edge is the notebook's; alone, the
    // notebook's own layout puts it nine dialog units in.
    int pageLeft = cover.left + DlgUnitsToPixelsX(9, kNotebookFont);
    if (auto* notebook = dynamic_cast<CTabWnd*>(GetParent())) {
        POINT corner{notebook->GetPageRect().left, 0};
        ::MapWindowPoints(notebook->m_hWnd, m_hWnd, &corner, 1);
        pageLeft = corner.x;
    }
    return pageLeft + 1 - kRingHoleWidth;
}

void CCoverDlg::PaintFrame(HDC hdc, HBITMAP texture) const { DrawNotebookFrame(hdc, CoverRect(), texture); }

void CCoverDlg::PaintRings(HDC hdc, HBITMAP ring) const {
    const RECT f = CoverRect();
    DrawBinderRings(hdc, ring, f.top, f.bottom, DlgUnitsToPixelsY(7, kNotebookFont), RingHoleLeft());
}

BOOL CCoverDlg::PaintBackground(HDC hdc) {
    PaletteScope palette(hdc);
    CBitmap ring;
    ring.Attach(ProgramBitmap(kRingBitmap));
    PaintFrame(hdc, nullptr);
    PaintRings(hdc, static_cast<HBITMAP>(ring.GetSafeHandle()));
    return TRUE;
}

BOOL CCoverDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(static_cast<std::uintptr_t>(wParam)) == m_buttonId &&
        HIWORD(static_cast<std::uintptr_t>(wParam)) == BN_CLICKED) {
        if (CWnd* notebook = GetParent()) notebook->PostMessage(m_pageMessage);
        return TRUE;
    }
    return CBookDlg::OnCommand(wParam, lParam);
}

HBITMAP CCoverDlg::LoadProgramPicture(UINT nameId) {
    CMoxApp* app = GetMoxApp();
    const std::string name = ResText(nameId);
    if (!app || name.empty()) return nullptr;
    return LoadBitmapFile(app->MakeExePath(name));
}

// The front cover.

// Open turns to the first section the plan offers.
CCoverFrontDlg::CCoverFrontDlg() : CCoverDlg(kFrontCoverTemplate, kOpenButtonId, kNextPageMessage) {
    m_ring.Attach(ProgramBitmap(kRingBitmap));
}

void CCoverFrontDlg::LoadOpenButtonPictures() {
    // The partner's pair when it names two pictures its library holds.
    PartnerPlacement placed;
    if (GetOutsideSettings().GetPartnerControlPlacement(kFrontCoverTemplate, kOpenButtonId, &placed) &&
        !placed.firstFace.empty() && !placed.secondFace.empty()) {
        const PartnerResource normal = FindPartnerResource(RT_BITMAP, placed.firstFace);
        const PartnerResource pressed = FindPartnerResource(RT_BITMAP, placed.secondFace);
        if (normal && pressed) {
            m_openNormal.Attach(LoadPartnerBitmap(normal));
            m_openPressed.Attach(LoadPartnerBitmap(pressed));
            return;
        }
    }
    m_openNormal.Attach(ProgramBitmap(kOpenNormalBitmap));
    m_openPressed.Attach(ProgramBitmap(kOpenPressedBitmap));
}

BOOL CCoverFrontDlg::OnInitDialog() {
    CCoverDlg::OnInitDialog();
    // The partner's cover document has named its cloth already, when it names one.
    if (!m_texture.GetSafeHandle()) m_texture.Attach(ProgramBitmap(kCoverTextureBitmap));
    LoadOpenButtonPictures();
    m_plate.Attach(ProgramBitmap(kCoverPlateBitmap));
    m_front.Attach(LoadProgramPicture(kFrontPictureName));
    m_band.Attach(ProgramBitmap(kCoverBandBitmap));
    const auto normal = static_cast<HBITMAP>(m_openNormal.GetSafeHandle());
    const auto pressed = static_cast<HBITMAP>(m_openPressed.GetSafeHandle());
    m_openButton.AttachButton(kOpenButtonId, this, normal, pressed, nullptr, nullptr);
    SendMessage(DM_SETDEFID, kOpenButtonId);
    // The partner's text lies on the cover as drawn (its cloth and pictures
    // show through): under the other controls, its background not erased.
    if (C3DHtmlView* view = GetPanelHtmlView(0); view && view->m_hWnd) {
        view->SetOption(kHtmlOptionEraseBackground, 0);
        ::SetWindowPos(view->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    FitPartnerDocument();
    LayOut();
    return TRUE;
}

void CCoverFrontDlg::LayOut() {
    m_layout = CoverRect();
    m_layout.left += 3;
    m_bandRect = PlacePicture(m_layout, static_cast<HBITMAP>(m_band.GetSafeHandle()), kBandAt);
    m_plateRect = PlacePicture(m_layout, static_cast<HBITMAP>(m_plate.GetSafeHandle()), kPlateAt);
    m_frontRect = PlacePicture(m_layout, static_cast<HBITMAP>(m_front.GetSafeHandle()), kFrontAt);
    if (!HasFrontPicture() || !m_openButton.m_hWnd) return;
    // A partner's place for the button holds, its position and its size:
    // the panel framework put it there when the cover was made.
    if (RECT placed{}; GetControlPlacement(kOpenButtonId, &placed)) return;
    RECT button{};
    m_openButton.GetWindowRect(&button);
    const int w = button.right - button.left, h = button.bottom - button.top;
    const int top = m_frontRect.top + ((m_frontRect.bottom - m_frontRect.top) - h) / 2;
    const int left = m_frontRect.right + kOpenButtonGap;
    m_openButton.MoveWindow(RECT{left, top, left + w, top + h}, TRUE);
}

RECT CCoverFrontDlg::PartnerDocumentRect() const {
    RECT r = CoverRect();
    int ringWidth = 0, ringHeight = 0;
    if (BitmapSize(static_cast<HBITMAP>(m_ring.GetSafeHandle()), &ringWidth, &ringHeight))
        r.left = std::max(r.left, RingHoleLeft() + ringWidth);
    return r;
}

BOOL CCoverFrontDlg::PaintBackground(HDC hdc) {
    PaletteScope palette(hdc);
    PaintFrame(hdc, static_cast<HBITMAP>(m_texture.GetSafeHandle()));
    DrawAt(hdc, static_cast<HBITMAP>(m_plate.GetSafeHandle()), m_plateRect);
    DrawAt(hdc, static_cast<HBITMAP>(m_front.GetSafeHandle()), m_frontRect);
    DrawAt(hdc, static_cast<HBITMAP>(m_band.GetSafeHandle()), m_bandRect);
    PaintRings(hdc, static_cast<HBITMAP>(m_ring.GetSafeHandle()));
    return TRUE;
}

BOOL CCoverFrontDlg::TakePartnerBackground(const char* name) {
    if (!name || !*name) return FALSE;
    HBITMAP picture = LoadPartnerBitmap(FindPartnerResource(RT_BITMAP, name));
    if (!picture) return FALSE;
    m_texture.DeleteObject();
    m_texture.Attach(picture);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

LRESULT CCoverFrontDlg::PlanWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kHtmlBackgroundMessage) return TakePartnerBackground(reinterpret_cast<const char*>(lParam));
    const LRESULT result = CCoverDlg::PlanWindowProc(msg, wParam, lParam);
    if (msg == WM_SIZE) LayOut();
    return result;
}

// The back cover. Back turns to the last section the plan offers.

CCoverBackDlg::CCoverBackDlg() : CCoverDlg(kBackCoverTemplate, kBackCoverButtonId, kPrevPageMessage) {}

BOOL CCoverBackDlg::OnInitDialog() {
    CCoverDlg::OnInitDialog();
    m_backButton.SubclassDlgItem(kBackCoverButtonId, this);
    return TRUE;
}

void CCoverBackDlg::DoDataExchange(CDataExchange* dx) {
    if (dx->m_bSaveAndValidate) {
        m_picture.DeleteObject();
    } else if (!HasBackPicture()) {
        m_picture.Attach(LoadProgramPicture(kBackPictureName));
    }
}

BOOL CCoverBackDlg::PaintBackground(HDC hdc) {
    CCoverDlg::PaintBackground(hdc);
    if (!HasBackPicture()) return TRUE;
    PaletteScope palette(hdc);
    RECT r{};
    ::GetClientRect(m_hWnd, &r);
    InflateRect(&r, -kBackPictureInset, -kBackPictureInset);
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
    DrawBitmapFitted(static_cast<HBITMAP>(m_picture.GetSafeHandle()), hdc, r, kFitHCenter | kFitVCenter);
    RestoreDC(hdc, saved);
    return TRUE;
}
