/*
 * Runs a dialog page that holds one report or graph control and the switches and buttons around
 * it. OnInitDialog loads the options, has the derived class create the control, then captions and
 * lays out the page. Later commands arrive through OnCommand and OnPageCommand, which change the
 * control's options or the person choice and have the control rebuilt. The control's
 * CDisplayOptions are the shared state, loaded from and saved to the plan's desk-top options while
 * m_keepOptions is set. The plan must be set before the window is made, because options, person
 * names and captions are taken from it then.
 */
#include "results/result_page_dlg.h"

#include <algorithm>

#include "core/display_options.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "plan/info.h"
#include "platform/win/controls.h"
#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/view.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "results/model/desk_top_options.h"
#include "results/model/report_ids.h"
#include "results/model/result_page_rules.h"
#include "results/range_options_dlg.h"
#include "results/report_copy_window.h"
#include "shell/mdi_child_windows.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/button_face.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/engines/printable_object.h"
#include "toolkit/panels/dialog_view.h"

IMPLEMENT_DYNAMIC(CResultPageDlg, CBookDlg)

namespace {

constexpr int kMargin = 5;
constexpr int kButtonGap = 2;

// Converts the corners of a child's screen rectangle one by one to the parent's client
// coordinates. With the client origin at screen 100,200, a child at 110,220 to 190,245 comes out
// as 10,20 to 90,45. A missing child gives an empty rectangle at 0,0, so Layout starts the control
// at the top of the page when there is no kControlTop.
RECT ChildRect(const CWnd& parent, int id) {
    RECT r{};
    if (CWnd* child = parent.GetDlgItem(id)) {
        child->GetWindowRect(&r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        parent.ScreenToClient(&corners[0]);
        parent.ScreenToClient(&corners[1]);
        r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return r;
}

// A control the template lacks is skipped, so Layout can name controls that exist on some pages
// only. SWP_NOZORDER matters because a dialog's tab order follows its z-order.
void MoveChild(CWnd& parent, int id, int x, int y, int width, int height) {
    if (CWnd* child = parent.GetDlgItem(id))
        child->SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CResultPageDlg::CResultPageDlg(UINT templateId, std::unique_ptr<C3DPrintableObject> control, CWnd* parent)
    : CBookDlg(templateId, parent), m_control(std::move(control)), m_templateId(templateId) {
    using namespace result_page;
    // The control placeholders are the page's own.
    static const ControlClassEntry controls[] = {
        {kReportControl, nullptr},
        {kGraphControl, nullptr},
        {kTodaysDollars, RUNTIME_CLASS(C3DCheckBoxNorm)},
        {kTotalsOnly, RUNTIME_CLASS(C3DCheckBoxNorm)},
        {kRrspOnly, RUNTIME_CLASS(C3DCheckBoxNorm)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

CResultPageDlg::~CResultPageDlg() {
    // The control's window goes with the page's; the object with the page.
    if (m_control && m_control->GetSafeHwnd()) m_control->DestroyWindow();
}

int16_t CResultPageDlg::GetShownId() const {
    return m_control ? static_cast<int16_t>(m_control->m_selectedItem) : int16_t{-1};
}

// The cast is unchecked: a derived page must pass a control whose display options are a
// CDisplayOptions. Callers write through the pointer, and the change shows at the next
// RebuildControl.
CDisplayOptions* CResultPageDlg::GetOptions() const {
    return m_control ? static_cast<CDisplayOptions*>(m_control->GetDisplayOptions()) : nullptr;
}

std::string CResultPageDlg::GetCaption() const {
    std::string title;
    if (m_control) m_control->GetTitle(title, -1);
    // A text report titles its page by its id.
    if (title.empty()) title = GetReportTitle(GetShownId(), true, GetPlan());
    return title;
}

// The 0 for a plan without a desk-top book can't be told from a stored 0, so callers must be able
// to use 0 as a default.
int32_t CResultPageDlg::DeskTopOption(int index) const {
    const CDeskTopBook* book = GetPlan() ? GetPlan()->GetDeskTopBook() : nullptr;
    return book ? book->GetOption(index) : 0;
}

void CResultPageDlg::SetDeskTopOption(int index, int32_t value) {
    CDeskTopBook* book = GetPlan() ? GetPlan()->GetDeskTopBook() : nullptr;
    if (book && m_keepOptions) book->SetOption(index, value);
}

bool CResultPageDlg::HasSpouse() const { return GetPlan() && GetPlan()->GetInfo().HasSpouse(); }

// The topic buttons have consecutive ids right after the placeholder's, so finding the first one
// stands for the whole row.
bool CResultPageDlg::HasTopicButtons() const { return GetDlgItem(ControlId() + 1) != nullptr; }

// Runs before the base class's initialisation and before CreateControl, so the control is first
// built with the plan's options. On a page that doesn't keep options, the control stays with the
// ones its opener gave it.
void CResultPageDlg::PrepareControl() {
    if (CDisplayOptions* options = GetOptions(); options && m_keepOptions && GetPlan())
        LoadFromDeskTop(*options, *GetPlan(), kScreenOptions);
}

BOOL CResultPageDlg::OnInitDialog() {
    PrepareControl();
    if (!CBookDlg::OnInitDialog()) return FALSE;
    using namespace result_page;
    if (CWnd* person = GetDlgItem(kPerson); person && GetPlan())
        FillPersonBox(person->m_hWnd, *GetPlan(), m_personChoice);
    // A notebook page's buttons are too narrow for an icon beside their
    // captions: they keep their captions alone.
    if (!m_inNotebook) {
        SetButtonIcon(kClose, kCloseIcon, false);
        SetButtonIcon(kCustomize, kCustomizeIcon, false);
        SetButtonIcon(kPreview, kPreviewIcon, false);
        SetButtonIcon(kPrint, kPrintIcon, false);
        SetButtonIcon(kEarlier, kEarlierIcon, true);
        SetButtonIcon(kZoom, kZoomIcon, true);
        SetButtonIcon(kLater, kLaterIcon, true);
    }
    // The switches are set from the options just loaded. Layout comes last because it sizes the
    // control's window, which CreateControl provides.
    ShowOptionControls();
    CreateControl();
    RefreshCaption();
    Layout();
    return TRUE;
}

// FromHandlePermanent gives null for a window with no C++ object attached, and the cast gives null
// for another class, so an absent or plain button is left as it is.
void CResultPageDlg::SetButtonIcon(int id, int iconId, bool alone) {
    auto* button = dynamic_cast<C3DPicBtn*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id)));
    if (!button) return;
    button->SetIconResource(iconId);
    // An icon beside a caption fits the button's height; one alone is
    // drawn 13 by 13 in the middle.
    button->m_pictureWidth = button->m_pictureHeight = alone ? 13 : 16;
    if (alone) button->SetLayout(kPictureCentred);
}

void CResultPageDlg::ShowControl(int id, bool show) {
    if (CWnd* child = GetDlgItem(id)) child->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so setting the box here doesn't come back through
// OnPageCommand as a user's choice.
void CResultPageDlg::ShowPersonChoice(bool show, int choice) {
    m_personChoice = show ? choice : 0;
    if (CWnd* person = GetDlgItem(result_page::kPerson)) {
        person->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_personChoice));
        person->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    if (!show && m_keepOptions && GetPlan()) ChoosePerson(*GetPlan(), 0, *this);
}

// The box is read from the plan only while it is visible, since a hidden one stands for 0. The
// rebuild, which is the costly part, is skipped when the control's figures already fit the plan's
// choice.
void CResultPageDlg::FollowPersonChoice() {
    if (!m_hWnd || !GetPlan()) return;
    if (CWnd* person = GetDlgItem(result_page::kPerson); person && (person->GetStyle() & WS_VISIBLE)) {
        m_personChoice = ValidPersonChoice(DeskTopOption(kPersonChoiceOption));
        person->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_personChoice));
    }
    if (!ShowsAnotherPerson(m_control.get(), *GetPlan())) return;
    RebuildControl();
    RefreshCaption();
}

// CheckDlgButton sends no BN_CLICKED, so this can run after an option has changed without toggling
// it again.
void CResultPageDlg::ShowOptionControls() {
    if (const CDisplayOptions* options = GetOptions()) {
        CheckDlgButton(m_hWnd, result_page::kTodaysDollars, options->todaysDollars ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(m_hWnd, result_page::kTotalsOnly, options->totalsOnly ? BST_CHECKED : BST_UNCHECKED);
    }
}

// The page's own text is set wherever it lives; the rest applies when its parent is a CDialogView.
// The view's text has to be set before UpdateTitle, because the frame takes the page's caption
// from it.
void CResultPageDlg::RefreshCaption() {
    const std::string caption = GetCaption();
    SetWindowText(caption.c_str());
    CWnd* parent = GetParent();
    if (!parent || !parent->IsKindOf(RUNTIME_CLASS(CDialogView))) return;
    parent->SetWindowText(caption.c_str());
    if (CFrameWnd* frame = parent->GetParentFrame(); frame && frame->IsKindOf(RUNTIME_CLASS(CMDIBaseWnd)))
        static_cast<CMDIBaseWnd*>(frame)->UpdateTitle();
}

void CResultPageDlg::RefreshPage(int, int, LPARAM) {
    if (!m_hWnd) return;
    if (CWnd* person = GetDlgItem(result_page::kPerson); person && GetPlan())
        FillPersonBox(person->m_hWnd, *GetPlan(), m_personChoice);
    RebuildControl();
    RefreshCaption();
}

// OnInitDialog and Layout read m_inNotebook, so it has to be set before the window exists.
void CResultPageDlg::PlaceInNotebook(bool reportHelp) {
    m_inNotebook = true;
    m_reportHelp = reportHelp;
}

BOOL CResultPageDlg::PaintBackground(HDC hdc) {
    if (m_inNotebook) return CBookDlg::PaintBackground(hdc);
    return static_cast<BOOL>(DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0));
}

// Runs at the end of OnInitDialog and after WM_SIZE. Positions are worked out afresh from the
// client rectangle and the children's present sizes, so repeated calls don't make anything drift.
void CResultPageDlg::Layout() {
    // The notebook sizes its pages; their controls stand where the template
    // puts them.
    if (m_inNotebook) return;
    using namespace result_page;
    RECT client;
    GetClientRect(&client);
    const int controlTop = ChildRect(*this, kControlTop).bottom;
    int controlBottom = client.bottom;
    int left = client.left;
    int right = client.right;
    if (HasTopicButtons()) {
        // At least 1, so the division can't fail on a control without items. In a client area 600
        // wide, seven items give (600 - 10) / 7 = 84 each: the buttons start at 5, 89, 173 and so
        // on, and the last ends at 593. The 2 pixels lost in the division stay free at the right.
        const int count = std::max<int>(1, m_control ? m_control->GetItemCount() : 1);
        const int width = (client.right - client.left - 2 * kMargin) / count;
        const RECT first = ChildRect(*this, ControlId() + 1);
        const int height = first.bottom - first.top;
        const int top = client.bottom - height - 2;
        for (int i = 0; i < count; ++i) MoveChild(*this, ControlId() + 1 + i, kMargin + i * width, top, width, height);
        controlBottom = top - 2;
        left += kMargin;
        right -= kMargin;
    }
    // In a very short window the button row can reach above controlTop. With controlTop 40 and
    // controlBottom 28 the height would be -12, so it is held at 0.
    if (m_control && m_control->GetSafeHwnd())
        m_control->SetWindowPos(nullptr, left, controlTop, right - left, std::max(0, controlBottom - controlTop),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    // The switches stacked at the top left.
    int y = client.top + kMargin;
    for (int id : {kTodaysDollars, kTotalsOnly, kRrspOnly}) {
        const RECT r = ChildRect(*this, id);
        // Presence in the template decides, not visibility: a hidden switch keeps its slot, and
        // the ones below don't move up.
        if (!GetDlgItem(id)) continue;
        MoveChild(*this, id, client.left + kMargin, y, r.right - r.left, r.bottom - r.top);
        y += r.bottom - r.top;
    }
    // The buttons lined up at the top right.
    int x = client.right - kMargin;
    // Placed from right to left, so kClose ends up outermost. In a client area 600 wide, a kClose
    // of width 60 runs from 535 to 595, and the next button ends at 533. A button the template
    // lacks leaves no gap.
    for (int id : {kClose, kPrint, kPreview, kCustomize, kLater, kZoom, kEarlier}) {
        if (!GetDlgItem(id)) continue;
        const RECT r = ChildRect(*this, id);
        x -= r.right - r.left;
        MoveChild(*this, id, x, client.top + kMargin, r.right - r.left, r.bottom - r.top);
        x -= kButtonGap;
    }
}

// kPageHelpBase is added to whichever id is used, the report's or the page's own.
UINT_PTR CResultPageDlg::HelpContext() {
    const std::optional<uint32_t> context = GetReportHelpContext(GetShownId());
    return context.value_or(GetHelpId()) + kPageHelpBase;
}

// The type flags are tested here whatever the button's state. After OK the switches and the title
// are refreshed as well as the control, because the dialog may have changed what they show.
void CResultPageDlg::Customize() {
    CDisplayOptions* options = GetOptions();
    if (!options || !GetPlan() || (GetReportTypeFlags(GetShownId()) & display_option::kCustomize) == 0) return;
    CRangeOptionsDlg dialog(*GetPlan(), GetShownId(), *options, this);
    if (dialog.DoModal() != IDOK) return;
    if (m_keepOptions) SaveOptionsForReport(*options, GetShownId(), *GetPlan(), kScreenOptions);
    RebuildControl();
    ShowOptionControls();
    RefreshCaption();
}

// TRUE ends the command here; FALSE lets OnCommand pass it on to CBookDlg.
BOOL CResultPageDlg::OnPageCommand(int id, int code) {
    using namespace result_page;
    CDisplayOptions* options = GetOptions();
    switch (id) {
    case kTodaysDollars:
        if (!options) return TRUE;
        // The option is flipped, not read from the check box, so the box has to agree with the
        // option beforehand, as ShowOptionControls makes it.
        options->todaysDollars = !options->todaysDollars;
        SetDeskTopOption(IsPrintedPlan() ? 33 : 8, options->todaysDollars ? 1 : 0);
        // The plan keeps the choice: closing the plan offers to save it.
        if (m_keepOptions && GetPlan()) GetPlan()->GetChanges().SetModified(true);
        RebuildControl();
        return TRUE;
    case kCustomize: Customize(); return TRUE;
    case kPrint:
    case kPreview: SendToActiveView(id == kPrint ? ID_FILE_PRINT : ID_FILE_PRINT_PREVIEW); return TRUE;
    case kClose:
        // Posted rather than sent, because closing the frame destroys this page, which must not
        // happen while its own handler is running.
        if (CFrameWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE);  // as the frame's close box
        return TRUE;
    case kPerson:
        if (code != CBN_SELCHANGE) return FALSE;
        if (CWnd* person = GetDlgItem(kPerson)) {
            // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected; that counts as
            // 0, both persons.
            const auto chosen = static_cast<int>(person->SendMessage(CB_GETCURSEL));
            m_personChoice = chosen < 0 ? 0 : chosen;
        }
        m_personChanged = 1;
        // Every window of the plan follows the choice, this one too.
        if (m_keepOptions && GetPlan())
            ChoosePerson(*GetPlan(), m_personChoice, *this);
        else
            RebuildControl();
        return TRUE;
    default: break;
    }
    const int firstTopic = ControlId() + 1;
    // With a ControlId() of 500 and seven items, the ids 501 to 507 pass. Without a control the
    // range is empty.
    if (id >= firstTopic && id < firstTopic + (m_control ? m_control->GetItemCount() : 0) && HasTopicButtons()) {
        // The control has switched itself already.
        if (CDeskTopBook* book = GetPlan() ? GetPlan()->GetDeskTopBook() : nullptr; book && m_keepOptions)
            book->SectionFamily(GetShownId());
        ShowOptionControls();
        RefreshCaption();
        return FALSE;  // on to the notebook page's handling
    }
    return FALSE;
}

BOOL CResultPageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (OnPageCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
    return CBookDlg::OnCommand(wParam, lParam);
}

LRESULT CResultPageDlg::PlanWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // With its report's help the page answers which help it has, as the
    // notebook and the Help menu ask, and shows it.
    if (msg == WM_HELPHITTEST && m_reportHelp) return static_cast<LRESULT>(HelpContext());
    if (msg == WM_COMMANDHELP && m_reportHelp) {
        if (CWinApp* app = AfxGetApp()) app->WinHelp(HelpContext(), HELP_CONTEXT);
        return TRUE;
    }
    const LRESULT result = CBookDlg::PlanWindowProc(msg, wParam, lParam);
    // Layout follows the base class's handling, so its positions are the ones that stay.
    if (msg == WM_SIZE && m_hWnd) Layout();
    return result;
}
