/*
 * Keeps a salary's data and tells the plan when it changes. The date and amount setters store the
 * new value through the income or its amount first, then broadcast the salary event. The status,
 * CPP and EI setters take another path and only mark the salary for rebuild. An incoming plan
 * event goes through the base reaction, and one that dirties the salary is passed on as a salary
 * change.
 */
#include "plan/salary.h"

#include "core/archive_block.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/info.h"
#include "plan/plan_document.h"
#include "plan/report_texts.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CSalary, CIncome, CSalary::kSchema)

namespace {

constexpr uint32_t kSalaryNameId = 6364;  // "%1 salary"

// Report texts.
constexpr uint32_t kSelfEmployedHeadingId = 80;
constexpr uint32_t kCppHeadingId = 82;
constexpr uint32_t kEiHeadingId = 83;

}  // namespace

CSalary::CSalary(const std::string& name, const CFlagSet& ownerKinds, CSDate start, CSDate end, CCell yearlyAmount)
    : CIncome(name, ownerKinds | EffKindsEmploymentIncome(), start, end, nullptr, nullptr, yearlyAmount, CFlagSet()) {}

void CSalary::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CSalary));
    CIncome::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_status << m_cppPaid << m_eiPaid;
    } else {
        ar >> m_status >> m_cppPaid >> m_eiPaid;
    }
}

bool CSalary::IsSelfEmployment() const {
    const CFlagSet selfEmployment = EffKindsSelfEmploymentIncome();
    // The whole set must match, since both sorts of salary share kinds 0 and 6. Employment {0, 6,
    // 8} masked with {0, 6, 9} leaves {0, 6}, which is not empty but not equal either, so the
    // answer is false.
    return (GetKinds() & selfEmployment) == selfEmployment;
}

void CSalary::AnnounceChange() const {
    const CFlagSet owner = GetOwnerKinds();
    BroadcastToOwnPlan(*this, kSalaryChanged, SalaryOwner{owner});
}

void CSalary::OnPlanEvent(int event, PlanEventData data) {
    const uint16_t saved = GetFlags();
    // Cleared so that flags found after the base call come from this event alone. Otherwise a
    // salary that was already dirty would announce a change it did not just undergo.
    SetFlags(0);
    CFinObj::OnPlanEvent(event, data);
    // Takes name changes in both kinds of plan, so they never reach the announcing branch below,
    // even if the base call set flags.
    if (event == kPersonNameChanged) {
        if (CPlanDocument* doc = ObjectDocument(*this); doc != nullptr && doc->IsRapidoPlan())
            SetName(FormatTemplate(ResText(kSalaryNameId), doc->GetInfo().GetOwnerPossessive(GetOwnerKinds())));
    } else if (event != kSalaryChanged && GetFlags() != 0) {
        // Never in answer to event 5 itself, which keeps the nested
        // broadcast from repeating.
        AnnounceChange();
    }
    // Merges the earlier flags back in, so a rebuild pending from before the event is not lost.
    SetFlags(static_cast<uint16_t>(GetFlags() | saved));
}

void CSalary::SetStartDate(CSDate start) {
    if (start.GetRaw() == GetStartDate().GetRaw()) return;
    CIncome::SetStartDate(start);
    AnnounceChange();
}

void CSalary::SetEndDate(CSDate end) {
    if (end.GetRaw() == GetEndDate().GetRaw()) return;
    CIncome::SetEndDate(end);
    AnnounceChange();
}

bool CSalary::SetAmount(CCell yearlyAmount, const RateSpec& rate) {
    if (!GetCappedAmt()->SetToday(yearlyAmount, rate, CCell(), CCell())) return false;
    AnnounceChange();
    return true;
}

bool CSalary::SetSwitch(uint32_t& field, uint32_t value) {
    // Compares the stored numbers, not their yes/no meaning: 1 to 2 counts as a change, though
    // GetCppPaid is true for both.
    if (field == value) return false;
    field = value;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CSalary::SetEmploymentStatus(uint32_t status) { return SetSwitch(m_status, status); }
bool CSalary::SetCppPaid(uint32_t paid) { return SetSwitch(m_cppPaid, paid); }
bool CSalary::SetEiPaid(uint32_t paid) { return SetSwitch(m_eiPaid, paid); }

void CSalary::AddReportRows(CReportDef& report) {
    CIncome::AddReportRows(report);
    const bool rapido = CurrentPlanIsRapido();
    if (report.TestBuildFlags(kReportHeadingCells)) {
        report.AddDbTextCell(report_text::kItemHeading);
        report.AddDbTextCell(report_text::kYearlyAmountHeading).alignment = kAlignCentre;
        report.AddDbTextCell(kSelfEmployedHeadingId).alignment = kAlignCentre;
        if (!rapido) {
            report.AddDbTextCell(kCppHeadingId);
            report.AddDbTextCell(kEiHeadingId).alignment = kAlignCentre;
        }
    }
    if (!report.TestBuildFlags(kReportDetailRows)) return;
    const CIndexedAmt* amount = GetIndexedAmt();
    report.NewRow(kRowDetail);
    report.AddTextCell(GetDateRangeText());
    // Without an indexed amount the row still gets this cell and the next, as 0.0 and a default
    // rate, so later cells keep their places.
    report.AddMoneyCell(amount != nullptr ? amount->AmountToday().Get() : 0.0, true, 0, false);
    report.AddRateCell(amount != nullptr ? amount->GetFirstRate() : RateSpec()).alignment = kAlignCentre;
    report.AddDbTextCell(report_text::YesNo(IsSelfEmployment())).alignment = kAlignCentre;
    if (!rapido) {
        report.AddDbTextCell(report_text::YesNo(GetCppPaid()));
        report.AddDbTextCell(report_text::YesNo(GetEiPaid())).alignment = kAlignCentre;
    }
}
