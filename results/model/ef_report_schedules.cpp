// The schedule lines: RRSP limits by person (18), savings by portfolio
// (30), each portfolio's roll-forward (53), and the withdrawals of the
// taxable portfolios (70), of one portfolio (71) and what they leave for
// expenses (72).

#include "core/app_constants.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/ef_report_model.h"

using namespace ef_item;

namespace ef_schedules_file {

// Builds the report items for the limit, savings, roll-forward and withdrawal lines. The builders
// select effects by list, kinds and the portfolio they come from or go to, and add them as items
// in the order they are to be shown. Where a total decides whether a block appears, or is needed
// to work out rows above it, it is made early with MakeItem and put in its place later by Append.
// Net amounts and inflation are worked out on new series or copies, so the series behind other
// items stay as they were.
constexpr uint32_t kRrspLimitsLabel = 50112;
constexpr uint32_t kSavingsScheduleLabel = 6575;
constexpr uint32_t kPaidInForYouLabel = 6576;
constexpr uint32_t kTotalWithdrawalLabel = 6595;
constexpr uint32_t kLessTaxesLabel = 6535;
constexpr uint32_t kNetAfterTaxesLabel = 6546;
constexpr uint32_t kInflationLabel = 6530;

// A copy of the series, without the list links and names of the original.
std::unique_ptr<CEffect> CopyOf(const CEffect* series) {
    // A null series gives an empty one, not a null pointer, so callers can add to or subtract from
    // the result without a check.
    auto copy = std::make_unique<CEffect>();
    if (series != nullptr) {
        copy->Create("", series->GetKinds(), series->GetStart(), series->GetEnd(), nullptr, nullptr, nullptr);
        // The copy was just created over the same dates, so the values fit without kExtendRange.
        copy->AddSeries(*series, 0);
    }
    return copy;
}

}  // namespace ef_schedules_file

using namespace ef_schedules_file;

double CEFReportModel::InflationRate() const {
    const CDocNamedRates& rates = m_doc.GetNamedRates();
    // The first named rate serves as inflation, as a fraction: 0.03 for three percent. With no
    // rates the result is 0, and dividing by 1 + rate then changes nothing.
    return rates.GetCount() > 0 ? rates.GetRate(0).Get() : 0.0;
}

void CEFReportModel::ExpandRrspLimits() {
    AddPlain(kHeading, static_cast<int>(kRrspLimitsLabel), 18);
    const int choice = PersonChoice();
    // A choice of 1 leaves out the spouse and 2 leaves out the first person; any other value lists
    // both, if there is a spouse.
    if (choice != 2) AddRrspLimitRows(1, 18);
    if (choice != 1 && HasSpouse()) AddRrspLimitRows(2, 18);
}

