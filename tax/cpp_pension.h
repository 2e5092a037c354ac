#pragma once
// The CPP retirement pension of one person, worked out from the constants'
// "CPP" section: the yearly amount (a rough estimate from the working life,
// or the monthly amount of the person's Statement of Contribution), and the
// benefit effects it gives: the person's own pension, the half shared with
// the spouse, and the survivor's pension the spouse receives after the
// person's death, with its lump sum. One age adjustment serves early and
// late starts alike.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/cell_array.h"
#include "core/flag_set.h"
#include "core/month_date.h"

class CEffect;
class CEffGen;
class CIndexedAmt;
class CRecalcContext;
class CYearlyFigures;
struct CppConstants;

// What the yearly pension is computed from.
struct CppPensionBasis {
    // Else the statement amount.
    bool roughEstimate = true;
    CSDate birth;
    CSDate retirement;
    // Whole years; the pension starts the month after the birthday.
    int startAge = 0;
    int yearsOfWork = 0;
    // Share of the YMPE the person contributes on.
    CCell earningsPercent;
    // The statement's monthly amount, as of a date and indexed.
    const CIndexedAmt* statement = nullptr;
    // The year of the pension's first month, and the yearly rate a pension
    // in pay grows by: the plan's inflation, as CPP is indexed to prices once
    // it is paid.
    int firstPaidYear = 0;
    double inflation = 0.0;
};

// The yearly pension for a calendar year, before the user's reduction; 0
// without constants.
CCell ComputeCppPension(const CppPensionBasis& basis, int year);

// The same for year after year: what does not depend on the year (the share
// of the YMPE the working life earns, the age adjustment) is worked out once
// from the basis and the constants, which must outlive it unchanged.
class CppPensionByYear {
public:
    // The YMPE of each year is read through the figures (null: worked out
    // each time).
    CppPensionByYear(const CppPensionBasis& basis, CYearlyFigures* figures);
    CCell operator()(int year) const;
    // Each cell of the series becomes the pension paid in its calendar year
    // times (1 - reduction), the user's reduction. A pension in pay grows
    // with prices, not with wages: from the year it is first paid (or the
    // series' first year, when a survivor's pension starts before it) each
    // year's is that year's pension grown at the basis's inflation. The
    // statement's amount grows at inflation itself.
    void FillReduced(CCellA& series, CCell reduction) const;

private:
    const CppPensionBasis& m_basis;
    // Null without constants: no pension.
    const CppConstants* m_cpp = nullptr;
    CYearlyFigures* m_figures;
    // The rough estimate's monthly share of the YMPE, and twelve times the
    // age adjustment.
    double m_ympeShare = 0.0;
    double m_yearlyFactor = 0.0;
};
// A pension of the start year in today's dollars: x (1 + r)^(this year -
// start year), r being the inflation (named rate 0) of the given rates, the
// pension's own plan's, whichever plan is current; none counts as 0.
CCell PensionInTodaysDollars(CCell pension, int startYear, const CNamedRateSource* rates);

// The year's maximum retirement pension: what a full working life's
// pension started at "Age for Age Adjustment" pays in the year it starts,
// "Benefit Adjustment Percentage" of that year's YMPE (read through the
// figures; null: worked out); 0 without constants.
CCell MaximumCppPension(int year, CYearlyFigures* figures);

// The maximum retirement pension of a calendar year.
using YearlyMaximum = std::function<CCell(int year)>;

// Caps a survivor's pension, a series of full-year amounts from start to
// end, so that in every month it is paid together with the survivor's own
// retirement pension (a series of full-year amounts by calendar year, paid
// from ownStart) the two pay at most the year's maximum retirement pension:
// the survivor's pension gives way. A year's cell becomes the average of
// its months, as the proration of partial years then expects.
void CapSurvivorPension(CCellA& survivor, const CCellA& own, CSDate start, CSDate end, CSDate ownStart,
                        const YearlyMaximum& maximum);

// What the benefit effects are built from. Possessives are the people's
// ("Your", "Anne's").
struct CppBenefitTimeline {
    bool otherExists = false;
    bool share = false;
    // The later of the pension's start and the plan's start.
    CSDate start;
    CSDate planStart;
    CSDate ownDeath;
    CSDate otherDeath;
    CSDate otherBirth;
    // The other person's birth + "Start Share Age" years + 1 month.
    CSDate shareStart;
    CFlagSet ownerKinds;
    CFlagSet otherKinds;
    std::string ownerPossessive;
    std::string otherPossessive;
    // The other person's own retirement pension, with which the survivor's
    // pension is capped at the year's maximum: its yearly amounts and its
    // first month, and the maximum. Without them nothing caps it.
    std::function<void(CCellA& series)> otherOwnPension;
    CSDate otherOwnStart;
    YearlyMaximum maximumPension;
};

// Makes each cell of a series the yearly pension, after the reduction, of
// the cell's calendar year: called once for each series, which works the
// years out together.
using YearlyPension = std::function<void(CCellA& series)>;

// Takes each effect made, in order.
using TakeEffect = std::function<void(std::unique_ptr<CEffect> effect)>;

// The owner's benefit effects, each linked to the generator, made in the
// spare effects of the context (null: new ones) and handed to take, which
// files them among the inflows. Only for an owner who exists.
void MakeCppBenefitEffects(const CppBenefitTimeline& timeline, const YearlyPension& pension, CEffGen* generator,
                           CRecalcContext* context, const TakeEffect& take);

// Scales a survivor's pension running from start to end by the survivor's
// age bands: nothing below "Minimal Survivor Age"; below "Median Survivor
// Age" the median share less a tenth for every year the survivor was short of
// that age when the pension started (never below 0); the median share up to
// "Maximum Survivor Age"; the maximum share after.
void ScaleSurvivorBands(CCellA& survivor, CSDate start, CSDate end, CSDate survivorBirth);
