/*
 * Edits the years, step, switches and sections of a printed plan through a model that holds the
 * working values. OnInitDialog fills the controls from the model, and clicks on sections change
 * the model first and then redraw or refill the list from it. Years, step and switches travel back
 * only in DoDataExchange, which OnOK triggers before it validates and stores. A list row number is
 * also the index of the model's entry, so drawing, toggling and moving depend on the list being
 * refilled after each change of order.
 */
#include "results/customize_plan_dlg.h"

#include <array>
#include <functional>
#include <string>

#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "interview/sdate_ctl.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "results/model/report_ids.h"
#include "results/option_fields.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/list_box_3d.h"
#include "toolkit/controls/static_styles.h"

// The section list: the "Inc" mark of each entry (its model's included
// flag) in the first column, its description in the second. A click on the
// mark and Space on the caret's entry toggle it, as a double-click does.
class CSectionListBox : public C3DListBox {
    DECLARE_DYNCREATE(CSectionListBox)
public:
    // Draws from the model's entry at the row's index rather than from the row's own text, so a
    // changed mark needs only a repaint. An empty list box reports item -1, which the range test
    // drops along with a model not yet set.
    void DrawItemContent(HDC hdc, DRAWITEMSTRUCT* dis, const RECT& rect) override {
        RECT text = rect;
        text.left += m_descriptionLeft;
        const auto index = static_cast<int>(dis->itemID);
        if (m_model && index >= 0 && index < static_cast<int>(m_model->GetEntries().size())) {
            const CCustomizePlanModel::Entry& entry = m_model->GetEntries()[static_cast<size_t>(index)];
            if (entry.selected && CheckIcon()) DrawIcon(hdc, ItemArea().left + 2, rect.top, CheckIcon());
            DrawText(hdc, entry.description.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }

    // Borrowed from the dialog, which sets it with m_toggle in OnInitDialog; until then rows draw
    // no text and toggles do nothing.
    const CCustomizePlanModel* m_model = nullptr;
    int m_descriptionLeft = kCheckTextIndent;
    std::function<void(int row)> m_toggle;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_KEYDOWN && wParam == VK_SPACE) {
            Toggle(GetCurSel());
            return 0;
        }
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The mark column ends where the descriptions start: with the item area at 2 and an
            // indent of 40, a press at x = 41 toggles and one at x = 42 is an ordinary selection.
            if (at.x < ItemArea().left + m_descriptionLeft) {
                // Each press on a mark is a click of its own, the second of
                // a double-click too: the caret comes to the entry, the mark
                // turns.
                const LRESULT result = C3DListBox::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
                // Runs after the base class has handled the press, so the caret has its new place
                // before the mark turns.
                Toggle(ItemFromPoint(at));
                return result;
            }
        }
        return C3DListBox::WindowProc(msg, wParam, lParam);
    }

private:
    // Drops the -1 that GetCurSel gives when no row is selected, so Space in such a list has no
    // effect.
    void Toggle(int row) {
        if (row >= 0 && m_toggle) m_toggle(row);
    }
};
IMPLEMENT_DYNCREATE(CSectionListBox, C3DListBox)

