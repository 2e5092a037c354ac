#include "document/doc_projection.h"

#include "core/kind_sets.h"
#include "document/doc_object_lists.h"
#include "plan/info.h"

namespace {

// Where a computed series is filed while it has cells.
enum class Filing { None, Inflows, Outflows };

struct SeriesSpec {
    uint32_t titleId;
    CFlagSet kinds;
    Filing filing;
};

constexpr CFlagSet kSelf = EffKindsOwnerSelf();
constexpr CFlagSet kSpouse = EffKindsOwnerSpouse();

// Title texts, kinds and filing of the series, in DocSeries order.
const SeriesSpec kSeriesSpecs[kDocSeriesCount] = {
    {6823, {}, Filing::None},                                         // "Total Income"
    {6822, {}, Filing::None},                                         // "Total Expenses"
    {6821, {}, Filing::None},                                         // "Overall Cash Flow"
    {6826, {}, Filing::None},                                         // "Total Portfolio Value"
    {6820, {}, Filing::None},                                         // "Total Assets"
    {6824, {}, Filing::None},                                         // "Total Loans"
    {6825, {}, Filing::None},                                         // "Overall Net Worth"
    {50094, {}, Filing::None},                                        // "Your Taxable Income"
    {50098, kSelf | EffKindsOasBenefits(), Filing::Inflows},          // "Your OAS Benefits"
    {50096, kSelf | EffKindsTaxSalaries(), Filing::Outflows},         // "Your Income Taxes"
    {50046, kSelf | EffKindsCppContributions(), Filing::Outflows},    // "Canada Pension Plan"
    {50048, kSelf | EffKindsEiPremiums(), Filing::Outflows},          // "Employment Insurance Premiums"
    {50095, {}, Filing::None},                                        // "Your Spouse's Taxable Income"
    {50099, kSpouse | EffKindsOasBenefits(), Filing::Inflows},        // "Your Spouse's OAS Benefits"
    {50097, kSpouse | EffKindsTaxSalaries(), Filing::Outflows},       // "Your Spouse's Income Taxes"
    {50046, kSpouse | EffKindsCppContributions(), Filing::Outflows},  // "Canada Pension Plan"
    {50048, kSpouse | EffKindsEiPremiums(), Filing::Outflows},        // "Employment Insurance Premiums"
    {50106, kSelf | RrspLimitKinds(), Filing::None},                  // "Your RRSP Limit"
    {50107, kSpouse | RrspLimitKinds(), Filing::None},                // "Spouse's RRSP Limit"
    {50108, kSelf | EffKindsRrspContributions(), Filing::None},       // "Your RRSP Contribution"
    {50109, kSpouse | EffKindsRrspContributions(), Filing::None},     // "Spouse's RRSP Contribution"
    {50225, kSelf, Filing::None},                                     // "Your additional RRSP room"
    {50226, kSpouse, Filing::None},                                   // "Your spouse's additional RRSP room"
    {50227, kSelf, Filing::None},                                     // "Your pension adjustment"
    {50228, kSpouse, Filing::None},                                   // "Your spouse's pension adjustment"
};

}  // namespace

CDocProjection::CDocProjection(CPlanContext& plan, CDocChangeWord& changes, CDocObjectLists& objects, const CInfo& info,
                               CPlanSettings& settings, CDocTaxSettings& taxSettings,
                               const CDocAssumptions& assumptions, const DocSeriesCalculations& calculations)
    : m_plan(plan), m_changes(changes), m_objects(objects), m_info(info), m_settings(settings),
      m_taxSettings(taxSettings), m_assumptions(assumptions), m_calculations(calculations) {
    m_context.SetPlan(&plan);
    for (EffectList which : kEffectLists) {
        CEffectA& list = GetEffectList(which);
        list.SetRecalcContext(&m_context);
        list.SetPlanList(which);
    }
    for (int i = 0; i < kDocSeriesCount; ++i) {
        CEffectA* filing = nullptr;
        if (kSeriesSpecs[i].filing == Filing::Inflows) filing = &GetEffectList(EffectList::Inflows);
        if (kSeriesSpecs[i].filing == Filing::Outflows) filing = &GetEffectList(EffectList::Outflows);
        m_series[static_cast<size_t>(i)].MakeDocumentMember(plan, filing);
    }
}

void CDocProjection::EmptyEffectLists() {
    // The series are members the lists only link: taking them out of their
    // lists leaves them whole.
    for (CEffectA& list : m_effectLists) list.RemoveByGenerator(nullptr);
}

void CDocProjection::InitComputedSeries() {
    for (int i = 0; i < kDocSeriesCount; ++i) {
        CSumEff& series = m_series[static_cast<size_t>(i)];
        series.Init(kSeriesSpecs[i].titleId, m_calculations[static_cast<size_t>(i)]);
        series.SetKinds(kSeriesSpecs[i].kinds);
    }
}

std::string CDocProjection::GetPersonName(bool firstPerson) const {
    const CInfo& info = m_info;
    // A name never entered is no name: the person is called as the other
    // series call them ("Your", "Spouse's").
    if (firstPerson) return info.HasYourDefaultName() ? info.GetYourPossessive() : info.GetYourName();
    return info.HasSpouseDefaultName() ? info.GetSpousePossessive() : info.GetSpouseName();
}

int16_t CDocProjection::GetCppStartAge(bool firstPerson) const {
    const CInfo& info = m_info;
    return firstPerson ? info.GetYourCppStartAge() : info.GetSpouseCppStartAge();
}

CCell CDocProjection::GetOasReduction(bool firstPerson) const { return m_objects.OasReduction(firstPerson); }

CEffGen* CDocProjection::GetOwnTaxDefPortfolio(bool firstPerson) const {
    return m_objects.GoalTaxDefPort(!firstPerson);
}

CCppBenefits* CDocProjection::GetCppBenefits(bool firstPerson) const {
    return firstPerson ? m_objects.cppSelf : m_objects.cppSpouse;
}
