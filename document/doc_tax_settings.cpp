/*
 * Settles each person's tax records from today's incomes and answers which rate applies to a
 * month. SettleFromTodaysIncomes has the record before retirement find its bracket, hands its
 * province to the record in retirement, lets that one find its own bracket, and then fills in the
 * CPP earnings share. The records get this object as their context, through which GetIncomesToday
 * gives them the incomes. GetTaxRateAt later reads the settled records, and prefers the income of
 * the month's own year where m_yearIncomes has one.
 */
#include "document/doc_tax_settings.h"

#include <algorithm>

#include "core/app_constants.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "document/doc_assumptions.h"
#include "document/doc_object_lists.h"
#include "plan/salary.h"
#include "tax/cpp_benefits.h"
#include "tax/oas_series.h"
#include "tax/tax_rate_table.h"

CTaxInfo& CDocTaxSettings::GetTaxInfo(bool firstPerson, TaxPeriod period) {
    // The first person has 0 and 1, the spouse 2 and 3: the spouse in retirement is 2 + 1 = 3.
    // SerializeTaxInfos walks the array in this order, so another formula would give saved records
    // to the wrong person or period.
    const size_t index = (firstPerson ? 0 : 2) + (period == TaxPeriod::InRetirement ? 1 : 0);
    return m_taxInfos[index];
}

bool CDocTaxSettings::HasSpouse() const { return m_assumptions.HasSpouse(); }

std::vector<IncomeToday> CDocTaxSettings::GetIncomesToday() const {
    std::vector<IncomeToday> incomes;
    const auto add = [&](const CIncome& income) {
        if (!income.IsInUse()) return;
        // Tested before the general case, and returns, because a CPP benefit is an income too and
        // would otherwise be listed a second time from its plain start event.
        if (const auto* cpp = dynamic_cast<const CCppBenefits*>(&income)) {
            // The pension itself starts after the benefit's own start event.
            incomes.push_back(
                {cpp->GetKinds(), cpp->GetStartDate(), cpp->GetDeathDate(), cpp->ReducedPensionInTodaysDollars()});
            return;
        }
        const CIndexedAmt* amount = income.GetIndexedAmt();
        incomes.push_back({income.GetKinds(), income.GetStartDate().Resolve(&m_eventDates),
                           income.GetEndDate().Resolve(&m_eventDates),
                           amount != nullptr ? amount->AmountToday() : CCell()});
    };
    const CIncomeA* lists[] = {&m_objects.incomes, &m_objects.pensions};
    for (const CIncomeA* list : lists)
        for (int i = 0; i < list->GetSize(); ++i)
            if (const CIncome* income = list->GetIncome(i)) add(*income);
    AddOasToday(incomes);
    return incomes;
}

void CDocTaxSettings::AddOasToday(std::vector<IncomeToday>& incomes) const {
    const CAppConstants* constants = GetAppConstants();
    // Without the constants there is no OAS maximum to work from; the incomes already gathered
    // still stand.
    if (constants == nullptr) return;
    const OasConstants& oas = constants->GetOas();
    const CCell maximum = oas.max.ValueAt(TodaySDate());
    for (const bool firstPerson : {true, false}) {
        const auto event = [&](int yours, int spouses) {
            // Takes the person's own event and resolves it against this document's dates, not
            // those of whichever plan is current.
            return CSDate::MakeSymbolic(firstPerson ? yours : spouses).Resolve(&m_eventDates);
        };
        const CSDate birth = event(event_date::kYourBirth, event_date::kSpouseBirth);
        const CSDate death = event(event_date::kYourDeath, event_date::kSpouseDeath);
        // The reduction is a fraction of the maximum: 0.25 off a maximum of 700 keeps 0.75 and
        // lists 525.
        const CCell kept = CCell(1.0) - m_objects.OasReduction(firstPerson);
        // The recovery of a high income is left out: it moves the bracket
        // of an income already well above the table's middle little.
        incomes.push_back({EffKindsOasBenefits() | (firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse()),
                           OasFirstMonth(birth, oas), death, maximum * kept});
    }
}

void CDocTaxSettings::SettleFromTodaysIncomes() {
    for (const bool firstPerson : {true, false}) {
        if (!firstPerson && !HasSpouse()) continue;
        SettleBrackets(firstPerson);
        SettleCppEarningsShare(firstPerson);
    }
}

void CDocTaxSettings::SettleBrackets() {
    for (const bool firstPerson : {true, false})
        if (firstPerson || HasSpouse()) SettleBrackets(firstPerson);
}

// The order matters: the record in retirement needs its province before it looks for a bracket, or
// it would settle on one from the province it had before.
void CDocTaxSettings::SettleBrackets(bool firstPerson) {
    GetTaxInfo(firstPerson, TaxPeriod::BeforeRetirement).FindBracket(*this, firstPerson);
    TakeTheProvinceInRetirement(firstPerson);
    GetTaxInfo(firstPerson, TaxPeriod::InRetirement).FindBracket(*this, firstPerson);
}

void CDocTaxSettings::TakeTheProvinceInRetirement(bool firstPerson) {
    // The pages keep the province the person lives in in the record before
    // retirement; a record in retirement nobody chose follows the income
    // there.
    CTaxInfo& inRetirement = GetTaxInfo(firstPerson, TaxPeriod::InRetirement);
    // A record the user chose keeps its own province.
    if (inRetirement.FollowsIncomes())
        inRetirement.SetProvince(GetTaxInfo(firstPerson, TaxPeriod::BeforeRetirement).GetProvince());
}

