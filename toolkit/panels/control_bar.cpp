/*
 * Builds a row of controls from a layout table, keeps them in place as the bar moves, and turns
 * their commands into messages posted to the parent. Create and SetState both reach
 * CreateControls, which takes the table from GetLayout and lets PlaceControl cut each control's
 * rectangle from a shrinking remaining area. MoveBar repeats that cutting for the existing
 * controls, so the order of the rows decides the positions in both cases. The derived bars supply
 * the table, the page numbers and the messages.
 */
#include "toolkit/panels/control_bar.h"

#include <array>

#include "core/text_string_table.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/page_control.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/picture_button_presets.h"
#include "toolkit/panels/panel_dialog.h"
#include "toolkit/panels/tab_ctl.h"

IMPLEMENT_DYNCREATE(CDlgCtrlBar, CStatic)
IMPLEMENT_DYNCREATE(CPanelBar, CDlgCtrlBar)
IMPLEMENT_DYNCREATE(CTabBar, CDlgCtrlBar)

namespace {

// GetHeight and PlaceControl measure with the same font, so a row 19 units high exactly fills a
// bar of the standard height.
constexpr int kBarFont = 3;
constexpr int kBarHeightUnits = 19;

// Captions: "Ne&xt", "&Back", "Cancel", "Help", "&Done".
constexpr WORD kNextCaption = 30413;
constexpr WORD kBackCaption = 30410;
constexpr WORD kCancelCaption = 30411;
constexpr WORD kHelpCaption = 30416;
constexpr WORD kDoneCaption = 30412;

constexpr DWORD kDefaultButtonStyle = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON;
constexpr DWORD kButtonStyle = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kDisabledButtonStyle = kButtonStyle | WS_DISABLED;
constexpr DWORD kPageControlStyle = WS_GROUP;

// Fills in the two fields that are the same in each real row: present is 1 and reserved is 0.
#define MOX_BAR_ROW(caption, style, align, cls, id, cls_name, w, h, gap) \
    BarLayoutRow { 1, caption, 0, style, align, cls, id, cls_name, w, h, gap }

// The first button (Next or Done) and whether Back is disabled, by state.
constexpr BarLayoutRow kEnd{0, 0, 0, 0, 0, nullptr, 0, nullptr, 0, 0, 0};

// Indexed by the state, where bit 0 disables Back and bit 1 puts Done in place of Next. Rows are
// placed in table order: the first three stack up from the right edge, Help takes the left edge,
// and the page control gets what is left, so it has to stay last.
const BarLayoutRow kLayouts[4][6] = {
    {MOX_BAR_ROW(kNextCaption, kDefaultButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DNext), kBarNextId, "BUTTON", 48,
                 19, 0),
     MOX_BAR_ROW(kBackCaption, kButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DBack), kBarBackId, "BUTTON", 48, 19, -2),
     MOX_BAR_ROW(kCancelCaption, kButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DCancel), kBarCancelId, "BUTTON", 48, 19,
                 3),
     MOX_BAR_ROW(kHelpCaption, kButtonStyle, kBarAlignLeft, RUNTIME_CLASS(C3DHelp), kBarHelpId, "BUTTON", 48, 19, 0),
     MOX_BAR_ROW(0, kPageControlStyle, kBarAlignFill, RUNTIME_CLASS(C3DPageCtl), kBarPageControlId, "STATIC",
                 static_cast<WORD>(-2), 19, -1),
     kEnd},
    {MOX_BAR_ROW(kNextCaption, kDefaultButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DNext), kBarNextId, "BUTTON", 48,
                 19, 0),
     MOX_BAR_ROW(kBackCaption, kDisabledButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DBack), kBarBackId, "BUTTON", 48,
                 19, -2),
     MOX_BAR_ROW(kCancelCaption, kButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DCancel), kBarCancelId, "BUTTON", 48, 19,
                 3),
     MOX_BAR_ROW(kHelpCaption, kButtonStyle, kBarAlignLeft, RUNTIME_CLASS(C3DHelp), kBarHelpId, "BUTTON", 48, 19, 0),
     MOX_BAR_ROW(0, kPageControlStyle, kBarAlignFill, RUNTIME_CLASS(C3DPageCtl), kBarPageControlId, "STATIC",
                 static_cast<WORD>(-2), 19, -1),
     kEnd},
    {MOX_BAR_ROW(kDoneCaption, kDefaultButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DOk), kBarDoneId, "BUTTON", 48, 19,
                 0),
     MOX_BAR_ROW(kBackCaption, kButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DBack), kBarBackId, "BUTTON", 48, 19, -2),
     MOX_BAR_ROW(kCancelCaption, kButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DCancel), kBarCancelId, "BUTTON", 48, 19,
                 3),
     MOX_BAR_ROW(kHelpCaption, kButtonStyle, kBarAlignLeft, RUNTIME_CLASS(C3DHelp), kBarHelpId, "BUTTON", 48, 19, 0),
     MOX_BAR_ROW(0, kPageControlStyle, kBarAlignFill, RUNTIME_CLASS(C3DPageCtl), kBarPageControlId, "STATIC",
                 static_cast<WORD>(-2), 19, -1),
     kEnd},
    {MOX_BAR_ROW(kDoneCaption, kDefaultButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DOk), kBarDoneId, "BUTTON", 48, 19,
                 0),
     MOX_BAR_ROW(kBackCaption, kDisabledButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DBack), kBarBackId, "BUTTON", 48,
                 19, -2),
     MOX_BAR_ROW(kCancelCaption, kButtonStyle, kBarAlignRight, RUNTIME_CLASS(C3DCancel), kBarCancelId, "BUTTON", 48, 19,
                 3),
     MOX_BAR_ROW(kHelpCaption, kButtonStyle, kBarAlignLeft, RUNTIME_CLASS(C3DHelp), kBarHelpId, "BUTTON", 48, 19, 0),
     MOX_BAR_ROW(0, kPageControlStyle, kBarAlignFill, RUNTIME_CLASS(C3DPageCtl), kBarPageControlId, "STATIC",
                 static_cast<WORD>(-2), 19, -1),
     kEnd},
};

