/*
 * Writes pension settings into the benefit records of both people at once and reads the reduction
 * back from the first person's record alone, which can stand for both after a store. The rest
 * turns the application's constants into text: figures are formatted and put into the pattern the
 * caller hands in. When the constants are not available, a text that needs them comes back as its
 * unfilled pattern, and the YMPE comes out as 0.
 */
#include "pages/model/cpp_entry.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/app_constants.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "tax/cpp_benefits.h"

namespace {

std::string Money(double amount) { return FormatAmount(amount, 0, true, false); }
std::string ThisYear() { return std::to_string(TodaySDate().GetYear()); }

template <typename Store>
void ForBoth(CMoxDoc& doc, Store store) {
    // A person without a benefits record is skipped, so a store with only one record present
    // changes that one, and with none it does nothing.
    for (CCppBenefits* benefits : {doc.GetCppBenefitsSelf(), doc.GetCppBenefitsSpouse()})
        if (benefits) store(*benefits);
}

}  // namespace

void StoreCppMethod(CMoxDoc& doc, uint32_t roughEstimate) {
    ForBoth(doc, [&](CCppBenefits& benefits) { benefits.SetMethod(roughEstimate); });
}

void StoreCppAdjustment(CMoxDoc& doc, double percent, bool share) {
    // The cut comes before the scaling, so 37.9 is stored as 0.37. The range is not checked here;
    // IsReductionPercent tests the same truncated value and has to be asked beforehand.
    const CCell reduction(std::trunc(percent) * 0.01);
    ForBoth(doc, [&](CCppBenefits& benefits) {
        benefits.SetReduction(reduction);
        benefits.SetShareFlag(share ? 1 : 0);
    });
}

double CppReductionPercent(const CMoxDoc& doc) {
    const CCppBenefits* own = doc.GetCppBenefitsSelf();
    // Rounding rather than cutting matters: 29 is stored as about 0.29, which times 100 can land
    // just under 29 and would be cut to 28.
    return own ? std::round(own->GetReduction().Value() * 100.0) : 0.0;
}

double YmpeToday() {
    const CAppConstants* constants = GetAppConstants();
    return constants ? constants->GetCpp().ympe.ValueAt(TodaySDate()).Value() : 0.0;
}

double FirstVisitEarningsPercent(CMoxDoc& doc, bool firstPerson) {
    const std::optional<CCell> share = doc.GetTaxSettings().CppEarningsShareToday(firstPerson);
    // The share is a fraction, so 0.6 comes out as 60.
    return share ? share->Value() * 100.0 : 100.0;
}

std::string FillCppExemptionText(const std::string& pattern) {
    const CAppConstants* constants = GetAppConstants();
    if (!constants) return pattern;
    const CSDate today = TodaySDate();
    // The arguments are positional: year, ympe, ybe. Another order would put the figures in the
    // wrong places of the text.
    return FormatTemplate(pattern, ThisYear(), Money(constants->GetCpp().ympe.ValueAt(today).Value()),
                          Money(constants->GetCpp().ybe.ValueAt(today).Value()));
}

std::string FillCppRatesText(const std::string& pattern) { return FormatTemplate(pattern, ThisYear()); }

namespace {

// Shown with two decimals, as the EI rate beside it is.
std::string CppRateText(const std::string& pattern, double share) {
    const CAppConstants* constants = GetAppConstants();
    if (!constants) return pattern;
    const double rate = constants->GetCpp().contributionRate.ValueAt(TodaySDate()).Value();
    // The share scales the unrounded rate, so the doubled rate is rounded once instead of doubling
    // a rounding error.
    return FormatTemplate(pattern, FormatPercent(rate * share, 2));
}

}  // namespace

std::string FillEmployeeCppRateText(const std::string& pattern) { return CppRateText(pattern, 1); }
std::string FillSelfEmployedCppRateText(const std::string& pattern) { return CppRateText(pattern, 2); }

std::string FillEiText(const std::string& pattern) {
    const CAppConstants* constants = GetAppConstants();
    if (!constants) return pattern;
    const CSDate today = TodaySDate();
    // The EI rate is read without a date, while the two earnings limits are looked up for today.
    const std::string rate = FormatPercent(constants->GetEi().rate.Value(), 2);
    return FormatTemplate(pattern, ThisYear(), Money(constants->GetEi().maxEarnings.ValueAt(today).Value()),
                          Money(constants->GetEi().minEarnings.ValueAt(today).Value()), rate);
}
