#include "results/model/retirement_tables.h"

#include <cmath>
#include <vector>

#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"
#include "interview/model/person_states.h"
#include "portfolio/inv_port.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/ef_report_model.h"
#include "results/model/topic_frame.h"

namespace {

// A series value this close to zero counts as empty.
constexpr double kEmptyValue = 1e-7;
constexpr int kEmptyBit = 0;
constexpr int kHoldsBit = 1;

// String database: the tables' headings and labels.
constexpr uint32_t kPersonRetiresHeading = 37;
constexpr uint32_t kPersonRetirementHeading = 253;
constexpr uint32_t kPlanEndHeading = 254;
constexpr uint32_t kEmptyPortfolioText = 402;
constexpr uint32_t kEmptyOneYearText = 622;
constexpr uint32_t kInvestmentsLabel = 534;
constexpr uint32_t kOtherBalancesLabel = 535;
constexpr uint32_t kLoansLabel = 536;

struct Column {
    bool person;  // a person's retirement, else the plan's end
    bool spouse;
    CSDate date;
};

std::vector<Column> ChooseColumns(const CMoxDoc& doc, RetirementColumns asked) {
    std::vector<Column> columns;
    if (asked.self && WillRetireSelf(doc)) columns.push_back({true, false, RetirementColumnDate(doc, false)});
    if (asked.spouse && WillRetireSpouse(doc)) columns.push_back({true, true, RetirementColumnDate(doc, true)});
    if (asked.planEnd) columns.push_back({false, false, TopicDates::Of(doc).lastMonth});
    return columns;
}

void AddMoney(CReportDef& report, double amount) { report.AddMoneyCell(amount, true, 0, false); }

// The portfolio's value in the column, exact: each cell rounds it once as it
// shows it, and the total row shows the exact total rounded, not a sum of
// rounded rows. A person's column moves through the year to the retirement
// month.
double ValueInColumn(const CInvPort& portfolio, const Column& column, bool todaysDollars) {
    return column.person ? portfolio.ValueThroughYear(column.date, todaysDollars).Get()
                         : portfolio.ValueAt(column.date, todaysDollars).Get();
}

void AddTotalRow(CReportDef& report, const std::vector<double>& totals) {
    report.NewRow(kRowTotal);
    report.AddTextCell("");
    for (double total : totals) AddMoney(report, total);
    report.NewRow(kRowPlain);
}

// The years of from..to that hold the bit.
int CountYearsWithBit(const CYearFlagsA& table, int bit, CSDate from, CSDate to) {
    int count = 0;
    for (int year = from.GetYear(); year <= to.GetYear(); ++year)
        if (table.TestBitAt(CSDate(year, 1), bit)) ++count;
    return count;
}

// The last month of from..to whose emptiness tells of a portfolio's money: a
// person's portfolio passes to the surviving spouse from the year after its
// owner's death, and is empty from then on because it passed on.
CSDate LastOwnedMonth(const CMoxDoc& doc, const CInvPort* portfolio, CSDate to) {
    int death = 0;
    if (portfolio == doc.GetSelfTaxablePort() || portfolio == doc.GetSelfTaxDefPort())
        death = event_date::kYourDeath;
    else if (portfolio == doc.GetSpouseTaxablePort() || portfolio == doc.GetSpouseTaxDefPort())
        death = event_date::kSpouseDeath;
    else
        return to;
    const CSDate owned(CSDate::MakeSymbolic(death).Resolve(&doc.GetEventDates()).GetYear(), 12);
    return owned < to ? owned : to;
}

// A portfolio empty in some years of from..to after its first year with
// money (from itself when it holds none there but did before), while its
// owner lives: those years, counted as they are listed. The years before
// from belong to another sentence. A portfolio that never holds money up to
// to is one the household never opened: saying it is empty tells nothing.
void AddEmptyYearSentences(CMoxDoc& doc, CReportDef& report, const std::vector<CInvPort*>& portfolios, CSDate from,
                           CSDate last) {
    CYearFlagsA& table = AuditCells(doc);
    for (CInvPort* portfolio : portfolios) {
        MarkValueYears(doc, portfolio->GetValueEffect());
        const CSDate to = LastOwnedMonth(doc, portfolio, last);
        if (to < from) continue;
        if (table.FindFirstFlagged(kEmptyBit, false, CSDate(), to).IsUnset()) continue;
        CSDate first = table.FindFirstFlagged(kEmptyBit, false, from, to);
        if (first.IsUnsetOrInvalid()) first = from;
        if (table.TestBitBetween(kEmptyBit, first, to)) continue;
        std::string years;
        table.ListYearsWithFlag(years, kEmptyBit, true, first, to);
        const int count = CountYearsWithBit(table, kEmptyBit, first, to);
        if (count == 1)
            report.AddDbFormatRow(kEmptyOneYearText, {portfolio->GetCaption(true), years});
        else
            report.AddDbFormatRow(kEmptyPortfolioText, {portfolio->GetCaption(true), years, FormatInt(count)});
    }
    report.NewRow(kRowPlain);
}

}  // namespace

