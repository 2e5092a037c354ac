/*
 * Keeps the yearly costs and outside help of a student's education and turns them into plan
 * effects. Setters store a change and mark the expense dirty; the cost setters also refresh the
 * total, which is the expense's own amount. The start derives from the birth date of the dependant
 * whose name matches, looked up afresh in the current document, so the name is what links the two
 * objects. OnPlanEvent keeps that link through renames and new birth dates. BuildEffects replaces
 * the old effects with one outflow and the help inflows, then clears the rebuild flag.
 */
#include "plan/college_exp.h"

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/recalc_context.h"
#include "core/report_def.h"
#include "core/store_if_changed.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/dependent.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CCollegeExp, CExpense, CCollegeExp::kSchema)

namespace {

// String-table texts naming the help inflows.
constexpr uint32_t kFinancialAidTextId = 6149;         // "Financial Aid for %1"
constexpr uint32_t kStudentContributionTextId = 6150;  // "Student Contribution for %1"
constexpr uint32_t kGiftsTextId = 6151;                // "Gifts Contribution for %1"

// Database texts of the detail rows.
constexpr uint32_t kStudentLabelId = 219;
constexpr uint32_t kStartYearLabelId = 220;
constexpr uint32_t kYearsLabelId = 221;
constexpr uint32_t kTuitionLabelId = 223;
constexpr uint32_t kRoomAndBoardLabelId = 224;
constexpr uint32_t kBooksLabelId = 225;
constexpr uint32_t kOtherCostsLabelId = 226;
constexpr uint32_t kCostInflationLabelId = 227;
constexpr uint32_t kStudentContributionLabelId = 228;  // "%1": the inflation rate's text
constexpr uint32_t kGiftsLabelId = 229;
constexpr uint32_t kFinancialAidLabelId = 230;

}  // namespace

CCollegeExp::CCollegeExp(const std::string& name, CSDate start, CEffGen* source1, CEffGen* source2, CCell amount)
    : CExpense(name, EffKindsEducationCosts(), start, start, source1, source2, amount) {
    SetDuration(kDefaultYears);
}

void CCollegeExp::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CCollegeExp));
    CExpense::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_studentName << m_startAge << m_includeRoomAndBoard << m_includeBooks << m_includeOtherCosts;
    } else {
        ar >> m_studentName;
        // Version 1 has one more text here. It must be read and dropped, or the start age and all
        // that follows would be taken from the wrong bytes.
        if (block.GetVersion() < 2) static_cast<void>(ar.ReadString());
        ar >> m_startAge >> m_includeRoomAndBoard >> m_includeBooks >> m_includeOtherCosts;
    }
    // These loops serve storing and loading alike, so the order of each list is the order in the
    // file. Changing it makes existing blocks unreadable unless kVersion is raised and tested on
    // loading.
    for (CIndexedAmt* cost : {&m_tuition, &m_roomAndBoard, &m_booksAndSupplies, &m_otherCosts}) cost->Serialize(ar);
    m_costInflation.Serialize(ar);
    for (CIndexedAmt* help : {&m_financialAid, &m_studentContribution, &m_gifts}) help->Serialize(ar);
}

void CCollegeExp::GetName(std::string& out, const CEffect* effect) const {
    out = effect != nullptr ? effect->GetName() : CEffGen::GetName();
}