void CEFReportModel::AddRrspLimitRows(int person, uint16_t line) {
    if (person != 1 && person != 2) return;
    const bool self = person == 1;
    // These series belong to the document and may be stale, so each is brought up to date before
    // use. The pointers are not owned here: anything to be altered must be copied first, as the
    // limit is below.
    auto series = [this](DocSeries which) -> CEffect* {
        CSumEff& computed = m_doc.GetSeries(which);
        computed.RecalcIfDirty();
        return &computed;
    };
    CEffect* limit = series(self ? DocSeries::RrspLimitSelf : DocSeries::RrspLimitSpouse);
    CEffect* contribution = series(self ? DocSeries::RrspContributionSelf : DocSeries::RrspContributionSpouse);
    CEffect* room = series(self ? DocSeries::RrspRoomSelf : DocSeries::RrspRoomSpouse);
    CEffect* adjustment = series(self ? DocSeries::PensionAdjustmentSelf : DocSeries::PensionAdjustmentSpouse);
    const bool details = !TotalsOnly();
    // The room left: contributions stop the year before the person reaches
    // the first age of minimum withdrawals.
    std::unique_ptr<CEffect> left;
    if (details) {
        left = CopyOf(limit);
        left->SubtractSeries(*contribution, CCellA::kExtendRange);
        const CInfo& people = m_doc.GetInfo();
        const CSDate birth = self ? people.GetBirthDate() : people.GetSpouseBirthDate();
        const CAppConstants* constants = GetAppConstants();
        // The end is counted from the birth date: a first age of 72 gives 71 * 12 = 852 months,
        // the 71st birthday. If the constants or the birth date are missing, the end is left as it
        // is.
        if (constants != nullptr && !birth.IsUnsetOrInvalid())
            left->SetEnd(birth.PlusMonths((constants->GetMinDistribution().firstAge - 1) * 12));
        // This item only points to the series; the last item of the block takes ownership of the
        // same one. The two must therefore stay in the model together, and the series must not be
        // changed between them.
        AddItem(kLineTotal, left.get(), nullptr, 50229, Base() | kPreviousYear | kBareLabel | kKeep | kNoBlankAfter,
                line);
    }
    // kFixed keeps the rows of this calculation in the order added, since LayoutRows would
    // otherwise sort them by label. kZero means they get no drill-down.
    AddItem(kDetail, room, nullptr, 50230, Base() | kPreviousYear | kZero | kFixed, 0);
    AddItem(kDetail, adjustment, nullptr, 50231, Base() | kNegated | kPreviousYear | kZero | kFixed, 0);
    if (details && m_options->todaysDollars) {
        auto inflation = CopyOf(limit);
        inflation->ApplyToAll(CCell(InflationRate()));
        if (m_yearDate.IsUnsetOrInvalid()) inflation->SetAt(0, 0.0);
        // The copy brought along the kinds of the limit, which would mark this row as one.
        inflation->SetKinds(EffKindsSubtotal());
        AddItem(kDetail, std::move(inflation), nullptr, static_cast<int>(kInflationLabel),
                Base() | kOwnsSeries | kNegated | kFixed, 0);
    }
    const CInfo& people = m_doc.GetInfo();
    std::string label = ResText(50232);
    FormatInPlace(label, self ? people.GetYourPossessive() : people.GetSpousePossessive());
    AddItem(kLineTotal, limit, nullptr, label, Base() | kBareLabel | kNoBlankAfter, line);
    AddItem(kDetail, contribution, nullptr, 50233, Base() | kNegated | kZero | kFixed, 0);
    if (details) AddItem(kLineTotal, std::move(left), nullptr, 50234, Base() | kOwnsSeries | kBareLabel | kKeep, line);
}

void CEFReportModel::ExpandSavingsSchedule() {
    // What the household sets aside itself, into each portfolio: every
    // saving the projection makes, the RESPs' included whether an account
    // carries them or not. What an employer or the government pays in for
    // it follows the total on a row of its own.
    AddPlain(kHeading, static_cast<int>(kSavingsScheduleLabel), 30);
    // One item per portfolio is enough: LayoutRows turns it into a subheading, a row per effect
    // and a line total, and skips a portfolio whose selector matches nothing.
    for (CEffGen* portfolio : ShownPortfolios())
        AddItem(kSelectorLine, nullptr, Select(EffectList::Outflows, EffKindsOwnSavings(), nullptr, portfolio),
                portfolio->GetName(), Base(), 30);
    // The total selects afresh by m_filter; it is not summed from the portfolio items above.
    AddItem(kSectionTotal, nullptr, Select(EffectList::Outflows, EffKindsOwnSavings(), nullptr, m_filter),
            static_cast<int>(kSavingsScheduleLabel), Base(), 30);
    AddItem(kLineTotal, nullptr, Select(EffectList::Outflows, EffKindsPaidInForYou(), nullptr, m_filter),
            static_cast<int>(kPaidInForYouLabel), Base() | kBareLabel | kTestZero, 0);
}

// AddPortfolioValueRows sums a person's ending balance over this same list, so the blocks shown
// and their total agree only while both use it.
std::vector<CEffGen*> CEFReportModel::RolledForwardPortfolios() const {
    // Without a spouse every portfolio but the spouse's is the household's,
    // whatever the person choice, the children's education portfolios too:
    // the total ending balance counts them.
    const int choice = HasSpouse() ? PersonChoice() : 0;
    std::vector<CEffGen*> shown;
    for (CEffGen* portfolio : ShownPortfolios())
        if (choice == 0 || IsOwnPortfolio(portfolio, choice)) shown.push_back(portfolio);
    return shown;
}

void CEFReportModel::ExpandPortfolioRollForward() {
    for (CEffGen* portfolio : RolledForwardPortfolios()) AddPortfolioBlock(portfolio);
}