void AddRetirementValueTable(CMoxDoc& doc, CReportDef& report, RetirementColumns asked, CSDate from, CSDate to) {
    const std::vector<Column> columns = ChooseColumns(doc, asked);
    if (columns.empty()) return;
    const bool todaysDollars = report.GetOptions().todaysDollars;
    const CInfo& info = doc.GetInfo();

    report.NewRow(kRowColumnHeading);
    report.AddTextCell("");
    for (const Column& column : columns)
        if (column.person) report.AddTextCell(column.spouse ? info.GetSpousePossessive() : info.GetYourPossessive());
    report.KeepProvisionalRows();
    report.NewRow(kRowColumnHeading);
    report.AddTextCell("");
    for (const Column& column : columns) report.AddDbTextCell(column.person ? kPersonRetiresHeading : kPlanEndHeading);

    const std::vector<CInvPort*> portfolios = doc.GetProjection().ListedPortfolios();
    std::vector<double> totals(columns.size(), 0.0);
    for (CInvPort* portfolio : portfolios) {
        report.NewRow(kRowDetail);
        report.AddTextCell(portfolio->GetCaption(true));
        for (size_t i = 0; i < columns.size(); ++i) {
            const double value = ValueInColumn(*portfolio, columns[i], todaysDollars);
            AddMoney(report, value);
            totals[i] += value;
        }
    }
    AddTotalRow(report, totals);
    if (!from.IsUnsetOrInvalid()) AddEmptyYearSentences(doc, report, portfolios, from, to);
}

void AddRetirementAssetsTable(CMoxDoc& doc, CReportDef& report, RetirementColumns asked) {
    const std::vector<Column> columns = ChooseColumns(doc, asked);
    if (columns.empty()) return;
    const int flags = ReportSumFlags(report);
    const CInfo& info = doc.GetInfo();

    report.NewRow(kRowColumnHeading);
    report.AddTextCell("");
    for (const Column& column : columns) {
        if (column.person)
            report.AddDbFormatCell(kPersonRetirementHeading,
                                   {column.spouse ? info.GetSpousePossessive() : info.GetYourPossessive()});
        else
            report.AddDbTextCell(kPlanEndHeading);
    }

    std::vector<double> totals(columns.size(), 0.0);
    struct Line {
        uint32_t label;
        EffectList list;
        CFlagSet kinds;
        double sign;
    };
    const Line lines[] = {
        {kInvestmentsLabel, EffectList::Balances, EffKindsInvestments(), 1.0},
        {kOtherBalancesLabel, EffectList::Balances, EffKindsBalancesOutsidePortfolios(), 1.0},
        {kLoansLabel, EffectList::Debts, AllLoanKinds(), -1.0},
    };
    for (const Line& line : lines) {
        report.NewRow(kRowDetail);
        report.AddDbTextCell(line.label);
        if (line.sign < 0) report.SetCellIndent(2);
        EffectSelector selector;
        selector.AttachKinds(&doc.GetEffectList(line.list), line.kinds);
        for (size_t i = 0; i < columns.size(); ++i) {
            // A person's column at the retirement month, as the value table's.
            const Column& column = columns[i];
            const double value = column.person ? selector.SumThroughYear(column.date, flags).Get()
                                               : selector.SumAtDate(column.date, flags).Get();
            if (line.sign < 0)
                report.AddMinusMoneyCell(value);
            else
                AddMoney(report, value);
            totals[i] += line.sign * value;
        }
    }
    AddTotalRow(report, totals);
}

CSDate RetirementColumnDate(const CMoxDoc& doc, bool spouse) {
    const CStrDateA* events = &doc.GetEventDates();
    const TopicDates dates = TopicDates::Of(doc);
    CSDate retirement = (spouse ? CSDate::SpouseRetire() : CSDate::YouRetire()).Resolve(events);
    if (!(retirement > dates.today)) retirement = dates.today;
    const CSDate endLess1 = dates.planEnd.MinusMonths(1);
    return retirement < endLess1 ? retirement : endLess1;
}

void MarkValueYears(CMoxDoc& doc, const CCellA* series) {
    CYearFlagsA& table = AuditCells(doc);
    for (int i = 0; i < table.GetCount(); ++i) {
        const double value = series != nullptr ? series->GetAtDate(table.DateOfIndex(i)).Get() : 0.0;
        CYearFlags& year = table.At(i);
        year.SetFlag(kEmptyBit, series == nullptr || std::abs(value) <= kEmptyValue);
        year.SetFlag(kHoldsBit, series != nullptr && value > kEmptyValue);
    }
}