#undef MOX_BAR_ROW

// A state above 3 gives null, which CreateControls and MoveBar take as a bar without controls.
const BarLayoutRow* StandardLayout(WORD state) { return state < 4 ? kLayouts[state] : nullptr; }

// The page strip shows the dialog's panels with the current one marked.
void UpdateStandardPageControl(const CDlgCtrlBar& bar) {
    auto* pages = static_cast<C3DPageCtl*>(bar.FindControl(RUNTIME_CLASS(C3DPageCtl)));
    // Under a parent that is no CPanelDlg the page control is left as it is.
    auto* dialog = dynamic_cast<CPanelDlg*>(bar.GetParent());
    if (!pages || !dialog) return;
    pages->SetPageCount(dialog->GetPanelCount());
    // Panels count from 0 and pages from 1, so panel 0 shows as page 1.
    pages->SetCurrentPage(dialog->GetCurrentPanel() + 1);
    pages->Invalidate(TRUE);
}

int CurrentPageOf(const CDlgCtrlBar& bar) {
    auto* pages = static_cast<C3DPageCtl*>(bar.FindControl(RUNTIME_CLASS(C3DPageCtl)));
    return pages ? pages->GetCurrentPage() : 0;
}

}  // namespace

CDlgCtrlBar::CDlgCtrlBar() = default;

// A virtual call in a destructor stays within this class, so an override of DestroyControls isn't
// run from here.
CDlgCtrlBar::~CDlgCtrlBar() { DestroyControls(); }

int CDlgCtrlBar::GetHeight() { return DlgUnitsToPixelsY(kBarHeightUnits, kBarFont); }

// The window must exist first, since the controls are placed from its client area and its parent.
// The page numbers come last because they need the page control. A control that can't be made
// doesn't make this fail. State, options and face colour are read while the controls are created,
// so set them beforehand.
BOOL CDlgCtrlBar::Create(const RECT& r, CWnd* parent, UINT id) {
    if (!CStatic::Create("", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_SIMPLE, r, parent, id)) return FALSE;
    CreateControls();
    UpdatePageControl();
    return TRUE;
}

void CDlgCtrlBar::SetState(WORD state) {
    if (state == m_state) return;
    // The stored row numbers refer to the table of the current state, so the old controls go
    // before the state changes. Pointers obtained from FindControl or GetControl end here too.
    DestroyControls();
    m_state = state;
    CreateControls();
    Invalidate(TRUE);
}

// Only stores the values. Buttons take the face colour when they are created, and the background
// colour shows at the next paint.
void CDlgCtrlBar::SetColors(COLORREF face, COLORREF highlight, COLORREF shadow, COLORREF background) {
    m_faceColor = face;
    m_highlightColor = highlight;
    m_shadowColor = shadow;
    m_backgroundColor = background;
}

CWnd* CDlgCtrlBar::FindControl(const CRuntimeClass* runtimeClass) const {
    for (const BarControl& c : m_controls)
        if (c.control->IsKindOf(runtimeClass)) return c.control.get();
    return nullptr;
}

