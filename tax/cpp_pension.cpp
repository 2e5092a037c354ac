#include "tax/cpp_pension.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/app_constants.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/recalc_context.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/utilities_growth.h"
#include "tax/yearly_figures.h"

namespace {

constexpr uint32_t kSurvivorText = 50166;  // "CPP survivor's benefits"
constexpr uint32_t kOwnText = 50167;       // "%1 CPP benefits"
constexpr uint32_t kShareText = 50168;     // "%1 share of %2 CPP benefits"
// Contributions count from January 1966 at the earliest.
constexpr CSDate kFirstContributoryMonth(1966, 1);

CSDate Later(CSDate a, CSDate b) { return a < b ? b : a; }
CSDate Earlier(CSDate a, CSDate b) { return a < b ? a : b; }

// An effect named by string-table text id with its markers filled: a kept
// effect brings the buffers of its cells and its name.
std::unique_ptr<CEffect> PensionEffect(uint32_t textId, std::string_view s1, std::string_view s2, const CFlagSet& kinds,
                                       CSDate start, CSDate end, CEffGen* generator, const YearlyPension& pension,
                                       CRecalcContext* context) {
    std::unique_ptr<CEffect> effect = SpareOrNewEffect(context);
    effect->Create(std::string(), kinds, start, end, generator, nullptr, nullptr);
    LoadResString(effect->GetName(), textId);
    FormatInPlace(effect->GetName(), s1, s2);
    pension(*effect);
    return effect;
}

// Contributory months as the rough estimate counts them: the part of the
// months from age "Minimum Working Age" (not before 1966) to the pension
// age that the working life covers.
double EstimateRatio(const CppPensionBasis& basis, const CppConstants& cpp) {
    const int pensionAge = std::min<int>(cpp.maxWorkingAge, basis.startAge);
    const CSDate first = Later(basis.birth.PlusMonths(12 * cpp.minWorkingAge), kFirstContributoryMonth);
    const int contributory = std::max(basis.birth.PlusMonths(12 * pensionAge).MonthsSince(first), 0);
    const CSDate workStart = Later(first, basis.retirement.PlusMonths(-12 * basis.yearsOfWork));
    const int worked = std::max(basis.retirement.MonthsSince(workStart), 0);
    // The drop-out leaves at least "Months Adjustment" months.
    const double afterDropOut = contributory - std::min(contributory * cpp.monthsAdjustmentPct.Value(),
                                                        static_cast<double>(contributory - cpp.monthsAdjustment));
    if (afterDropOut <= 0.0) return 0.0;
    return std::min(1.0, basis.earningsPercent.Value() * std::min(contributory, worked) / afterDropOut);
}

}  // namespace

CCell ComputeCppPension(const CppPensionBasis& basis, int year) { return CppPensionByYear(basis, nullptr)(year); }

CppPensionByYear::CppPensionByYear(const CppPensionBasis& basis, CYearlyFigures* figures)
    : m_basis(basis), m_figures(figures) {
    const CAppConstants* constants = GetAppConstants();
    if (constants == nullptr) return;
    m_cpp = &constants->GetCpp();
    if (basis.roughEstimate) m_ympeShare = EstimateRatio(basis, *m_cpp) * m_cpp->benefitAdjustmentPct.Value();
    const double factor = 1.0 + (basis.startAge - m_cpp->ageForAgeAdjustment) * m_cpp->ageAdjustmentPct.Value() * 12.0;
    m_yearlyFactor = 12.0 * factor;
}

CCell CppPensionByYear::operator()(int year) const {
    if (m_cpp == nullptr) return 0.0;
    double monthly = 0.0;
    if (!m_basis.roughEstimate) {
        if (m_basis.statement != nullptr) monthly = m_basis.statement->ValueAt(CSDate(year, 1)).Value();
    } else {
        monthly = m_ympeShare * FigureForYear(m_figures, m_cpp->ympe, year).Value() / 12.0;
    }
    return m_yearlyFactor * monthly;
}

void CppPensionByYear::FillReduced(CCellA& series, CCell reduction) const {
    const int count = series.GetCount();
    if (count == 0) return;
    const CCell kept = CCell(1.0) - reduction;
    // Cell i is the year of the start's plus i.
    const int firstYear = series.GetStart().GetYear();
    CCell* cells = series.CellData();
    if (m_cpp == nullptr || !m_basis.roughEstimate) {
        for (int i = 0; i < count; ++i) cells[i] = (*this)(firstYear + i) * kept;
        return;
    }
    // The pension of the year it is first paid, by the same steps as
    // operator() takes with that year's YMPE; then grown at inflation.
    const int paidFrom = std::min(m_basis.firstPaidYear, firstYear);
    const double monthly = m_ympeShare * FigureForYear(m_figures, m_cpp->ympe, paidFrom).Value() / 12.0;
    const CCell paid = CCell(m_yearlyFactor * monthly) * kept;
    for (int i = 0; i < count; ++i) cells[i] = paid;
    GrowAmountsOverYears(firstYear - paidFrom, std::span<CCell>(cells, static_cast<size_t>(count)), m_basis.inflation);
}

CCell MaximumCppPension(int year, CYearlyFigures* figures) {
    const CAppConstants* constants = GetAppConstants();
    if (constants == nullptr) return 0.0;
    const CppConstants& cpp = constants->GetCpp();
    return cpp.benefitAdjustmentPct * FigureForYear(figures, cpp.ympe, year);
}

