/*
 * Edits the tax rates before retirement by one of two methods: an estimate from province and
 * bracket, or figures from tax returns. The constructor loads them into m_entry, which
 * DoDataExchange moves to and from the controls and, on saving, passes to StoreTaxRateEntry. The
 * province and bracket lists are handled apart: FillLists fills them and Selected reads them. The
 * statement is built from m_entry, so it is refreshed after each store. Whether the plan has a
 * spouse is asked again wherever it matters.
 */
#include "pages/taxes_page.h"

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "pages/pages_ids.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CTaxesDlgCan, CBookDlg)

namespace {

using namespace taxes_page_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr uint32_t kOnePersonStatementId = 50084;
constexpr UINT kTooHighMessage = 6755;
// The spouse's controls a plan without a spouse hides: list, rate, their
// labels and "%", the three figures and their heading.
constexpr int kSpouseControls[] = {CTaxesDlgCan::kSpouseBracket,
                                   8100,
                                   CTaxesDlgCan::kSpouseRate,
                                   8102,
                                   8119,
                                   CTaxesDlgCan::kSpouseIncome,
                                   CTaxesDlgCan::kSpouseTax,
                                   CTaxesDlgCan::kSpouseQuebecTax,
                                   8104};

// No plan counts as no spouse.
bool PlanHasSpouseNow(const CMoxDoc* doc) { return doc && doc->HasSpouse(); }

double Whole(CCell amount) { return amount.Value(); }

}  // namespace

CTaxesDlgCan::CTaxesDlgCan() : CBookDlg(kTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kStatement, RUNTIME_CLASS(C3DTxtReport)},
        {kYourRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kSpouseRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kYourIncome, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kSpouseIncome, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kYourTax, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kSpouseTax, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kYourQuebecTax, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kSpouseQuebecTax, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kFrame, RUNTIME_CLASS(C3DFrmNorm)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kTaxDisplayFrame, kTaxVisiblePart};
    static const TabEntry panels[] = {
        {kTabRowIsTab, 0, 0, nullptr, kEstimatePanel, 0, 0}, {kTabRowIsTab, 0, 0, nullptr, kReturnsPanel, 0, 0}, {}};
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    if (CMoxDoc* doc = GetPlan()) m_entry = LoadTaxRateEntry(*doc);
}

BOOL CTaxesDlgCan::OnInitDialog() {
    CBookDlg::OnInitDialog();
    if (PlanHasSpouseNow(GetPlan())) {
        // The template must be taken from the control before FillStatement writes the finished
        // sentence over it.
        if (CWnd* statement = GetDlgItem(kStatement)) m_statementTemplate = statement->GetWindowText();
    } else {
        for (int id : kSpouseControls) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        // The wording for one person replaces the control's own. It is also written to the control
        // at once, because FillStatement leaves the text alone when the plan is not in table mode.
        m_statementTemplate = ResText(kOnePersonStatementId);
        ::SetDlgItemText(m_hWnd, kStatement, m_statementTemplate.c_str());
    }
    // Must come before FillLists, which selects this index. Regions count from 0, so an index
    // equal to the count is already out of range.
    if (m_entry.province >= AppTaxRateTable().GetRegionCount()) {
        // A province the table no longer has becomes its first region.
        m_entry.province = 0;
        // Both records are corrected as well, so that the plan agrees with the region the list
        // will show.
        if (CMoxDoc* doc = GetPlan()) {
            doc->GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetProvince(0);
            doc->GetTaxInfo(false, TaxPeriod::BeforeRetirement).SetProvince(0);
        }
    }
    FillLists();
    FillStatement();
    ShowMethodPanel(m_entry.method);
    ::SetFocus(::GetDlgItem(m_hWnd, m_entry.method == 0 ? kEstimate : kReturns));
    return FALSE;
}

void CTaxesDlgCan::FillLists() {
    const CTaxRateTable& table = AppTaxRateTable();
    const HWND provinces = ::GetDlgItem(m_hWnd, kProvince);
    ::SendMessage(provinces, CB_RESETCONTENT, 0, 0);
    // Item i is region i.
    for (uint32_t region = 0; region < table.GetRegionCount(); ++region)
        ::SendMessage(provinces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.GetRegionName(region).c_str()));
    ::SendMessage(provinces, CB_SETCURSEL, m_entry.province, 0);
    // Both lists get the same texts. The selection is set after the items are added, because
    // selecting an index that is not in the list clears the selection.
    const std::vector<std::string> brackets = TaxBracketTexts();
    for (const auto& [id, bracket] :
         {std::pair{kYourBracket, m_entry.you.bracket}, std::pair{kSpouseBracket, m_entry.spouse.bracket}}) {
        const HWND list = ::GetDlgItem(m_hWnd, id);
        ::SendMessage(list, CB_RESETCONTENT, 0, 0);
        for (const std::string& text : brackets)
            ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessage(list, CB_SETCURSEL, bracket, 0);
    }
}

void CTaxesDlgCan::FillStatement() {
    const CMoxDoc* doc = GetPlan();
    // Only a plan in table mode has its statement rewritten. The cast is needed because GetTaxInfo
    // cannot be called on a const document, and the record is only asked for its mode here.
    if (!doc || !const_cast<CMoxDoc*>(doc)->GetTaxInfo(true, TaxPeriod::BeforeRetirement).IsTableMode()) return;
    ::SetDlgItemText(m_hWnd, kStatement,
                     TaxStatement(m_statementTemplate, m_entry, PlanHasSpouseNow(GetPlan())).c_str());
}

