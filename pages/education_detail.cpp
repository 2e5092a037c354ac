/*
 * Walks the user through one education expense held as a working copy in m_edit. Load copies the
 * expense into the members, DoDataExchange moves the members to and from the controls, and when
 * reading the controls it calls Store to write them back to the copy. The totals, the summary and
 * the checks read the copy, so they are only as fresh as the last Store. OnOK hands the copy to
 * the plan's expenses.
 */
#include "pages/education_detail.h"

#include <cmath>

#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/growth_rate.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "pages/model/dependent_names.h"
#include "pages/model/education_figures.h"
#include "pages/page_common.h"
#include "plan/college_exp.h"
#include "plan/dependent.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"

IMPLEMENT_DYNAMIC(CEducationDtlDlg, CDetailDlg)

namespace {

constexpr uint32_t kEducationDefaultName = 50173;
constexpr uint32_t kForStudent = 6152;
constexpr uint32_t kAidAboveCost = 6195;
constexpr uint32_t kTotalText = 5;
constexpr COLORREF kTotalInk = RGB(255, 255, 255);
constexpr COLORREF kTotalBack = RGB(128, 128, 128);

// Bar states, creating (low word) and editing (high word): Next without
// Back first, Next and Back between, Done and Back last; editing adds OK.

RateSpec FixedRate(double fraction) {
    // Rounds to the nearest thousandth: 0.035 becomes 35 and 0.0254 becomes 25. Plain truncation
    // could lose a thousandth when the product lands just under a whole number.
    return RateSpec::FixedThousandths(static_cast<int>(std::lround(fraction * 1000.0)));
}

}  // namespace

CEducationDtlDlg::CEducationDtlDlg(CCollegeExp* expense, CWnd* parent)
    : CDetailDlg(kEducationDetailTemplate, parent), m_thisMonth(TodaySDate()),
      m_defaultName(ResText(kEducationDefaultName)) {
    // These tables are static, so the pointers given to Describe stay valid after the constructor
    // returns.
    static const ControlClassEntry controls[] = {
        {kAge, RUNTIME_CLASS(C3DSpinYears)},
        {kYears, RUNTIME_CLASS(C3DSpinYears)},
        {kTuition, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kRoom, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kBooks, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kOther, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kAid, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kContribution, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kGifts, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kInflation, RUNTIME_CLASS(C3DSpinPercent)},
        {kTotal, RUNTIME_CLASS(C3DStatic)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{8311, 8310};
    static constexpr WORD kEntryFrames[] = {8312, 8313, 8314, 8315, 8316};
    static constexpr DWORD kEntryHelpIds[] = {0x70271, 0x70272, 0x70273, 0x70274, 0x70276};
    static constexpr auto panels = EntryWalkPanels(kEntryFrames, kEntryHelpIds);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass),
              .controls = controls,
              .frames = &frames,
              .panels = panels.data()});
    SetMode(expense ? kDetailModeEdit : kDetailModeNew);
    SetZoom(FALSE);
    // Editing starts from the plan's expense, adding from a fresh one that joins the plan only
    // through Keep in OnOK. Without a plan the fresh one simply has no retirement goal.
    if (expense) {
        m_edit = CDetailEdit<CCollegeExp>(*expense);
    } else {
        CMoxDoc* doc = GetPlan();
        m_edit = CDetailEdit<CCollegeExp>(std::make_unique<CCollegeExp>(
            m_defaultName, m_thisMonth, doc ? doc->GetRetirementGoal() : nullptr, nullptr, 0.0));
    }
}

CEducationDtlDlg::~CEducationDtlDlg() = default;

void CEducationDtlDlg::Load() {
    const CCollegeExp& e = m_edit.Working();
    m_description = e.GetName();
    m_student = e.GetStudentName();
    m_age = static_cast<uint16_t>(e.GetStartAge());
    // A duration of zero or less is read as 1, the least the years control accepts, and the next
    // Store writes that 1 to the copy.
    m_years = static_cast<uint16_t>(e.GetYears() > 0 ? e.GetYears() : 1);
    m_includeRoom = e.GetIncludeRoomAndBoard() ? 1 : 0;
    m_includeBooks = e.GetIncludeBooks() ? 1 : 0;
    m_includeOther = e.GetIncludeOtherCosts() ? 1 : 0;
    m_tuition = e.GetCostAmount1().Get();
    m_room = e.GetCostAmount2().Get();
    m_books = e.GetCostAmount3().Get();
    m_other = e.GetCostAmount4().Get();
    m_inflation = e.GetRateSpec().GetRate();
    m_aid = e.GetFinancialAidValue().Get();
    m_contribution = e.GetStudentContributionValue().Get();
    m_gifts = e.GetGiftsContributionValue().Get();
}

