#include "document/doc_tax_settings.h"

#include <algorithm>
#include <iterator>

#include "core/app_constants.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "document/doc_assumptions.h"
#include "document/doc_object_lists.h"
#include "plan/salary.h"
#include "tax/cpp_benefits.h"
#include "tax/tax_rate_table.h"

CTaxInfo& CDocTaxSettings::GetTaxInfo(bool firstPerson, TaxPeriod period) {
    const size_t index = (firstPerson ? 0 : 2) + (period == TaxPeriod::InRetirement ? 1 : 0);
    return m_taxInfos[index];
}

bool CDocTaxSettings::HasSpouse() const { return m_assumptions.HasSpouse(); }

std::vector<IncomeToday> CDocTaxSettings::GetIncomesToday() const {
    std::vector<IncomeToday> incomes;
    const CIncomeA& list = m_objects.incomes;
    for (int i = 0; i < list.GetSize(); ++i) {
        const CIncome* income = list.GetIncome(i);
        if (income == nullptr) continue;
        const CIndexedAmt* amount = income->GetIndexedAmt();
        incomes.push_back({income->GetKinds(), income->GetStartDate().Resolve(&m_eventDates),
                           income->GetEndDate().Resolve(&m_eventDates),
                           amount != nullptr ? amount->AmountToday() : CCell()});
    }
    return incomes;
}

void CDocTaxSettings::SettleFromTodaysSalaries() {
    for (const bool firstPerson : {true, false}) {
        if (!firstPerson && !HasSpouse()) continue;
        SettleBrackets(firstPerson);
        SettleCppEarningsShare(firstPerson);
    }
}

void CDocTaxSettings::SettleBrackets(bool firstPerson) {
    constexpr TaxPeriod kPeriods[] = {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement};
    const auto unsettled = [&](TaxPeriod period) { return !GetTaxInfo(firstPerson, period).IsBracketSettled(); };
    if (std::none_of(std::begin(kPeriods), std::end(kPeriods), unsettled)) return;
    if (!(SalaryIncomeToday(*this, firstPerson) > 0.0)) return;
    for (const TaxPeriod period : kPeriods) GetTaxInfo(firstPerson, period).FindBracket(firstPerson ? 1 : 0);
}

void CDocTaxSettings::SettleCppEarningsShare(bool firstPerson) {
    CCppBenefits* benefits = firstPerson ? m_objects.cppSelf : m_objects.cppSpouse;
    if (benefits == nullptr || benefits->IsEarningsPercentSet()) return;
    const std::optional<CCell> share = CppEarningsShareToday(firstPerson);
    if (!share) return;
    benefits->MarkEarningsPercentSet();
    benefits->SetEarningsPercent(*share);
}

std::optional<CCell> CDocTaxSettings::CppEarningsShareToday(bool firstPerson) const {
    const CAppConstants* constants = GetAppConstants();
    const CSDate today = TodaySDate();
    const double ympe = constants != nullptr ? constants->GetCpp().ympe.ValueAt(today).Value() : 0.0;
    const CFlagSet owner = firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse();
    double salaries = 0.0;
    const CIncomeA& incomes = m_objects.incomes;
    for (int i = 0; i < incomes.GetSize(); ++i) {
        const auto* salary = dynamic_cast<const CSalary*>(incomes.GetIncome(i));
        if (!salary || !salary->IsInUse() || !salary->GetCppPaid() || salary->GetOwnerKinds() != owner) continue;
        if (MonthBefore(today, salary->GetStartDate(), &m_eventDates) ||
            !MonthBefore(today, salary->GetEndDate(), &m_eventDates))
            continue;
        if (const CIndexedAmt* amount = salary->GetIndexedAmt()) salaries += amount->AmountToday().Value();
    }
    if (!(salaries > 0.0) || !(ympe > 0.0)) return std::nullopt;
    return CCell(std::min(salaries / ympe, 1.0));
}

CCell CDocTaxSettings::GetTaxRateAt(bool firstPerson, CSDate date) {
    // The retirement month already takes the rate in retirement (the income
    // tax series, which counts it as a working month, has its own rule).
    // Both dates are resolved against this plan's events, whichever plan is
    // current; the yearly loop asks every year.
    const CStrDateA* events = &m_eventDates;
    const CSDate retirement = (firstPerson ? CSDate::YouRetire() : CSDate::SpouseRetire()).Resolve(events);
    const TaxPeriod period = date.Resolve(events) < retirement ? TaxPeriod::BeforeRetirement : TaxPeriod::InRetirement;
    return GetTaxInfo(firstPerson, period).GetAverageRate();
}

CCell CDocTaxSettings::GetTopMarginalRateSelf() {
    // The rate of the top bracket: an income above every threshold.
    constexpr double kTopIncome = 99999999.99;
    return AppTaxRateTable().MarginalRate(GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetProvince(), kTopIncome) *
           0.01;
}

void CDocTaxSettings::SerializeTaxInfos(CArchive& ar) {
    for (CTaxInfo& taxInfo : m_taxInfos) taxInfo.Serialize(ar);
}

void CDocTaxSettings::SerializeRrspLimits(CArchive& ar) {
    for (CRrspLimitInfo& limit : m_rrspLimits) limit.Serialize(ar);
}