void CEFReportModel::AddPortfolioBlock(CEffGen* portfolio) {
    // A person's view lists only the person's own portfolios, each whole:
    // the taxable one's balance and flows carry no owner's kinds, and what
    // anyone pays into it moves its balance.
    const CFlagSet person;
    const CFlagSet balances = person | EffKindsInvestments();
    AddPlain(kHeading, portfolio->GetName(), 53);
    const uint32_t beginningFlags = Base() | kPreviousYear | kKeep | kNoBlankAfter;
    // The opening balance is the same selection as the ending one, read with kPreviousYear. The
    // pointer stays good while more items are added, because the model's list holds pointers to
    // items, not the items themselves.
    CReportItem* beginning =
        &AddItem(kLineTotal, nullptr, Select(EffectList::Balances, balances, portfolio), 6502, beginningFlags, 53);
    uint32_t zero = 0;
    // With no balance to open with, kZero goes on this item and, through zero, on the flow rows
    // below, so that none of them drills down.
    if (beginning->GetEffect() == nullptr) {
        beginning->SetFlags(beginning->GetFlags() | kZero);
        zero = kZero;
    } else if (m_options->todaysDollars && m_yearDate.IsUnsetOrInvalid() && beginning->TestFlags(kOwnsSeries)) {
        CEffect& series = *beginning->GetEffect();
        series.SetAt(0, series[0].Get() / (1.0 + InflationRate()));
    }
    // What a dead spouse's portfolio passed on leaves it among its
    // withdrawals and reaches the survivor's among its deposits.
    const CFlagSet depositKinds = person | EffKindsReinvestments() | EffKindsSavings();
    auto deposits = Select(EffectList::Outflows, depositKinds, nullptr, portfolio);
    // This has to come before the selector is moved into the item. It returns null when nothing
    // was passed on, and the row then rests on the selector alone.
    CShownEffect passedIn = WithPassedOn(*deposits, depositKinds, nullptr, portfolio);
    AddItem(kDetail, std::move(passedIn), std::move(deposits), 6556, Base() | kKeep | zero, 22);
    AddItem(kDetail, nullptr, Select(EffectList::Outflows, EffKindsRrspLoanRepayments(), nullptr, portfolio), 50255,
            Base() | zero, 80);
    AddItem(kDetail, nullptr, Select(EffectList::Inflows, EffKindsInvestmentGains(), portfolio), 6557,
            Base() | kKeep | zero, 0);
    AddItem(kDetail, nullptr, Select(EffectList::Outflows, person | EffKindsTaxPortfolioGains(), portfolio), 6534,
            Base() | kNegated | zero, 0);
    const CFlagSet withdrawalKinds = person | EffKindsWithdrawals();
    // Deposits name the portfolio as the destination, withdrawals as the source, and the passed-on
    // amounts follow the same sides.
    auto withdrawals = Select(EffectList::Inflows, withdrawalKinds, portfolio);
    CShownEffect passedOut = WithPassedOn(*withdrawals, withdrawalKinds, portfolio, nullptr);
    AddItem(kDetail, std::move(passedOut), std::move(withdrawals), 6537, Base() | kNegated | kKeep | zero, 0);
    // Made now but appended last: the subtotal below is worked out from its series, yet both
    // inflation rows must stand above it.
    auto ending = MakeItem(kLineTotal, nullptr, Select(EffectList::Balances, balances, portfolio), 6511,
                           Base() | kBareLabel | kZero | kKeep, 53);
    auto present = Select(EffectList::Balances, balances, portfolio);
    if (!TotalsOnly() && m_options->todaysDollars && IsPresent(*present) && beginning->GetEffect() != nullptr) {
        // What inflation takes of the year's opening balance, in today's
        // dollars.
        const CEffect& opening = *beginning->GetEffect();
        const double rate = InflationRate();
        auto inflation = NewSeries(EffKindsSubtotal());
        // The series starts a year after the opening one, so entry k takes its loss from the
        // balance a year earlier. If the opening series is too short for that, the inflation stays
        // an empty series.
        const CSDate from = opening.GetStart().PlusMonths(12);
        if (!(from > opening.GetEnd())) {
            inflation->Create("", EffKindsSubtotal(), from, opening.GetEnd(), nullptr, nullptr, nullptr);
            // The loss is measured in the later year's money: 1,030 at a rate of 0.03 gives 1,030
            // * 0.03 / 1.03 = 30.
            for (int k = 0; k < inflation->GetCount(); ++k) inflation->SetAt(k, opening[k].Get() * rate / (1.0 + rate));
            if (m_yearDate.IsUnsetOrInvalid()) inflation->SetAt(0, 0.0);
        }
        auto subtotal = CopyOf(ending->GetEffect());
        // The subtotal is the ending balance before inflation is taken off: an ending 1,000 and a
        // loss of 30 show as 1,030, less 30, then 1,000. The sum must be done before the inflation
        // series is moved into its own item.
        subtotal->AddSeries(*inflation, CCellA::kExtendRange);
        AddItem(kLineTotal, std::move(subtotal), nullptr, 61317,
                Base() | kOwnsSeries | kBareLabel | kInTodaysDollars | kZero | kKeep | kNoBlankAfter, 53);
        AddItem(kDetail, std::move(inflation), nullptr, static_cast<int>(kInflationLabel),
                Base() | kOwnsSeries | kNegated | kInTodaysDollars | kKeep, 0);
    }
    Append(std::move(ending));
}

