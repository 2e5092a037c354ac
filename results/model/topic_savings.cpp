// Report 84, the savings analysis: years the retirement goal held savings
// back, the registered-plan contributions and their problems (above the
// RRSP limit, little use of it, the children's education savings), and the
// years of saving while earning a salary.

#include <vector>

#include "core/app_constants.h"
#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/doc_series.h"
#include "core/effect_selector.h"
#include "core/generator_selector.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/typed_values.h"
#include "core/utilities_growth.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"
#include "plan/expense.h"
#include "portfolio/child_port.h"
#include "results/model/topic_frame.h"
#include "results/model/topic_reports.h"
#include "tax/rrsp_limit_info.h"
#include "tax/tax_def_contrib.h"

namespace {

constexpr uint32_t kSavingsTitle = 42;
constexpr int kSavingYearBit = 0;
constexpr int kObjectYearBit = 1;
// The working bit of the local tables of the RRSP checks.
constexpr int kRrspBit = 12;
// A year's contribution below this share of the deduction limit uses little of it.
constexpr double kLowUseShare = 0.7;
// The alerts' lead of the years that use little of the limit.
constexpr uint32_t kLowUseLead = 630;
// Build flags of the contribution lists and of the contribution details.
constexpr uint16_t kContributionListFlags = 64;
constexpr uint16_t kContributionDetailFlags = 512;
// The salary-year bits of the CPP and EI series: employment, then
// self-employment, for each person.
constexpr int kSelfSalaryBits[] = {15, 16};
constexpr int kSpouseSalaryBits[] = {17, 18};

using FinObjSelector = GeneratorSelectorOf<CFinObj>;

void AddSavingsIntro(CMoxDoc&, CReportDef& report) {
    report.AddDbTextRow(310);
    report.AddDbTextRow(311);
}

// The column headings of the first matching contribution, then every
// contribution in use, with the build flags given.
void AddContributionList(CReportDef& report, FinObjSelector& selector, uint16_t buildFlags) {
    const uint16_t saved = report.GetBuildFlags();
    report.SetBuildFlags(buildFlags);
    selector.Reset();
    if (!selector.AtEnd()) CTaxDefContrib::AddReportSectionHeader(report);
    report.MarkSectionBody();
    selector.AddReportRows(report);
    report.SetBuildFlags(saved);
}

// A local table over the plan with the RRSP bit in the years the series is
// above zero.
CYearFlagsA PositiveYears(const CCellA& series, const TopicDates& dates) {
    CYearFlagsA table;
    table.SetRange(dates.planStart, dates.planEnd);
    table.SetFlagsInRange(series, kRrspBit, true, CSDate(), CSDate());
    return table;
}

std::string RrspYears(const CYearFlagsA& table, const TopicDates& dates) {
    std::string years;
    table.ListYearsWithFlag(years, kRrspBit, true, dates.planStart, dates.planEnd);
    return years;
}

struct PersonRrsp {
    bool firstPerson;
    DocSeries limit;
    DocSeries contribution;
    int ownerBit;
    uint32_t over;
    uint32_t low;
};

void AddRrspChecks(CMoxDoc& doc, CReportDef& report, AlertClass alertClass, const std::vector<PersonRrsp>& persons) {
    const TopicDates dates = TopicDates::Of(doc);
    {
        ProvisionalSection section(report, alertClass, 589, 329);
        for (const PersonRrsp& person : persons) {
            // A limit nobody entered (a RapidoPlan never asks for it) is
            // unknown, not 0: the limits the plan carries forward from it
            // are too low to tell an excess.
            if (!doc.GetTaxSettings().GetRrspLimitInfo(person.firstPerson).IsEntered()) continue;
            CCellA over(doc.GetSeries(person.contribution));
            over -= doc.GetSeries(person.limit);
            const std::string years = RrspYears(PositiveYears(over, dates), dates);
            if (!years.empty()) report.AddDbFormatRow(person.over, {years});
        }
        section.End();
    }
    report.MarkSectionStart();
    AddProblemLead(report, alertClass, kLowUseLead);
    report.MarkSectionBody();
    for (const PersonRrsp& person : persons) {
        CCellA room(doc.GetSeries(person.limit));
        room.ApplyToAll(kLowUseShare);
        room -= doc.GetSeries(person.contribution);
        CYearFlagsA low = PositiveYears(room, dates);
        CYearFlagsA salaried;
        salaried.SetRange(dates.planStart, dates.planEnd);
        EffectSelector selector;
        selector.AttachKinds(&doc.GetEffectList(EffectList::Inflows), CFlagSet::Of({0, person.ownerBit, 6, 8, 9}));
        salaried.SetFromEffects(selector, kRrspBit, true, CSDate(), CSDate());
        low.CombineWith(salaried, YearFlagsAnd);
        const std::string years = RrspYears(low, dates);
        if (!years.empty()) report.AddDbFormatRow(person.low, {years});
    }
    if (report.EndSection()) report.NewRow(kRowPlain);
}

std::vector<CChildPort*> ChildPortfolios(CMoxDoc& doc) {
    std::vector<CChildPort*> children;
    CEffGenA& portfolios = doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i)
        if (auto* child = dynamic_cast<CChildPort*>(portfolios.GetGenerator(i))) children.push_back(child);
    return children;
}