BOOL CEducationDtlDlg::OnInitDialog() {
    // Runs before the base class, so that any exchange made there shows the expense's values and
    // not the members' defaults.
    Load();
    CDetailDlg::OnInitDialog();
    if (auto* age = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kAge))) age->SetRange(10, 80);
    if (auto* years = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kYears))) years->SetRange(1, 12);
    // One click moves the rate by 0.005, which is 5 of the thousandths FixedRate keeps.
    if (auto* inflation = dynamic_cast<C3DUpDownEdit*>(GetDlgItem(kInflation))) inflation->SetStep(0.005);
    // Two characters are enough for both ranges, whose upper ends are 80 and 12.
    for (int id : {kAge, kYears}) ::SendMessage(::GetDlgItem(m_hWnd, id), EM_LIMITTEXT, 2, 0);
    if (auto* total = dynamic_cast<C3DStatic*>(GetDlgItem(kTotal))) {
        total->m_textColor = kTotalInk;
        total->m_backColor = kTotalBack;
    }
    // The controls' first texts are the patterns for ShowSummary, so they must be read before it
    // overwrites them. Slots 0 to 6 serve one year and 7 to 13 all years; the total, for instance,
    // uses slots 4 and 11.
    for (int i = 0; i < 7; ++i) {
        m_summaryTemplates[i] = ControlText(kOneYear[i]);
        m_summaryTemplates[7 + i] = ControlText(kAllYears[i]);
    }
    FillStudents();
    SetTitleFromString(GetMode() == kDetailModeNew ? kAddNewCaption : kEditCaption);
    // Set only after FillStudents, whose call to ChooseStudent then changes just the members. The
    // UpdateData below shows them all together.
    m_loaded = true;
    UpdateData(FALSE);
    if (CWnd* student = GetDlgItem(kStudent)) student->SetFocus();
    // FALSE tells Windows that the focus has been set here, so it does not move it to the first
    // control.
    return FALSE;
}

void CEducationDtlDlg::FillStudents() {
    HWND combo = ::GetDlgItem(m_hWnd, kStudent);
    CMoxDoc* doc = GetPlan();
    if (!combo || !doc) return;
    const CDependentA& dependents = doc->GetDependents();
    for (int i = 0; i < dependents.GetSize(); ++i)
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(dependents.GetDependent(i)->GetName().c_str()));
    // The start index of -1 searches the whole list.
    LRESULT found =
        ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(m_student.c_str()));
    // An expense without a student starts with the first child. A stored name that is no longer a
    // dependant's selects nothing and is kept as it is.
    if (found < 0 && m_student.empty() && dependents.GetSize() > 0) found = 0;
    if (found < 0) return;
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    // The list position serves as the dependant's index, which holds while the combo box keeps the
    // order in which the names were added.
    ChooseStudent(dependents.GetDependent(static_cast<int>(found))->GetName());
}

// Takes the student's name and derives the description from it, the current description and the
// default name. Once the dialog is loaded, Store writes every member to the copy, not just these
// two, so edits still sitting in other controls must be read first if they are to count.
void CEducationDtlDlg::ChooseStudent(const std::string& name) {
    m_student = name;
    m_description = EducationDescription(m_description, m_student, m_defaultName, ResText(kForStudent));
    if (!m_loaded) return;
    Store();
    if (CWnd* description = GetDlgItem(kDescription)) description->SetWindowText(m_description.c_str());
}

void CEducationDtlDlg::UpdateDescription() { ChooseStudent(m_student); }

void CEducationDtlDlg::DoDataExchange(CDataExchange* dx) {
    CDetailDlg::DoDataExchange(dx);
    // Handed to the plan at OK: nothing is left to exchange.
    if (!m_edit) return;
    DDX_Text(dx, kStudent, m_student);
    DDX_Text(dx, kDescription, m_description);
    DDX_UShort(dx, kAge, m_age);
    DDX_UShort(dx, kYears, m_years);
    DDX_Check(dx, kIncludeRoom, m_includeRoom);
    DDX_Check(dx, kIncludeBooks, m_includeBooks);
    DDX_Check(dx, kIncludeOther, m_includeOther);
    DDX_Amount(dx, kTuition, m_tuition, 0);
    DDX_Amount(dx, kRoom, m_room, 0);
    DDX_Amount(dx, kBooks, m_books, 0);
    DDX_Amount(dx, kOther, m_other, 0);
    DDX_Percent(dx, kInflation, m_inflation, 1);
    DDX_Amount(dx, kAid, m_aid, 0);
    DDX_Amount(dx, kContribution, m_contribution, 0);
    DDX_Amount(dx, kGifts, m_gifts, 0);
    // Store comes before the total below, which is worked out from the copy. The total is
    // refreshed in both directions, so reading the controls is enough to update it.
    if (dx->m_bSaveAndValidate) Store();
    if (CWnd* total = GetDlgItem(kTotal)) {
        std::string text;
        const std::string money = AmountToString(EducationOneYear(m_edit.Working()).total.Get());
        // If the string table yields no format, a plain dollar sign is put before the amount.
        if (!LoadDbFormat(text, kTotalText, money)) text = "$" + money;
        total->SetWindowText(text.c_str());
    }
}