void CTaxesDlgCan::ShowMethodPanel(int method) {
    ShowPanel(method == 0 ? 0 : 1, FALSE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kEnterAmounts), method == 0 ? SW_HIDE : SW_SHOW);
    // Showing a panel can bring its spouse controls back, so they are hidden again after every
    // switch.
    if (!PlanHasSpouseNow(GetPlan()))
        for (int id : kSpouseControls) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
}

int CTaxesDlgCan::Selected(int list) const {
    const auto chosen = ::SendMessage(::GetDlgItem(m_hWnd, list), CB_GETCURSEL, 0, 0);
    // A list without a selection gives -1, which is passed on to StoreTaxRateEntry as it is.
    return chosen == CB_ERR ? -1 : static_cast<int>(chosen);
}

void CTaxesDlgCan::ExchangeReturn(CDataExchange* dx, TaxPersonEntry& person, int income, int tax, int quebecTax) {
    // Works on copies, and the person takes the three figures only after the loop. Starting from
    // the person's values means the rate check has all three numbers from the first field on.
    double figures[3] = {Whole(person.totalIncome), Whole(person.incomeTax), Whole(person.quebecTax)};
    const int ids[3] = {income, tax, quebecTax};
    for (int i = 0; i < 3; ++i) {
        DDX_Amount(dx, ids[i], figures[i], 0);
        std::string rate, highest;
        // The check runs after each field, so a message about too high a rate points to the field
        // just read.
        if (!TaxReturnRateTooHigh(figures[1], figures[2], figures[0], &rate, &highest)) continue;
        MoxMessageBoxFmt(kTooHighMessage, MB_OK, FALSE, rate.c_str(), highest.c_str());
        // Names the field the failure belongs to, so it must come before Fail(), which leaves the
        // exchange by exception as in MFC. The person then keeps the earlier figures.
        dx->PrepareEditCtrl(ids[i]);
        dx->Fail();
    }
    person.totalIncome = figures[0];
    person.incomeTax = figures[1];
    person.quebecTax = figures[2];
}

void CTaxesDlgCan::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    CMoxDoc* doc = GetPlan();
    const bool spouse = PlanHasSpouseNow(GetPlan());
    DDX_Radio(dx, kEstimate, m_entry.method);
    // DDX_Percent works on doubles, so the rates pass through locals and return to m_entry only on
    // a save with a plan.
    double yourRate = m_entry.you.rate.Value(), spouseRate = m_entry.spouse.rate.Value();
    DDX_Percent(dx, kYourRate, yourRate, 0);
    DDX_Percent(dx, kSpouseRate, spouseRate, 0);
    // The mode comes from the first person's record in the plan as it stands before this save, not
    // from the radio choice read above.
    const bool ownFigures = doc && !doc->GetTaxInfo(true, TaxPeriod::BeforeRetirement).IsTableMode();
    if (dx->m_bSaveAndValidate && ownFigures) {
        ExchangeReturn(dx, m_entry.you, kYourIncome, kYourTax, kYourQuebecTax);
        // Without a spouse the hidden fields are not read, and the spouse's figures stay as
        // loaded.
        if (spouse) ExchangeReturn(dx, m_entry.spouse, kSpouseIncome, kSpouseTax, kSpouseQuebecTax);
    } else {
        struct Figure {
            int id;
            CCell* value;
        };
        const Figure figures[] = {
            {kYourTax, &m_entry.you.incomeTax},       {kSpouseTax, &m_entry.spouse.incomeTax},
            {kYourQuebecTax, &m_entry.you.quebecTax}, {kSpouseQuebecTax, &m_entry.spouse.quebecTax},
            {kYourIncome, &m_entry.you.totalIncome},  {kSpouseIncome, &m_entry.spouse.totalIncome}};
        // Runs when filling the controls, and also when saving in table mode. In the second case
        // the figures are read without the rate check.
        for (const Figure& figure : figures) {
            double amount = figure.value->Value();
            DDX_Amount(dx, figure.id, amount, 0);
            *figure.value = amount;
        }
    }
    if (!dx->m_bSaveAndValidate || !doc) return;
    m_entry.you.rate = yourRate;
    m_entry.spouse.rate = spouseRate;
    // Copied after the assignment, so the comparisons below set one CCell against another and
    // notice only a change made by StoreTaxRateEntry, not one made by converting from double.
    const CCell yourTyped = m_entry.you.rate, spouseTyped = m_entry.spouse.rate;
    StoreTaxRateEntry(*doc, m_entry, Selected(kYourBracket), Selected(kSpouseBracket), Selected(kProvince));
    // A rate the record recomputed shows as the record holds it.
    if (m_entry.you.rate != yourTyped) SetPercentText(::GetDlgItem(m_hWnd, kYourRate), m_entry.you.rate.Value(), 0);
    // The spouse's field is hidden in a plan without a spouse, so it is not rewritten there.
    if (spouse && m_entry.spouse.rate != spouseTyped)
        SetPercentText(::GetDlgItem(m_hWnd, kSpouseRate), m_entry.spouse.rate.Value(), 0);
    // Comes last, so that the sentence uses the entry as the store left it.
    FillStatement();
}

BOOL CTaxesDlgCan::OnCommand(WPARAM wParam, LPARAM lParam) {
    // BN_CLICKED is 0, a code that menu commands carry too, so the id is tested as well. Only the
    // panel switches here: m_entry.method follows at the next save.
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kEstimate || LOWORD(wParam) == kReturns))
        ShowMethodPanel(LOWORD(wParam) == kEstimate ? 0 : 1);
    return CBookDlg::OnCommand(wParam, lParam);
}