void AddEducationChecks(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    const std::vector<CChildPort*> children = ChildPortfolios(doc);
    {
        const CAppConstants* constants = GetAppConstants();
        const double limit = constants != nullptr ? constants->GetRespLifetimeLimit().Get() : 0.0;
        ProvisionalSection section(report, alertClass, 590, 334);
        for (CChildPort* child : children) {
            const double cost = child->GetHoldingsCostBasis().Get();
            if (cost > limit)
                report.AddDbFormatRow(335, {child->GetName(), ShowCurrency(cost, 0), ShowCurrency(limit, 0)});
        }
        section.End();
    }
    {
        ProvisionalSection section(report, alertClass, 591, 336);
        for (CChildPort* child : children) {
            const double left = child->GetTransferredAmount().Get();
            // What is left is counted when the education ends, in that year's dollars.
            const double shown = report.GetOptions().todaysDollars ? ToTodaysDollars(left, child->GetEndDate()) : left;
            if (left >= 1.0) report.AddDbFormatRow(337, {child->GetName(), ShowCurrency(shown, 0)});
        }
        section.End();
    }
    {
        const std::vector<EducationExpense> education = doc.GetPortfolios().GetEducationExpenses();
        ProvisionalSection section(report, alertClass, 592, 338);
        for (CChildPort* child : children) {
            if (child->GetHoldingsCostBasis() < 1.0) continue;
            bool paid = false;
            for (const EducationExpense& expense : education)
                paid = paid || (expense.kinds.IsSelectedBy(EffKindsEducationCosts()) &&
                                expense.studentName == child->GetChildName());
            if (!paid) report.AddDbFormatRow(339, {child->GetName()});
        }
        section.End();
    }
}

// Raises the object bit in every calendar year from the start's year to the
// last year of each matching object in use: the end's year, or the year
// before a plain end of a whole-years period, which stops in the December
// before it.
void MarkObjectYears(CMoxDoc& doc, const CFlagSet& kinds) {
    CYearFlagsA& table = AuditCells(doc);
    table.SetBitAllYears(kObjectYearBit, false);
    FinObjSelector selector(&doc.GetExpenseArray(), kinds);
    for (; !selector.AtEnd(); selector.Next()) {
        const CFinObj* object = selector.Current();
        if (!object->IsInUse()) continue;
        const int first = object->GetStartDate().Resolve(&doc.GetEventDates()).GetYear();
        const int last = object->GetLastYear();
        for (int year = first; year <= last; ++year) {
            const int index = table.YearIndex(CSDate(year, 1));
            if (index >= 0 && index < table.GetCount()) table.At(index).SetFlag(kObjectYearBit, true);
        }
    }
}

