#include "document/doc_tax_settings.h"

#include "core/indexed_amount.h"
#include "document/moxdoc.h"
#include "tax/tax_rate_table.h"

CTaxInfo& CDocTaxSettings::GetTaxInfo(bool firstPerson, TaxPeriod period) {
    const size_t index = (firstPerson ? 0 : 2) + (period == TaxPeriod::InRetirement ? 1 : 0);
    return m_taxInfos[index];
}

bool CDocTaxSettings::HasSpouse() const { return m_doc.HasSpouse(); }

std::vector<IncomeToday> CDocTaxSettings::GetIncomesToday() const {
    std::vector<IncomeToday> incomes;
    const CIncomeA& list = m_doc.GetIncomeList();
    for (int i = 0; i < list.GetSize(); ++i) {
        const CIncome* income = list.GetIncome(i);
        if (income == nullptr) continue;
        const CIndexedAmt* amount = income->GetIndexedAmt();
        incomes.push_back({income->GetKinds(), income->GetStartDate(), income->GetEndDate(),
                           amount != nullptr ? amount->AmountToday() : CCell()});
    }
    return incomes;
}

CCell CDocTaxSettings::GetTaxRateAt(bool firstPerson, CSDate date) {
    // The retirement month already takes the rate in retirement (the income
    // tax series, which counts it as a working month, has its own rule).
    // Both dates are resolved against this plan's events, whichever plan is
    // current; the yearly loop asks every year.
    const CStrDateA* events = &m_doc.GetEventDates();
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