void CDlgCtrlBar::Refresh(BOOL erase) {
    UpdatePageControl();
    // The controls are siblings of the bar, not its children, so invalidating the bar alone would
    // not repaint them.
    for (const BarControl& c : m_controls) c.control->Invalidate(erase);
    Invalidate(erase);
}

// The bar's top left corner in the parent's client coordinates, which the controls need as
// children of that parent. With the bar at screen position (110, 420) and the parent's client area
// starting at (100, 100), the result is (10, 320).
POINT CDlgCtrlBar::OffsetInParent() const {
    RECT r;
    GetWindowRect(&r);
    POINT p{r.left, r.top};
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&p);
    return p;
}

// Take a bar 400 pixels wide where 48 units make 72 pixels. Next, gap 0, spans 329 to 400 and
// leaves 328 as the right edge. Back, gap -2, spans 259 to 330 and leaves 258. Cancel, gap 3,
// spans 184 to 255 and leaves 183. Help spans 0 to 71 and moves the left edge to 72.
RECT CDlgCtrlBar::PlaceControl(const BarLayoutRow& row, RECT* remaining, POINT offset) const {
    const int w = DlgUnitsToPixelsX(row.width, kBarFont);
    const int h = DlgUnitsToPixelsY(row.height, kBarFont);
    const int g = row.gap;
    // Half the spare height goes above and half below: a bar of 34 pixels and a control of 30 give
    // 2. In a bar lower than the control this is negative, and the control sticks out on both
    // sides.
    const int e = ((remaining->bottom - remaining->top) - h) / 2;
    RECT r{0, remaining->top + e, 0, remaining->bottom - e};
    switch (row.alignment) {
    case kBarAlignRight:
        r.left = remaining->right - g - w + 1;
        r.right = remaining->right - g;
        remaining->right -= g + w;
        break;
    case kBarAlignLeft:
        r.left = remaining->left + g;
        r.right = remaining->left + g + w - 1;
        remaining->left += g + w;
        break;
    default:
        // The width is read as a signed right margin: 65534 becomes -2, so the control ends 2
        // pixels beyond the remaining area. The area is then used up, which leaves no room for
        // later rows.
        r.left = remaining->left + g;
        r.right = remaining->right - static_cast<short>(row.width);
        remaining->left = remaining->right;
        break;
    }
    OffsetRect(&r, offset.x, offset.y);
    return r;
}

// Adds to m_controls without clearing it, so existing controls must be destroyed before a second
// call.
void CDlgCtrlBar::CreateControls() {
    const BarLayoutRow* layout = GetLayout();
    CWnd* parent = GetParent();
    if (!layout || !parent) return;
    RECT remaining;
    GetClientRect(&remaining);
    const POINT offset = OffsetInParent();
    for (int i = 0; layout[i].present != 0; ++i) {
        const BarLayoutRow& row = layout[i];
        CObject* made = row.runtimeClass && row.runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CWnd))
                            ? row.runtimeClass->CreateObject()
                            : nullptr;
        // Skipped before PlaceControl, so this row uses up none of the remaining area.
        if (!made) continue;
        std::unique_ptr<CWnd> control(static_cast<CWnd*>(made));
        if (!(m_options & kBarKeepButtonFaces)) {
            if (auto* button = dynamic_cast<C3DPicBtn*>(control.get())) button->SetFaceColor(m_faceColor);
        }
        const RECT r = PlaceControl(row, &remaining, offset);
        std::string caption;
        if (row.captionId != 0) LoadResString(caption, row.captionId);
        // The parent is the dialog's window, not the bar, which is why the rectangle was shifted
        // by the bar's offset. On failure the unique_ptr deletes the object.
        if (!control->CreateEx(0, row.windowClass, caption.c_str(), row.style | WS_CHILD, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent->m_hWnd, row.id))
            continue;
        control->SetOwner(this);
        // The row number is kept because skipped rows make a control's index differ from its row.
        m_controls.push_back(BarControl{i, std::move(control)});
        // The low four bits of a button style hold its type. DM_SETDEFID tells the dialog which
        // button the Enter key presses.
        if ((row.style & 0xF) == BS_DEFPUSHBUTTON) parent->SendMessage(DM_SETDEFID, row.id, 0);
    }
}

void CDlgCtrlBar::DestroyControls() { m_controls.clear(); }