CShownEffect CEFReportModel::WithPassedOn(EffectSelector& row, const CFlagSet& kinds, CEffGen* from,
                                          CEffGen* to) const {
    auto passed = Select(EffectList::Transfers, EffKindsPassedOn(), from, to);
    // Null tells the caller that there is nothing to add, which spares building a sum equal to the
    // row itself.
    if (!passed->AnyNonZeroBetween(CSDate(), CSDate())) return nullptr;
    auto sum = NewSeries(kinds);
    AddInto(*sum, row);
    AddInto(*sum, *passed);
    // Read as the row's own effects are: the portfolio made it, or it went
    // into the portfolio.
    sum->SetGenerator(from);
    sum->SetCounterpart(to);
    return sum;
}

void CEFReportModel::ExpandTaxableWithdrawals() {
    for (CEffGen* portfolio :
         {static_cast<CEffGen*>(m_doc.GetSelfTaxablePort()), static_cast<CEffGen*>(m_doc.GetSpouseTaxablePort()),
          static_cast<CEffGen*>(m_doc.GetJointTaxablePort())})
        if (portfolio != nullptr) AddWithdrawalDetailRows(portfolio, 70);
}

void CEFReportModel::AddWithdrawalDetailRows(CEffGen* portfolio, uint16_t line) {
    auto total = MakeItem(kLineTotal, nullptr, Select(EffectList::Inflows, EffKindsWithdrawals(), portfolio),
                          static_cast<int>(kTotalWithdrawalLabel), Base() | kBareLabel | kKeep | kNoBlankAfter, line);
    // The total is made before anything is added, so a portfolio without withdrawals leaves no
    // empty heading behind.
    if (total->GetEffect() == nullptr) return;
    AddPlain(kHeading, portfolio->GetName(), line);
    AddItem(kDetail, nullptr, Select(EffectList::Inflows, EffKindsWithdrawalsTaxFree(), portfolio), 6550, Base(), 0);
    AddItem(kDetail, nullptr, Select(EffectList::Inflows, EffKindsWithdrawalsTaxable(), portfolio), 6584, Base(), 0);
    // Append places the total below its details. The item itself does not move in memory, so its
    // series can still be read from here.
    const CEffect* withdrawn = Append(std::move(total)).GetEffect();
    const CEffect* taxes = AddItem(kDetail, nullptr, Select(EffectList::Outflows, EffKindsTaxWithdrawals(), portfolio),
                                   static_cast<int>(kLessTaxesLabel), Base() | kNegated | kNoBlankAfter, 0)
                               .GetEffect();
    // The net is taken on a copy, as the total row still shows the original: 50,000 withdrawn less
    // 12,000 of taxes leaves 38,000, while the total stays at 50,000.
    auto net = CopyOf(withdrawn);
    if (taxes != nullptr) net->SubtractSeries(*taxes, CCellA::kExtendRange);
    AddItem(kLineTotal, std::move(net), nullptr, static_cast<int>(kNetAfterTaxesLabel),
            Base() | kOwnsSeries | kBareLabel | kInTodaysDollars | kKeep, line);
}