// Writes all the members to the working copy. The order matters where a later step uses what an
// earlier one has set.
void CEducationDtlDlg::Store() {
    CCollegeExp& e = m_edit.Working();
    e.SetName(m_description);
    e.SetStartAge(static_cast<int16_t>(m_age));
    e.SetStudentName(m_student);
    // Follows the start age and the student's name, so that the start is worked out from the new
    // values.
    e.UpdateStartFromStudent();
    e.SetDuration(m_years);
    e.SetIncludeRoomAndBoard(static_cast<uint32_t>(m_includeRoom));
    e.SetIncludeBooks(static_cast<uint32_t>(m_includeBooks));
    e.SetIncludeOtherCosts(static_cast<uint32_t>(m_includeOther));
    const RateSpec growth = FixedRate(m_inflation);
    e.SetTuition(m_tuition, growth);
    e.SetRoomAndBoard(m_room, growth);
    e.SetBooksAndSupplies(m_books, growth);
    e.SetOtherCosts(m_other, growth);
    e.SetCostInflation(m_inflation);
    // Must follow the flags and the four costs, because EducationOneYear reads them from the copy.
    // The capped amount then carries the year's total, growing at the same rate as its parts.
    if (CCappedAmt* amount = e.GetCappedAmt()) amount->SetToday(EducationOneYear(e).total, growth, 0.0, 0.0);
    // Aid, contribution and gifts get zero growth, so they stay level while the costs rise.
    e.SetFinancialAid(m_aid, RateSpec::FixedThousandths(0));
    e.SetStudentContribution(m_contribution, RateSpec::FixedThousandths(0));
    e.SetGiftsContribution(m_gifts, RateSpec::FixedThousandths(0));
}

BOOL CEducationDtlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    const BOOL handled = CDetailDlg::OnCommand(wParam, lParam);
    // Notifications that arrive while the controls are still being filled go to the base class
    // only; acting on them would store half-loaded values.
    if (!m_loaded) return handled;
    if (id == kStudent && code == CBN_SELCHANGE) {
        // At CBN_SELCHANGE the edit part of a combo box still holds the old text, so the name is
        // taken by index and the student box is not read.
        const LRESULT selected = ::SendMessage(::GetDlgItem(m_hWnd, kStudent), CB_GETCURSEL, 0, 0);
        CMoxDoc* doc = GetPlan();
        // A description the user typed and has not left yet counts.
        m_description = ControlText(kDescription);
        if (doc && selected >= 0 && selected < doc->GetDependents().GetSize())
            ChooseStudent(doc->GetDependents().GetDependent(static_cast<int>(selected))->GetName());
    } else if (id == kStudent && code == CBN_EDITCHANGE) {
        // A name typed that is a child's chooses that child.
        const std::string typed = ControlText(kStudent);
        CMoxDoc* doc = GetPlan();
        for (int i = 0; doc && i < doc->GetDependents().GetSize(); ++i) {
            // The match is exact, case included: for a child named Anna, typing "Ann" does nothing
            // yet and the final "a" chooses her.
            if (doc->GetDependents().GetDependent(i)->GetName() != typed) continue;
            // Reads the other controls first, because ChooseStudent stores every member.
            UpdateData(TRUE);
            ChooseStudent(typed);
            break;
        }
    } else if (id == kStudent && code == CBN_KILLFOCUS) {
        // Leaving the box accepts a name that is no child's too; the description is then built
        // from whatever was typed.
        UpdateData(TRUE);
        UpdateDescription();
    } else if (code == BN_CLICKED && (id == kIncludeRoom || id == kIncludeBooks || id == kIncludeOther)) {
        // The first call stores the check box and refreshes the total, the second writes the
        // amounts back in their standard format. EnableCosts needs the first, since it looks at
        // the members.
        UpdateData(TRUE);
        UpdateData(FALSE);
        EnableCosts();
        const int edit = id == kIncludeRoom ? kRoom : id == kIncludeBooks ? kBooks : kOther;
        // Comes after EnableCosts, because a disabled window cannot take the focus.
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) ::SetFocus(::GetDlgItem(m_hWnd, edit));
    } else if (code == EN_KILLFOCUS && (id == kTuition || id == kRoom || id == kBooks || id == kOther)) {
        UpdateData(TRUE);
        UpdateData(FALSE);
    }
    return handled;
}