namespace {

// The one tab ("Print Plan"), its panel waiting in frame 1530.
constexpr UINT kTabCaption = 6731;
constexpr PanelFrameRecord kFrames{1529, 1523};
const TabEntry kTabs[] = {
    {kTabRowIsTab, kTabCaption, 0, nullptr, 1530, 0, 0},
    {},
};

// OnInitDialog finds the section list and the heading by dynamic_cast, so the classes given here
// must keep matching those casts; with another class for the list, m_list stays null and the list
// is never filled.
const ControlClassEntry kCustomizeControls[] = {
    {CCustomizePlanDlg::kStartYear, RUNTIME_CLASS(CSDateCtl)},
    {CCustomizePlanDlg::kEndYear, RUNTIME_CLASS(CSDateCtl)},
    {CCustomizePlanDlg::kTotalsOnly, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {CCustomizePlanDlg::kTodaysDollars, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {CCustomizePlanDlg::kDetails, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {CCustomizePlanDlg::kGains, RUNTIME_CLASS(C3DCheckBoxNorm)},
    {CCustomizePlanDlg::kSectionList, RUNTIME_CLASS(CSectionListBox)},
    {CCustomizePlanDlg::kHeading, RUNTIME_CLASS(C3DPageTitle)},
    {kControlMapEnd, nullptr},
};

void Enable(CWnd& dialog, int id, bool on) {
    if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

}  // namespace

// The plan is set on the window as well as on the model, because the year fields and titles are
// prepared through GetPlan().
CCustomizePlanDlg::CCustomizePlanDlg(CMoxDoc& plan, CWnd* parent) : CTabDlg(kTemplateId, parent), m_model(plan) {
    SetPlan(&plan);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = kCustomizeControls});
    m_wantedTab = static_cast<short>(m_model.GetTab());
    SetStripColors(RGB(192, 192, 192), RGB(192, 192, 192), RGB(255, 255, 255), RGB(128, 128, 128));
}

CCustomizePlanDlg::~CCustomizePlanDlg() = default;

const PanelFrameRecord* CCustomizePlanDlg::GetFrameRecord() { return &kFrames; }
const TabEntry* CCustomizePlanDlg::GetPanelTable() { return kTabs; }

BOOL CCustomizePlanDlg::OnInitDialog() {
    if (!CTabDlg::OnInitDialog()) return FALSE;
    const CRangeOptions& working = m_model.GetWorking();
    // The fields and the step list are prepared here, before UpdateData(FALSE) below puts the
    // working values into them.
    PrepareYearField(*this, kStartYear, working.start, true, GetPlan());
    PrepareYearField(*this, kEndYear, working.end, false, GetPlan());
    FillStepList(*this, kStep, working.step);
    const std::string planTitle = GetReportTitle(kPlanTitleReportId, false, GetPlan());
    // The caption is itself a text template: its current text is read, filled with the plan file's
    // title and the report's title, and written back.
    SetWindowText(FormatTemplate(GetWindowText(), GetPlan()->GetPlanFile().GetTitle(), planTitle).c_str());
    if (auto* heading = dynamic_cast<C3DStatic*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kHeading)))) {
        heading->SetWindowText(FormatTemplate(heading->GetWindowText(), planTitle).c_str());
        heading->m_backColor = RGB(192, 192, 192);
    }
    m_list = dynamic_cast<CSectionListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kSectionList)));
    if (m_list) {
        m_list->m_model = &m_model;
        m_list->m_toggle = [this](int row) { Toggle(row); };
        // The descriptions start under their heading.
        RECT inc{}, description{};
        if (CWnd* label = GetDlgItem(kIncHeading)) label->GetWindowRect(&inc);
        if (CWnd* label = GetDlgItem(kDescriptionHeading)) label->GetWindowRect(&description);
        // Both edges are screen coordinates, so their difference is a width: headings at 380 and
        // 420 give an indent of 40. Without a positive difference the default kCheckTextIndent
        // stays.
        if (description.left > inc.left) m_list->m_descriptionLeft = description.left - inc.left;
    }
    FillList();
    UpdateData(FALSE);
    return TRUE;
}

// Adds the rows in the model's order, which keeps row and entry index equal. The caret is set only
// when there are entries, and the move buttons come last because they depend on the model's state.
void CCustomizePlanDlg::FillList() {
    if (m_list == nullptr) return;
    m_list->RemoveAllRows(FALSE);
    for (const CCustomizePlanModel::Entry& entry : m_model.GetEntries())
        m_list->AddRow(static_cast<UINT_PTR>(entry.id), entry.description.c_str());
    const bool any = !m_model.GetEntries().empty();
    m_list->EnableWindow(any ? TRUE : FALSE);
    if (any) m_list->SetCurrentRow(m_model.GetCaret());
    ::SendMessage(m_list->m_hWnd, LB_SETTOPINDEX, 0, 0);
    m_list->Invalidate();
    for (int id : {kIncludeAll, kClearAll, kDefaults}) Enable(*this, id, true);
    UpdateMoveButtons();
}