void CEFReportModel::ExpandFilteredWithdrawals() {
    // Without a portfolio there is nothing to show.
    if (m_filter == nullptr) return;
    const CFlagSet person = PersonKinds();
    auto total = MakeItem(kLineTotal, nullptr, Select(EffectList::Inflows, person | EffKindsWithdrawals(), m_filter),
                          static_cast<int>(kTotalWithdrawalLabel), Base() | kBareLabel | kKeep | kNoBlankAfter, 71);
    if (total->GetEffect() == nullptr) return;
    AddPlain(kHeading, m_filter->GetName(), 71);
    AddItem(kDetail, nullptr, Select(EffectList::Inflows, person | EffKindsWithdrawalsTaxFree(), m_filter), 4037,
            Base(), 0);
    AddItem(kDetail, nullptr, Select(EffectList::Inflows, person | EffKindsWithdrawalsTaxable(), m_filter), 6584,
            Base(), 0);
    const CEffect* withdrawn = Append(std::move(total)).GetEffect();
    auto deductions = NewSeries();
    // The plain label is written as uint32_t so that both pairs have the same type, which the
    // braced list needs.
    for (const auto& [kinds, label] : {std::pair{EffKindsTaxWithdrawals(), kLessTaxesLabel},
                                       std::pair{EffKindsEarlyWithdrawalPenalty(), uint32_t{6531}}}) {
        const CEffect* deduction = AddItem(kDetail, nullptr, Select(EffectList::Outflows, person | kinds, m_filter),
                                           static_cast<int>(label), Base() | kNegated | kNoBlankAfter, 0)
                                       .GetEffect();
        if (deduction != nullptr) deductions->AddSeries(*deduction, CCellA::kExtendRange);
    }
    auto net = CopyOf(withdrawn);
    // Without deductions the net stays an exact copy of the withdrawals, its range included.
    if (deductions->HasNonZeroBetween(CSDate(), CSDate())) net->SubtractSeries(*deductions, CCellA::kExtendRange);
    AddItem(kLineTotal, std::move(net), nullptr, static_cast<int>(kNetAfterTaxesLabel),
            Base() | kOwnsSeries | kBareLabel | kInTodaysDollars | kKeep, 71);
}

void CEFReportModel::ExpandWithdrawalsLeft() {
    const CFlagSet person = PersonKinds();
    uint32_t deductionFlags = Base() | kNegated | kBareLabel | kNoBlankAfter;
    // No portfolio is named here, so this covers withdrawals from all of them. The total stands at
    // the top as a heading, and the deductions follow it.
    auto withdrawn = MakeItem(kHeading, nullptr, Select(EffectList::Inflows, person | EffKindsWithdrawals()),
                              static_cast<int>(kTotalWithdrawalLabel), Base() | kKeep, 72);
    // Unlike the blocks by portfolio, this one is shown even without withdrawals: an empty series
    // takes their place, and kZero keeps the deductions from drilling down in the totals-only
    // layout.
    if (withdrawn->GetEffect() == nullptr) {
        withdrawn = MakeItem(kHeading, NewSeries(), nullptr, static_cast<int>(kTotalWithdrawalLabel),
                             Base() | kOwnsSeries | kKeep, 72);
        deductionFlags |= kZero;
    }
    auto net = CopyOf(Append(std::move(withdrawn)).GetEffect());
    for (const auto& [kinds, label] : {std::pair{EffKindsWithdrawalTaxesAndPenalties(), uint32_t{6536}},
                                       std::pair{EffKindsInvestMinDistribution(), uint32_t{6533}}}) {
        const CEffect* deduction = AddItem(kLineTotal, nullptr, Select(EffectList::Outflows, person | kinds),
                                           static_cast<int>(label), deductionFlags, 0)
                                       .GetEffect();
        // Each deduction comes off the running net as its row is added: 50,000 less 12,000 and
        // then 8,000 leaves 30,000 for the section total. A missing one leaves the net alone.
        if (deduction != nullptr) net->SubtractSeries(*deduction, CCellA::kExtendRange);
    }
    AddItem(kSectionTotal, std::move(net), nullptr, 6547, Base() | kOwnsSeries | kBareLabel | kInTodaysDollars | kKeep,
            0);
}