// Goes by the members and not by the check boxes, so the boxes must have been read before it is
// called.
void CEducationDtlDlg::EnableCosts() {
    ::EnableWindow(::GetDlgItem(m_hWnd, kRoom), m_includeRoom ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kBooks), m_includeBooks ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kOther), m_includeOther ? TRUE : FALSE);
}

void CEducationDtlDlg::OnEntryShown() {
    // Entries count from 0: 1 is the costs and 4 the summary, which is worked out anew each time
    // it is shown.
    if (GetCurrentPanel() == 1) EnableCosts();
    if (GetCurrentPanel() == 4) ShowSummary();
}

int CEducationDtlDlg::YearsLeft() const {
    const CStrDateA* events = GetPlanEvents();
    return EducationYearsLeft(m_edit.Working().GetStartDate().Resolve(events).GetYear(),
                              m_edit.Working().GetEndDate().Resolve(events).GetYear(), m_years, m_thisMonth.GetYear());
}

void CEducationDtlDlg::ShowSummary() {
    const EducationYear year = EducationOneYear(m_edit.Working());
    // The order must match the control ids in kOneYear and kAllYears, since one index runs through
    // all three.
    const CCell values[7] = {year.tuition, year.roomAndBoard, year.books, year.other, year.total, year.help, year.net};
    // The second column is one year's figure times the years left, with no inflation added: a net
    // 6,000 with 3 years left shows 18,000.
    const double left = YearsLeft();
    for (int i = 0; i < 7; ++i) {
        ::SetWindowText(::GetDlgItem(m_hWnd, kOneYear[i]),
                        FormatTemplate(m_summaryTemplates[i], AmountToString(values[i].Get())).c_str());
        ::SetWindowText(::GetDlgItem(m_hWnd, kAllYears[i]),
                        FormatTemplate(m_summaryTemplates[7 + i], AmountToString((values[i] * left).Get())).c_str());
    }
}

// Checks the student and the years against the plan. It reads the start date from the working
// copy, so callers run UpdateData(TRUE) first.
bool CEducationDtlDlg::ValidateFirstEntry() {
    const std::string student = TrimmedDependentName(m_student);
    CMoxDoc* doc = GetPlan();
    // Without a plan, 2999 serves as the plan's last year.
    const int planEnd = doc ? CSDate::EndOfPlan().Resolve(&doc->GetEventDates()).GetYear() : 2999;
    const CSDate start = m_edit.Working().GetStartDate().Resolve(GetPlanEvents());
    const uint32_t refusal =
        EducationFirstEntryRefusal(student, start.GetYear(), m_years, m_thisMonth.GetYear(), planEnd);
    if (refusal == 0) return true;
    // A name made only of spaces counts as missing: the box is emptied, and the focus returns to
    // it after the message. Other refusals leave the entry as typed.
    if (student.empty()) {
        m_student.clear();
        ::SetWindowText(::GetDlgItem(m_hWnd, kStudent), "");
    }
    MoxMessageBox(refusal, MB_OK | (student.empty() ? MB_ICONEXCLAMATION : 0), -1);
    if (student.empty()) ::SetFocus(::GetDlgItem(m_hWnd, kStudent));
    return false;
}

BOOL CEducationDtlDlg::NextPanel() {
    // Only the first entry is checked on the way forward. UpdateData stands first in the test
    // because the check needs the stored values.
    if (GetCurrentPanel() == 0 && (!UpdateData(TRUE) || !ValidateFirstEntry())) return FALSE;
    return CDetailDlg::NextPanel();
}

void CEducationDtlDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const EducationYear year = EducationOneYear(m_edit.Working());
    // A negative net means the help exceeds the cost, as with 12,000 of help against 10,000. The
    // user is told, but the expense is still kept.
    if (year.net < 0.0 || year.net * static_cast<double>(YearsLeft()) < 0.0)
        MoxMessageBox(kAidAboveCost, MB_OK | MB_ICONASTERISK, -1);
    // An expense being edited can be closed from its first entry, before NextPanel has had a
    // chance to check it.
    if (!m_edit.IsNew() && GetCurrentPanel() == 0 && !ValidateFirstEntry()) return;
    CMoxDoc* doc = GetPlan();
    // From here m_edit may be empty, which is why DoDataExchange tests it before touching the
    // copy.
    EndKeeping(m_edit.Keep(doc ? &doc->GetExpenseArray() : nullptr));
}

// Returns at most 511 characters, and an empty string when the control does not exist.
std::string CEducationDtlDlg::ControlText(int id) const {
    char text[512] = {};
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::GetWindowText(control, text, sizeof text);
    return text;
}