void CapSurvivorPension(CCellA& survivor, const CCellA& own, CSDate start, CSDate end, CSDate ownStart,
                        const YearlyMaximum& maximum) {
    if (!maximum || survivor.IsEmpty() || ownStart > end) return;
    const int firstYear = start.GetYear();
    for (int i = 0; i < survivor.GetCount(); ++i) {
        const int year = firstYear + i;
        // The months of the year the survivor's pension is paid, and of those
        // the ones the own pension is paid too.
        const int first = i == 0 ? start.GetMonth() : 1;
        const int last = year == end.GetYear() ? end.GetMonth() : 12;
        if (last < first) continue;
        const int ownFirst = ownStart.GetYear() < year
                                 ? first
                                 : (ownStart.GetYear() == year ? std::max(first, ownStart.GetMonth()) : 13);
        const int both = std::max(0, last - ownFirst + 1);
        if (both == 0) continue;
        const double paid = survivor[i].Get();
        const double ownPaid = own.GetAtDate(CSDate(year, 12)).Get();
        const double capped = std::min(paid, std::max(0.0, maximum(year).Get() - ownPaid));
        const int months = last - first + 1;
        survivor.SetAt(i, (paid * (months - both) + capped * both) / months);
    }
}

CCell PensionInTodaysDollars(CCell pension, int startYear, const CNamedRateSource* rates) {
    const double inflation = rates != nullptr && rates->GetCount() > 0 ? rates->GetRate(0).Value() : 0.0;
    return pension.Value() * std::pow(1.0 + inflation, TodaySDate().GetYear() - startYear);
}

void ScaleSurvivorBands(CCellA& survivor, CSDate start, CSDate end, CSDate survivorBirth) {
    const CAppConstants* constants = GetAppConstants();
    if (constants == nullptr) return;
    const CppConstants& cpp = constants->GetCpp();
    auto clip = [&](CSDate date) { return Earlier(Later(date, start), end); };
    const CSDate minimal = survivorBirth.PlusMonths(12 * cpp.minSurvivorAge);
    const CSDate median = survivorBirth.PlusMonths(12 * cpp.medianSurvivorAge);
    const CSDate maximal = survivorBirth.PlusMonths(12 * cpp.maxSurvivorAge);
    auto scale = [&](CSDate from, CSDate to, double factor) {
        if (from < to) survivor.ScaleBetween(from, to, factor);
    };
    // A survivor far below the median age would get a negative share: none.
    const int monthsShort = median.MonthsSince(start);
    const double youngShare = std::max(0.0, 1.0 - monthsShort / 120.0) * cpp.medianSurvivorPct.Value();
    scale(clip(survivorBirth), clip(minimal), 0.0);
    scale(clip(minimal), clip(median), youngShare);
    scale(clip(median), clip(maximal), cpp.medianSurvivorPct.Value());
    scale(clip(maximal), end, cpp.maxSurvivorPct.Value());
}

void MakeCppBenefitEffects(const CppBenefitTimeline& t, const YearlyPension& pension, CEffGen* generator,
                           CRecalcContext* context, const TakeEffect& take) {
    const CFlagSet benefitKinds = EffKindsCppBenefit();
    if (t.start <= t.ownDeath) {
        auto own = PensionEffect(kOwnText, t.ownerPossessive, {}, benefitKinds | t.ownerKinds, t.start, t.ownDeath,
                                 generator, pension, context);
        const CSDate shareFrom = Later(t.shareStart, t.start);
        const CSDate shareTo = Earlier(t.ownDeath, t.otherDeath);
        // Without the other person there is nobody to share with: the owner
        // keeps the whole pension.
        const bool shared = t.share && t.otherExists && shareFrom <= shareTo;
        if (shared) own->ScaleBetween(shareFrom, shareTo, 0.5);
        own->ProrateEnds();
        own->ProrateLastYear();
        take(std::move(own));
        if (shared) {
            auto half = PensionEffect(kShareText, t.otherPossessive, t.ownerPossessive, benefitKinds | t.otherKinds,
                                      shareFrom, shareTo, generator, pension, context);
            half->ApplyToAll(0.5);
            half->ProrateEnds();
            half->ProrateLastYear();
            take(std::move(half));
        }
    }

    if (!t.otherExists || !(t.ownDeath < t.otherDeath)) return;
    const CSDate from = Later(t.ownDeath.PlusMonths(1), t.planStart);
    if (from > t.otherDeath) return;
    auto survivor = PensionEffect(kSurvivorText, {}, {}, benefitKinds | t.otherKinds, from, t.otherDeath, generator,
                                  pension, context);
    // The pension of the year the survivor's starts in, before the bands.
    const CCell firstYearPension = (*survivor)[0];
    ScaleSurvivorBands(*survivor, from, t.otherDeath, t.otherBirth);
    const CSDate ownFrom = Later(t.otherOwnStart, from);
    if (t.otherOwnPension && t.maximumPension && !(ownFrom > t.otherDeath)) {
        // Over the own pension's years, as its own effect is filled.
        CCellA own(ownFrom, t.otherDeath);
        t.otherOwnPension(own);
        CapSurvivorPension(*survivor, own, from, t.otherDeath, ownFrom, t.maximumPension);
    }
    survivor->ProrateEnds();
    if (const CAppConstants* constants = GetAppConstants()) {
        const CppConstants& cpp = constants->GetCpp();
        const double lumpSum =
            std::min(firstYearPension.Value() * cpp.lumpSumSurvivorPct.Value(), cpp.lumpSumSurvivorLimit.Value());
        survivor->SetAt(0, (*survivor)[0] + lumpSum);
    }
    survivor->ProrateLastYear();
    take(std::move(survivor));
}
