/*
 * Models a home as an asset with a property tax and turns it into effects for the projection. The
 * setters mark the home for rebuilding, and BuildEffects files the tax, down payment, sale and
 * value, then clears the mark. Dates may stand for plan events, so they are resolved before months
 * are compared or amounts grown. The tax and its date belong together: the amount holds for that
 * month and is grown from there. The report rows work from the same stored figures and file no
 * effects.
 */
#include "plan/home.h"

#include <utility>

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/utilities_growth.h"
#include "plan/asset_rows.h"
#include "plan/expense.h"
#include "plan/plan_document.h"
#include "plan/special_income.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CHome, CAsset, CHome::kSchema)
IMPLEMENT_SERIAL(CHomeA, CAssetA, CHomeA::kSchema)

namespace {

constexpr uint32_t kPropertyTaxNameId = 6476;  // "Property Tax on %1"
constexpr CCell kHomeSellingCostPercent = 6.0;

// Database texts of the detail rows.
constexpr uint32_t kHomePurchaseId = 147;     // "%1": the start
constexpr uint32_t kHomeDownPaymentId = 148;  // "%1": the percentage
constexpr uint32_t kHomeSaleValueId = 150;    // "%1": the end
constexpr uint32_t kHomeValueId = 151;        // "%1": the value date
constexpr uint32_t kHomePropertyTaxId = 152;  // "%1": the year
constexpr uint32_t kHomeIncomeId = 153;       // "%1" to "%2": the years
constexpr uint32_t kHomeExpenseId = 154;
constexpr uint32_t kHomeGainHeadingId = 155;
constexpr uint32_t kHomeSalePriceId = 156;
constexpr uint32_t kHomePurchasePriceId = 157;
constexpr uint32_t kHomeSellingCostsId = 158;  // "%1": the percentage
constexpr uint32_t kHomeCostAdjustmentId = 159;
constexpr uint32_t kHomeGainId = 161;
constexpr uint32_t kHomeProceedsHeadingId = 170;
constexpr uint32_t kHomeTaxAtRateId = 171;  // "%1": the rate
constexpr uint32_t kHomeLoansPaidId = 172;
constexpr uint32_t kHomeNetProceedsId = 173;
constexpr uint32_t kHomeKeptId = 174;

}  // namespace

CHome::CHome(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CCell value, CSDate valueDate,
             CCell purchasePrice)
    : CAsset(name, kinds, start, end, value, valueDate, purchasePrice) {
    CAsset::SetKinds(EffKindsHomes());
    SetSellingCostPercent(kHomeSellingCostPercent);
    SetValueRates(DefaultGrowthRate());
    // The tax amount needs a month to be grown from, and a new home starts with the current one.
    m_propertyTaxDate = TodaySDate();
    SetChildKinds(HomeIncomeKinds(), EffKindsHomeExpenses());
}

// The copy lists its members by hand, so a new field must be added here, in CopyFrom and in
// Serialize.
CHome::CHome(const CHome& other)
    : CAsset(other), m_propertyTax(other.m_propertyTax), m_propertyTaxDate(other.m_propertyTaxDate) {}

void CHome::CopyFrom(const CAsset& other) {
    CAsset::CopyFrom(other);
    // Any asset may be passed in. If it is not a home, the common asset part is still copied and
    // this home keeps its own property tax and date.
    const auto* same = dynamic_cast<const CHome*>(&other);
    if (same == nullptr) return;
    m_propertyTax = same->m_propertyTax;
    m_propertyTaxDate = same->m_propertyTaxDate;
}

void CHome::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CHome));
    CAsset::Serialize(ar);
    if (ar.IsStoring())
        ar << m_propertyTax << m_propertyTaxDate;
    else
        ar >> m_propertyTax >> m_propertyTaxDate;
}