void CCustomizePlanDlg::UpdateMoveButtons() {
    Enable(*this, kMoveUp, m_model.CanMoveUp());
    Enable(*this, kMoveDown, m_model.CanMoveDown());
}

// Sets the opposite of the entry's present mark. Rows outside the list, such as -1 from a
// double-click without a selection, are ignored; order and count stay the same, so a repaint is
// enough.
void CCustomizePlanDlg::Toggle(int row) {
    if (row < 0 || row >= static_cast<int>(m_model.GetEntries().size())) return;
    m_model.Select(row, !m_model.GetEntries()[static_cast<size_t>(row)].selected);
    if (m_list) m_list->Invalidate();
}

// A refused move leaves the list untouched. After a successful one the refill may have disabled
// the very button that was clicked, for example Move Up at the top, so the focus goes to the list.
void CCustomizePlanDlg::Move(bool up) {
    if (!(up ? m_model.MoveUp() : m_model.MoveDown())) return;
    FillList();
    if (m_list) GotoDlgCtrl(m_list);
}

BOOL CCustomizePlanDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == kSectionList) {
        const int row = m_list ? m_list->GetCurSel() : -1;
        // The model's caret must follow the list before UpdateMoveButtons asks whether the entry
        // can move.
        if (row >= 0) m_model.SetCaret(row);
        if (code == LBN_DBLCLK) Toggle(row);
        UpdateMoveButtons();
        return TRUE;
    }
    // The section list is handled above this test because its notifications carry codes other than
    // BN_CLICKED.
    if (code != BN_CLICKED) return CTabDlg::OnCommand(wParam, lParam);
    switch (id) {
    // The three cases that break share the FillList below; Move returns at once because it refills
    // the list itself.
    case kIncludeAll: m_model.IncludeAll(); break;
    case kClearAll: m_model.ClearAll(); break;
    case kDefaults: m_model.Defaults(); break;
    case kMoveUp: Move(true); return TRUE;
    case kMoveDown: Move(false); return TRUE;
    case kHelpButton: PostMessage(WM_COMMANDHELP, 0, 0); return TRUE;
    default: return CTabDlg::OnCommand(wParam, lParam);
    }
    FillList();
    return TRUE;
}

void CCustomizePlanDlg::DoDataExchange(CDataExchange* dx) {
    CTabDlg::DoDataExchange(dx);
    CRangeOptions& working = m_model.GetWorking();
    // The start may lie in the past as typed; the check says how far.
    DDX_SDateYear(dx, kStartYear, working.start, TRUE);
    DDX_SDateYear(dx, kEndYear, working.end, TRUE);
    ExchangeSwitch(dx, kTotalsOnly, working.totalsOnly);
    ExchangeSwitch(dx, kTodaysDollars, working.todaysDollars);
    ExchangeSwitch(dx, kDetails, working.details);
    ExchangeSwitch(dx, kGains, working.investmentGains);
    // Only the reading direction is handled here, since OnInitDialog has already filled the step
    // list.
    if (dx->m_bSaveAndValidate) working.step = ReadStepList(*this, kStep, working.step);
}

void CCustomizePlanDlg::OnOK() {
    // OK reads and checks every field, changed or not.
    m_modified = TRUE;
    if (!UpdateData(TRUE)) return;
    // Zero means the years pass; any other value is the id of the message to show. The dialog then
    // stays open with the typed values still in the working options and the focus on the start
    // year.
    if (const unsigned message = m_model.Validate()) {
        MoxMessageBox(message, MB_OK, -1);
        if (CWnd* start = GetDlgItem(kStartYear)) GotoDlgCtrl(start);
        return;
    }
    // The current tab goes into the model before the options are stored, and the constructor reads
    // it back as the wanted tab.
    if (GetStrip()) m_model.SetTab(GetStrip()->GetCurrentTab());
    m_model.StoreOptions();
    EndDialog(IDOK);
}