// The saving bit in the years with the object bit and any of the salary bits.
std::string SavingWhileEarningYears(CMoxDoc& doc, std::initializer_list<int> salaryBits) {
    CYearFlagsA& table = AuditCells(doc);
    for (int i = 0; i < table.GetCount(); ++i) {
        CYearFlags& year = table.At(i);
        bool earning = false;
        for (int bit : salaryBits) earning = earning || year.TestBit(bit);
        year.SetFlag(kSavingYearBit, year.TestBit(kObjectYearBit) && earning);
    }
    return YearsWithBit(doc, kSavingYearBit, CSDate(), CSDate());
}

}  // namespace

void BuildSavingsReport(CMoxDoc& doc, CReportDef& report) {
    BuildOneSectionTopic(doc, report, kSavingsTitle, AddSavingsIntro, AddSavingsRows);
}

void AddSavingsRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (alertClass != kAlertTopic && alertClass != kAlertProblems) return;
    const TopicDates dates = TopicDates::Of(doc);
    const std::string heldBack = YearsWithBit(doc, kReasonSavingsHeldBack, dates.planStart, dates.planEnd);
    if (!heldBack.empty()) {
        AddProblemLead(report, alertClass, 583);
        report.AddDbFormatRow(312, {heldBack});
    }
    AddRegisteredPlanRows(doc, report, alertClass);
    if (alertClass != kAlertTopic) return;

    MarkObjectYears(doc, CFlagSet::Of({4, 10}));
    std::string years = SavingWhileEarningYears(doc, {kSelfSalaryBits[0], kSelfSalaryBits[1]});
    if (!years.empty()) report.AddDbFormatRow(340, {FormatDbText(kYouText), years});
    if (doc.HasSpouse()) {
        MarkObjectYears(doc, CFlagSet::Of({5, 10}));
        years = SavingWhileEarningYears(doc, {kSpouseSalaryBits[0], kSpouseSalaryBits[1]});
        if (!years.empty()) report.AddDbFormatRow(340, {FormatDbText(kSpouseText), years});
    }
    MarkObjectYears(doc, CFlagSet::Of({1, 9}));
    years = SavingWhileEarningYears(
        doc, {kSelfSalaryBits[0], kSelfSalaryBits[1], kSpouseSalaryBits[0], kSpouseSalaryBits[1]});
    if (!years.empty()) report.AddDbFormatRow(341, {years});

    // The details: heading 321 goes before the body mark with the first
    // contribution's column headings.
    report.MarkSectionStart();
    report.AddDbTextRow(321);
    FinObjSelector details(&doc.GetExpenseArray(), CFlagSet::Of({10}));
    AddContributionList(report, details, kContributionDetailFlags);
    if (report.EndSection()) report.NewRow(kRowPlain);
}

void AddRegisteredPlanRows(CMoxDoc& doc, CReportDef& report, AlertClass alertClass) {
    if (alertClass != kAlertTopic && alertClass != kAlertProblems) return;
    const bool spouse = doc.HasSpouse();
    report.MarkSectionStart();
    AddProblemLead(report, alertClass, 587);
    report.AddDbTextRow(313);
    FinObjSelector contributions(&doc.GetExpenseArray(), spouse ? CFlagSet::Of({10}) : CFlagSet::Of({4, 10}));
    AddContributionList(report, contributions, kContributionListFlags);
    if (report.EndSection()) report.NewRow(kRowPlain);

    std::vector<PersonRrsp> persons = {{true, DocSeries::RrspLimitSelf, DocSeries::RrspContributionSelf, 4, 330, 332}};
    if (spouse) persons.push_back({false, DocSeries::RrspLimitSpouse, DocSeries::RrspContributionSpouse, 5, 331, 333});
    AddRrspChecks(doc, report, alertClass, persons);
    AddEducationChecks(doc, report, alertClass);
}