bool CHome::SetPropertyTax(CCell amount) {
    // An equal amount returns before the mark is set, so storing the same value causes no rebuild.
    if (amount == m_propertyTax) return false;
    m_propertyTax = amount;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CHome::SetPropertyTaxDate(CSDate date) {
    // The raw codes are compared, not the months they resolve to. An event date and the plain
    // month it stands for therefore count as different.
    if (date.GetRaw() == m_propertyTaxDate.GetRaw()) return false;
    m_propertyTaxDate = date;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CHome::SetPropertyTaxToday(CCell amount) {
    // The comparison is with today's amount, not the stored one, which may date from an earlier
    // month. Confirming the amount shown thus keeps the old pair, while a new amount is stored
    // together with the current month, so that it is not grown a second time.
    if (amount == GetPropertyTaxToday()) return false;
    SetPropertyTax(amount);
    SetPropertyTaxDate(TodaySDate());
    return true;
}

CCell CHome::GetPropertyTaxAt(CSDate month) const {
    // A zero or negative tax is reported as 0 and never grown.
    if (!(m_propertyTax > 0.0)) return 0.0;
    const CStrDateA* events = ObjectEventDates(*this);
    // In the tax's own month the stored amount comes back exactly. A tax of 3000 dated June 2030
    // that grows 3 percent a year is 3000 in that month and about 3090 in June 2031.
    if (SameMonth(m_propertyTaxDate, month, events)) return m_propertyTax;
    return GrowAmountBetweenDates(m_propertyTaxDate.Resolve(events), month.Resolve(events), m_propertyTax.Get(),
                                  GetGrowthRate().GetRate());
}

// Finds the home that this one follows, or null without a document or a match. The first match in
// list order wins, and the result stays owned by the list.
CHome* CHome::FindPriorHome() const {
    CPlanDocument* doc = ObjectOrCurrentDocument(*this);
    if (doc == nullptr) return nullptr;
    const CAssetA& homes = doc->GetHomeList();
    const CStrDateA* events = ObjectEventDates(*this);
    const int start = GetStartDate().Resolve(events).GetRaw();
    for (int i = 0; i < homes.GetSize(); ++i) {
        auto* home = dynamic_cast<CHome*>(homes.GetAsset(i));
        if (home == nullptr || home == this) continue;
        const int end = home->GetEndDate().Resolve(events).GetRaw();
        // The old home may end in the month the new one starts or in the month before. For a start
        // in July 2030, an end in June or July matches, but one in May or August does not.
        if (end == start || end + 1 == start) return home;
    }
    return nullptr;
}

void CHome::BuildEffects(CPlanContext& plan) {
    // When the base class declines the rebuild, nothing is filed and the rebuild flag is left as
    // it is.
    if (!BeginRebuild(plan)) return;
    // A home's purchase and property tax go by its stored start. The effects
    // take plain months, read in the plan built.
    const CStrDateA* events = plan.GetEventDateSource();
    const CSDate start = GetStartDate().Resolve(events);
    const CSDate end = GetSaleMonth().Resolve(events);
    if (!MonthBefore(end, start, events)) {
        // The effective start may differ from the stored start tested above, so the period is
        // tested again. If the sale comes before it, only the tax is left out; the down payment,
        // sale and value steps still run.
        const CSDate from = GetEffectiveStart().Resolve(events);
        if (!MonthBefore(end, from, events)) AddPropertyTaxEffect(plan, from, end);
        AddDownPayment(plan, start, EffKindsDownPaymentHome());
        // A sale this month still counts, but one in an earlier month adds no sale effects. A home
        // that is not sold adds none either.
        if (IsDisposition(kSold) && !MonthBefore(end, TodaySDate(), events))
            AddSaleEffects(plan, end,
                           {EffKindsSaleProceedsHome(), EffKindsLossOnSaleHome(), EffKindsInvestProceedsHome(),
                            EffKindsTaxSaleOfHome()});
        BuildValueEffect(plan);
    }
    // Reached also when the sale comes before the start: having nothing to file is a finished
    // rebuild.
    ClearFlags(kFlagRebuild);
}

void CHome::AddPropertyTaxEffect(CPlanContext& plan, CSDate from, CSDate to) {
    const std::string name = FormatTemplate(ResText(kPropertyTaxNameId), GetName());
    std::unique_ptr<CEffect> effect = NewEffect(name, EffKindsPropertyTax(), from, to, this, nullptr, nullptr);
    CIndexedAmt tax(m_propertyTax, m_propertyTaxDate, GetGrowthRate(), 0.0, 0.0);
    // The series must be filled before the two prorating steps, which adjust the amounts already
    // in it. Filing comes last because it takes the effect over.
    tax.FillSeries(plan, *effect);
    effect->ProrateEnds();
    effect->ProrateLastYear();
    FileEffect(plan, std::move(effect));
}

void CHome::AddReportRows(CReportDef& report) {
    if (report.TestBuildFlags(kReportDetailRows))
        AddDetailRows(report);
    else
        CAsset::AddReportRows(report);
}

void CHome::AddDetailRows(CReportDef& report) const {
    using namespace asset_rows;
    const bool future = StartsAfterToday();
    AddValueRows(report, {kHomePurchaseId, kHomeDownPaymentId, kHomeSaleValueId, kHomeValueId});
    // The tax of the purchase year, or of this year for a home owned now.
    const int year = future ? GetStartDate().Resolve(ObjectEventDates(*this)).GetYear() : TodaySDate().GetYear();
    Label(report, kHomePropertyTaxId, kItem, {std::to_string(year)});
    Money(report, GetPropertyTaxAt(CSDate(year, 1)));
    AddRateHeadingCells(report);
    AddChildRows(report, kHomeIncomeId, kHomeExpenseId);
    Blank(report);
    // A kept home has no sale, so a single line replaces both the gain and the proceeds.
    if (!IsDisposition(kKept)) {
        Heading(report, kHomeGainHeadingId);
        Label(report, kHomeSalePriceId, kLine);
        // The rows read as a subtraction down to the gain: 400000 less a purchase price of 250000,
        // selling costs of 24000 and an adjustment of 10000 leaves 116000. The gain is asked for
        // separately, not added up from the rows, so both must follow the same rule.
        Money(report, GetValueAtEnd());
        Label(report, kHomePurchasePriceId, kSubLine);
        Minus(report, GetPurchasePrice());
        Label(report, kHomeSellingCostsId, kSubLine, {NumberText(GetSellingCostPercent())});
        Minus(report, GetSellingCosts());
        Label(report, kHomeCostAdjustmentId, kSubLine);
        Minus(report, GetCostAdjustment());
        Marked(report);
        Label(report, kHomeGainId, kLine);
        Money(report, GetCapitalGain());
        Blank(report);
        AddProceedsRows(report, {kHomeProceedsHeadingId, kHomeSalePriceId, kHomeSellingCostsId, kHomeTaxAtRateId,
                                 kHomeLoansPaidId, kHomeNetProceedsId});
    } else {
        Label(report, kHomeKeptId, kItem);
    }
}

// The handler spans the whole body, including the opening of the block.
void CHomeA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CHomeA));
    CAssetA::Serialize(ar);
    // The elements can be checked only after the base class has read them.
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CHome));
    block.End();
} catch (...) {
    // A failed load leaves an empty list instead of a partly read one, and the error still reaches
    // the caller. A failed save leaves the homes in memory alone.
    if (ar.IsLoading()) RemoveAll();
    throw;
}