// Each control goes back to the row it was made from; a row whose control
// could not be made takes no place, as when the controls were made.
void CDlgCtrlBar::MoveBar(int x, int y, int width, int height, BOOL repaint) {
    if (!m_hWnd) return;
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    const BarLayoutRow* layout = GetLayout();
    if (!layout) return;
    RECT remaining;
    // Measured after the bar itself has moved, so that both the area and the offset belong to the
    // new position.
    GetClientRect(&remaining);
    const POINT offset = OffsetInParent();
    for (const BarControl& c : m_controls) {
        // m_controls keeps the table order, so the remaining area shrinks in the same sequence as
        // at creation.
        const RECT r = PlaceControl(layout[c.row], &remaining, offset);
        c.control->MoveWindow(r, repaint);
    }
}

void CDlgCtrlBar::PaintBackground(HDC hdc, const RECT& r) {
    if (m_options & kBarNoBackground) return;
    HBRUSH fill = CreateSolidBrush(m_backgroundColor);
    HBRUSH outline = CreateSolidBrush(RGB(0, 0, 0));
    if (fill) FillRect(hdc, &r, fill);
    // Drawn after the fill, which would otherwise cover the outline. If either brush could not be
    // made, the other part is still drawn.
    if (outline) FrameRect(hdc, &r, outline);
    if (fill) DeleteObject(fill);
    if (outline) DeleteObject(outline);
}

LRESULT CDlgCtrlBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        // Constructed even when the options suppress the background, because BeginPaint validates
        // the window; without it WM_PAINT would keep coming.
        CPaintDC paint(m_hWnd);
        RECT r;
        GetClientRect(&r);
        if (paint.GetSafeHdc()) PaintBackground(paint.GetSafeHdc(), r);
        return 0;
    }
    // Reports the background as erased, since WM_PAINT fills the whole client area itself; this
    // avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
        // Windows doesn't pass the bar's enabled state on to its siblings, so it is handed to each
        // control here.
        for (const BarControl& c : m_controls) c.control->EnableWindow(static_cast<BOOL>(wParam));
        break;
    case WM_COMMAND:
        // The low word is the control's id. A command that isn't handled goes on to the base
        // class.
        if (OnBarCommand(LOWORD(static_cast<std::uintptr_t>(wParam)))) return 0;
        break;
    default: break;
    }
    return CStatic::WindowProc(msg, wParam, lParam);
}

namespace {

// The requests of the buttons other than the page control, by button id
// from kBarNextId.
using BarRequests = std::array<UINT, 6>;
// Indexed by id minus kBarNextId: Done, 20002, gives entry 2, the OK message. Entry 4 belongs to
// the page control and is never posted.
constexpr BarRequests kPanelRequests{kPanelNextMessage, kPanelPreviousMessage, kPanelOkMessage, kPanelCancelMessage, 0,
                                     kPanelHelpMessage};
constexpr BarRequests kTabRequests{
    kTabNextMessage, kTabPreviousMessage, kTabDialogOkMessage, kTabDialogCancelMessage, 0, kTabDialogHelpMessage};

// Posts instead of sending, so the button's click handling can finish before the dialog reacts; a
// reaction that calls SetState deletes that very button.
BOOL PostButtonRequest(const CDlgCtrlBar& bar, UINT id, const BarRequests& requests) {
    CWnd* parent = bar.GetParent();
    if (!parent || id < kBarNextId || id > kBarHelpId || id == kBarPageControlId) return FALSE;
    return parent->PostMessage(requests[id - kBarNextId]);
}

}  // namespace

const BarLayoutRow* CPanelBar::GetLayout() { return StandardLayout(m_state); }
void CPanelBar::UpdatePageControl() { UpdateStandardPageControl(*this); }

BOOL CPanelBar::OnBarCommand(UINT id) {
    if (id != kBarPageControlId) return PostButtonRequest(*this, id, kPanelRequests);
    CWnd* parent = GetParent();
    // The page travels in the high word of lParam: page 3 gives 0x00030000.
    return parent && parent->PostMessage(kPanelGoToMessage, 0, MAKELPARAM(0, static_cast<WORD>(CurrentPageOf(*this))));
}

const BarLayoutRow* CTabBar::GetLayout() { return StandardLayout(m_state); }
void CTabBar::UpdatePageControl() { UpdateStandardPageControl(*this); }

BOOL CTabBar::OnBarCommand(UINT id) {
    if (id != kBarPageControlId) return PostButtonRequest(*this, id, kTabRequests);
    CWnd* parent = GetParent();
    const int page = CurrentPageOf(*this);
    // Carries the choice twice, as a tab index from 0 in wParam and as a page from 1 in the high
    // word of lParam: page 3 gives 2 and 0x00030000.
    return parent && parent->PostMessage(kTabSelectMessage, static_cast<WPARAM>(page - 1),
                                         MAKELPARAM(0, static_cast<WORD>(page)));
}