bool CCollegeExp::SetStudentName(const std::string& name) {
    if (name == m_studentName) return false;
    m_studentName = name;
    // Needs the new name in place, because the birth date is looked up by m_studentName. It
    // returns early when the start does not move, hence the separate MarkDirty: the inflow names
    // quote the student too.
    UpdateStartFromStudent();
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCollegeExp::SetStartAge(int16_t years) {
    if (!StoreIfChanged(m_startAge, years)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCollegeExp::SetIncludeRoomAndBoard(uint32_t include) {
    if (!StoreIfChanged(m_includeRoomAndBoard, include)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCollegeExp::SetIncludeBooks(uint32_t include) {
    if (!StoreIfChanged(m_includeBooks, include)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCollegeExp::SetIncludeOtherCosts(uint32_t include) {
    if (!StoreIfChanged(m_includeOtherCosts, include)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

// Serves costs and help amounts alike, so it leaves the total to the cost setters. Amount and rate
// are written together when either differs; when both are equal the expense is not marked dirty.
bool CCollegeExp::SetCost(CIndexedAmt& cost, CCell amount, const RateSpec& rate) {
    if (amount == cost.AmountToday() && rate == cost.GetFirstRate()) return false;
    cost.SetAmountToday(amount);
    cost.SetRates(rate);
    MarkDirty(kFlagRebuild);
    return true;
}

// Help is not subtracted, as it reaches the plan through its own inflows. With tuition 10000, room
// and board 8000, books 1000 and other costs 500, and only the books flag at 0, the total is
// 18500. Tuition has no flag and always counts.
void CCollegeExp::UpdateTotal() {
    CCell total = m_tuition.AmountToday();
    if (m_includeRoomAndBoard != 0) total += m_roomAndBoard.AmountToday();
    if (m_includeBooks != 0) total += m_booksAndSupplies.AmountToday();
    if (m_includeOtherCosts != 0) total += m_otherCosts.AmountToday();
    if (CIndexedAmt* own = GetIndexedAmt()) own->SetAmount(total);
}

// The total is refreshed after the cost is stored and whether or not it changed, so it also takes
// in include flags switched since the last refresh. The result still reports the tuition change
// alone.
bool CCollegeExp::SetTuition(CCell amount, const RateSpec& rate) {
    const bool changed = SetCost(m_tuition, amount, rate);
    UpdateTotal();
    return changed;
}

bool CCollegeExp::SetRoomAndBoard(CCell amount, const RateSpec& rate) {
    const bool changed = SetCost(m_roomAndBoard, amount, rate);
    UpdateTotal();
    return changed;
}

bool CCollegeExp::SetBooksAndSupplies(CCell amount, const RateSpec& rate) {
    const bool changed = SetCost(m_booksAndSupplies, amount, rate);
    UpdateTotal();
    return changed;
}

bool CCollegeExp::SetOtherCosts(CCell amount, const RateSpec& rate) {
    const bool changed = SetCost(m_otherCosts, amount, rate);
    UpdateTotal();
    return changed;
}

bool CCollegeExp::SetCostInflation(CCell rate) {
    if (!StoreIfChanged(m_costInflation, RateSpec(rate))) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CCollegeExp::SetFinancialAid(CCell amount, const RateSpec& rate) { return SetCost(m_financialAid, amount, rate); }

bool CCollegeExp::SetStudentContribution(CCell amount, const RateSpec& rate) {
    return SetCost(m_studentContribution, amount, rate);
}

bool CCollegeExp::SetGiftsContribution(CCell amount, const RateSpec& rate) { return SetCost(m_gifts, amount, rate); }

CSDate CCollegeExp::GetStudentBirthDate() const {
    if (CPlanDocument* doc = CurrentPlanDocument()) {
        const CDependentA& dependants = doc->GetDependents();
        // Walked from the end, so of two dependants with the same name the later one counts. With
        // no match, or no current document, today stands in: a start age of 18 then puts the start
        // in January 18 years from now.
        for (int i = dependants.GetSize() - 1; i >= 0; --i) {
            const CDependent* dependant = dependants.GetDependent(i);
            if (dependant != nullptr && dependant->GetName() == m_studentName) return dependant->ParseDateMember();
        }
    }
    return TodaySDate();
}

// A student born in June 2010 with start age 18 starts in January 2028: the month becomes 1 and
// the age is added to the birth year. Comparing raw values keeps an unmoved start from marking the
// expense dirty.
void CCollegeExp::UpdateStartFromStudent() {
    CSDate start = GetStudentBirthDate();
    start.SetMonth(1);
    start.SetYear(start.GetYear() + m_startAge);
    if (start.GetRaw() == GetStartDate().GetRaw()) return;
    SetStartDate(start);
    MarkDirty(kFlagRebuild);
}

void CCollegeExp::OnPlanEvent(int event, PlanEventData data) {
    CExpense::OnPlanEvent(event, data);
    // A removal is announced with no dependant, so a null result ends the handling here.
    const CDependent* dependant = ChangedDependant(data);
    if (event != kDependantChanged || dependant == nullptr) return;
    const std::string& name = dependant->GetName();
    const std::string& previous = dependant->GetPreviousName();
    // Equal names mean a new birth date, since CDependent::SetBirthDate sets the previous name to
    // the current one; different names mean a rename.
    if (name == previous) {
        if (name == m_studentName) {
            UpdateStartFromStudent();
            MarkDirty(kFlagRebuild);
        }
    } else if (previous == m_studentName) {
        // The dependant already bears the new name when this event arrives, so the birth date
        // lookup inside SetStudentName finds it.
        SetStudentName(name);
        MarkDirty(kFlagRebuild);
    }
}

void CCollegeExp::BuildEffects(CPlanContext& plan) {
    RemoveEffects();
    const CStrDateA* events = plan.GetEventDateSource();
    const CSDate start = GetEffectiveStart().Resolve(events);
    const CSDate end = GetEffectiveEnd().Resolve(events);
    // An end before the start files no effects, yet the rebuild flag is still cleared below: an
    // empty result is a finished build.
    if (end >= start) {
        CPlanDocument* doc = plan.GetFacets().document;
        CRecalcContext* const context = RecalcContextOf(&plan);
        auto cost = SpareOrNewEffect(context);
        cost->Create(CEffGen::GetName(), EffKindsEducationCosts(), start, end, this, nullptr,
                     doc != nullptr ? doc->GetRetirementGoal() : nullptr);
        if (CCappedAmt* amount = GetCappedAmt()) amount->FillSeries(plan, *cost);
        FileEffect(plan, std::move(cost));

        const std::pair<CIndexedAmt*, uint32_t> help[] = {{&m_financialAid, kFinancialAidTextId},
                                                          {&m_studentContribution, kStudentContributionTextId},
                                                          {&m_gifts, kGiftsTextId}};
        for (const auto& [amount, textId] : help) {
            // Zero or negative help gets no inflow. The inflow's name is fixed here from the
            // student name, as in "Financial Aid for Anna", so a rename shows only after a
            // rebuild.
            if (!(amount->GetAmount() > 0.0)) continue;
            std::string pattern;
            LoadResString(pattern, textId);
            auto inflow = SpareOrNewEffect(context);
            inflow->Create(FormatTemplate(pattern, m_studentName), EffKindsEducationIncomes(), start, end, this,
                           nullptr, nullptr);
            amount->FillSeries(plan, *inflow);
            FileEffect(plan, std::move(inflow));
        }
    }
    ClearFlags(kFlagRebuild);
}

void CCollegeExp::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) {
        CExpense::AddReportRows(report);
        return;
    }
    report.NewRow(kRowColumnHeading);
    report.AddTextCell(CEffGen::GetName());
    auto row = [&report](uint32_t label) {
        report.NewRow(kRowDetail);
        report.AddDbTextCell(label);
    };
    row(kStudentLabelId);
    report.AddTextCell(m_studentName);
    row(kStartYearLabelId);
    report.AddNumberCell(GetStartDate().Resolve(ObjectEventDates(*this)).GetYear());
    row(kYearsLabelId);
    report.AddNumberCell(GetYears());
    row(kTuitionLabelId);
    report.AddMoneyCell(m_tuition.GetAmount().Get(), true, 0, false);
    const std::pair<const CIndexedAmt*, uint32_t> costs[] = {{&m_roomAndBoard, kRoomAndBoardLabelId},
                                                             {&m_booksAndSupplies, kBooksLabelId},
                                                             {&m_otherCosts, kOtherCostsLabelId}};
    for (const auto& [cost, label] : costs) {
        if (!(cost->GetAmount() > 0.0)) continue;
        row(label);
        report.AddMoneyCell(cost->GetAmount().Get(), true, 0, false);
    }
    row(kCostInflationLabelId);
    report.AddRateCell(m_costInflation);
    // Offered to all three help labels; it appears where the label's text has a %1, as the student
    // contribution's does.
    const std::string inflation = RateString(DefaultGrowthRate());
    const std::pair<const CIndexedAmt*, uint32_t> help[] = {{&m_financialAid, kFinancialAidLabelId},
                                                            {&m_studentContribution, kStudentContributionLabelId},
                                                            {&m_gifts, kGiftsLabelId}};
    for (const auto& [amount, label] : help) {
        const CCell today = amount->AmountToday();
        if (!(today > 0.0)) continue;
        report.NewRow(kRowDetail);
        report.AddDbFormatCell(label, {inflation});
        report.AddMoneyCell(today.Get(), true, 0, false);
    }
    report.NewRow(kRowPlain);
}