void CDocTaxSettings::CarryIntoRetirement(bool firstPerson, CCell heldRate) {
    const CTaxInfo& before = GetTaxInfo(firstPerson, TaxPeriod::BeforeRetirement);
    CTaxInfo& inRetirement = GetTaxInfo(firstPerson, TaxPeriod::InRetirement);
    // A province changes no choice: while both records follow the income,
    // the one in retirement only moves to the new province.
    if (before.FollowsIncomes() && inRetirement.FollowsIncomes()) {
        TakeTheProvinceInRetirement(firstPerson);
        return;
    }
    // Reached when at least one record holds a choice. With a heldRate of 0.20, a record now at
    // 0.25 passes 0.25 on; one still at 0.20 leaves the rate in retirement alone.
    if (before.GetAverageRate() != heldRate) inRetirement.SetAverageRate(before.GetAverageRate());
}

void CDocTaxSettings::SettleCppEarningsShare(bool firstPerson) {
    CCppBenefits* benefits = firstPerson ? m_objects.cppSelf : m_objects.cppSpouse;
    // The mark set below makes this happen once: later recalculations stop here and keep the
    // share, even after salaries change.
    if (benefits == nullptr || benefits->IsEarningsPercentSet()) return;
    const std::optional<CCell> share = CppEarningsShareToday(firstPerson);
    // Leaves the mark unset, so a later recalculation tries again once there is a salary to go by.
    if (!share) return;
    benefits->MarkEarningsPercentSet();
    benefits->SetEarningsPercent(*share);
}

std::optional<CCell> CDocTaxSettings::CppEarningsShareToday(bool firstPerson) const {
    const CAppConstants* constants = GetAppConstants();
    const CSDate today = TodaySDate();
    // Missing constants give 0, which ends below as no share, not as a division by zero.
    const double ympe = constants != nullptr ? constants->GetCpp().ympe.ValueAt(today).Value() : 0.0;
    const CFlagSet owner = firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse();
    double salaries = 0.0;
    const CIncomeA& incomes = m_objects.incomes;
    for (int i = 0; i < incomes.GetSize(); ++i) {
        const auto* salary = dynamic_cast<const CSalary*>(incomes.GetIncome(i));
        // The owner must match exactly, not just overlap.
        if (!salary || !salary->IsInUse() || !salary->GetCppPaid() || salary->GetOwnerKinds() != owner) continue;
        // The start month counts and the end month does not: a salary from March to June is earned
        // in March, April and May.
        if (MonthBefore(today, salary->GetStartDate(), &m_eventDates) ||
            !MonthBefore(today, salary->GetEndDate(), &m_eventDates))
            continue;
        if (const CIndexedAmt* amount = salary->GetIndexedAmt()) salaries += amount->AmountToday().Value();
    }
    // Written as negated comparisons so that a NaN is turned away along with zero and negative
    // values.
    if (!(salaries > 0.0) || !(ympe > 0.0)) return std::nullopt;
    // Salaries of 30,000 against a YMPE of 60,000 give 0.5; 90,000 would give 1.5 and is held at
    // 1.
    return CCell(std::min(salaries / ympe, 1.0));
}

CCell CDocTaxSettings::GetTaxRateAt(bool firstPerson, CSDate date) {
    // The retirement month already takes the rate in retirement (the income
    // tax series, which counts it as a working month, has its own rule).
    // Both dates are resolved against this plan's events, whichever plan is
    // current; the yearly loop asks every year.
    const CStrDateA* events = &m_eventDates;
    const CSDate retirement = (firstPerson ? CSDate::YouRetire() : CSDate::SpouseRetire()).Resolve(events);
    const CSDate month = date.Resolve(events);
    const TaxPeriod period = month < retirement ? TaxPeriod::BeforeRetirement : TaxPeriod::InRetirement;
    const CTaxInfo& record = GetTaxInfo(firstPerson, period);
    // A chosen rate holds for every year, and a date that did not resolve has no year to look up.
    if (!record.FollowsIncomes() || month.IsUnsetOrInvalid()) return record.GetAverageRate();
    const std::optional<CCell> income = m_yearIncomes.Of(firstPerson, month.GetYear());
    // A year without a recorded income falls back on the rate the record last settled on.
    return income ? record.RateForIncome(*income) : record.GetAverageRate();
}

CCell CDocTaxSettings::GetTopMarginalRateSelf() {
    // The rate of the top bracket: an income above every threshold.
    constexpr double kTopIncome = 99999999.99;
    // The table gives percent, so 50 becomes 0.5.
    return AppTaxRateTable().MarginalRate(GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetProvince(), kTopIncome) *
           0.01;
}

void CDocTaxSettings::SerializeTaxInfos(CArchive& ar) {
    // No count is written, so the size of the array is part of the file's layout.
    for (CTaxInfo& taxInfo : m_taxInfos) taxInfo.Serialize(ar);
}

void CDocTaxSettings::SerializeRrspLimits(CArchive& ar) {
    for (CRrspLimitInfo& limit : m_rrspLimits) limit.Serialize(ar);
}
