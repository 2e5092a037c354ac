/*
 * Carries the average tax rate pages' figures between the plan's tax records and the page, and
 * words the rates for display. Loading settles the brackets first and then copies the
 * before-retirement records. Storing goes person by person: the entered figures go into the
 * before-retirement record, the after-retirement record follows through CarryIntoRetirement, and
 * the resulting rate and bracket return to the entry. Setters for a rate or bracket are called
 * only when the value differs, because the call itself marks a choice by the user.
 */
#include "pages/model/tax_rate_entry.h"

#include <string>

#include "core/fixed_format_number.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"

namespace {

constexpr uint32_t kUnderId = 6828;        // "Under $%1"
constexpr uint32_t kBetweenId = 6076;      // "$%1 to $%2"
constexpr uint32_t kOverId = 6436;         // "Over $%1"
constexpr uint32_t kHighestRateId = 6414;  // ".60"
constexpr double kHighestRateDefault = 0.60;

CTaxInfo& Record(CMoxDoc& doc, bool first, TaxPeriod period) { return doc.GetTaxInfo(first, period); }

std::string Threshold(uint32_t bracket) {
    return FormatAmount(AppTaxRateTable().GetThreshold(bracket).Value(), 0, true, false);
}

TaxPersonEntry TaxPersonEntryOf(const CTaxInfo& record) {
    return {record.GetAverageRate(), record.GetIncomeTax(), record.GetQuebecTax(), record.GetTotalIncome(),
            record.GetBracket()};
}

void StorePerson(CMoxDoc& doc, bool first, TaxPersonEntry& person, int method, int bracket, int province) {
    CTaxInfo& before = Record(doc, first, TaxPeriod::BeforeRetirement);
    // Taken before any setter runs, since the steps below need the old rate to tell whether this
    // store changed it.
    const CCell remembered = before.GetAverageRate();
    // A rate or bracket left as shown is none the user chose: storing it
    // would settle a record that still waits for the person's income.
    if (person.rate != remembered) before.SetAverageRate(person.rate);
    // The page's method and the record's mode run opposite ways: method 1, the tax returns, is
    // mode 0, and the table's estimate is mode 1.
    if (method == 1) {
        before.SetMode(0);
        before.SetIncomeTax(person.incomeTax);
        before.SetQuebecTax(person.quebecTax);
        before.SetTotalIncome(person.totalIncome);
    } else {
        before.SetMode(1);
        if (province >= 0) before.SetProvince(static_cast<uint16_t>(province));
        // The province is set before the bracket. A negative bracket means none was chosen, and
        // the record keeps its own.
        if (bracket >= 0 && bracket != before.GetBracket()) before.SetBracket(static_cast<uint16_t>(bracket));
    }
    // Read back from the record, so the entry shows the bracket in force even when none was chosen
    // or the tax returns were used.
    person.bracket = before.GetBracket();
    // This has to follow the setters, and it gets the old rate as the record no longer holds it.
    doc.GetTaxSettings().CarryIntoRetirement(first, remembered);
    // The setters above may have changed the rate without the user typing one, so the page takes
    // the record's value.
    if (before.GetAverageRate() != remembered) person.rate = before.GetAverageRate();
}

}  // namespace

TaxRateEntry LoadTaxRateEntry(CMoxDoc& doc) {
    // The brackets the recalculation settles, settled the same way: a record
    // the page shows before the next recalculation shows what it will hold.
    doc.GetTaxSettings().SettleBrackets();
    // Method and province come from your record alone; the spouse's record supplies only personal
    // figures.
    const CTaxInfo& yours = Record(doc, true, TaxPeriod::BeforeRetirement);
    TaxRateEntry entry;
    entry.method = yours.IsTableMode() ? 0 : 1;
    entry.province = yours.GetProvince();
    entry.you = TaxPersonEntryOf(yours);
    entry.spouse = TaxPersonEntryOf(Record(doc, false, TaxPeriod::BeforeRetirement));
    return entry;
}

std::vector<std::string> TaxBracketTexts() {
    const uint32_t count = AppTaxRateTable().GetBracketCount();
    std::vector<std::string> texts;
    for (uint32_t bracket = 0; bracket < count; ++bracket) {
        // A bracket's own threshold is its lower bound, so the first is worded with the threshold
        // of bracket 1. With four brackets, 0 reads "Under", 1 and 2 read as ranges and 3 reads
        // "Over".
        if (bracket == 0)
            texts.push_back(FormatTemplate(ResText(kUnderId), Threshold(1)));
        else if (bracket + 1 == count)
            texts.push_back(FormatTemplate(ResText(kOverId), Threshold(bracket)));
        else
            texts.push_back(FormatTemplate(ResText(kBetweenId), Threshold(bracket), Threshold(bracket + 1)));
    }
    return texts;
}

std::string TaxRatePercentText(CCell rate) {
    // Three decimals at most, without trailing zeros: 22% and 15.75%.
    const std::string& point = ProgramRegionalSettings().decimal;
    // For a rate of 0.2 the text goes from 20.000 to 20. and then to 20. The decimal point stops
    // the loop before it reaches the zeros of the whole part.
    std::string out = FormatDecimals(rate.Value() * 100.0, 3);
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (out.size() >= point.size() && out.compare(out.size() - point.size(), point.size(), point) == 0)
        out.resize(out.size() - point.size());
    // A tiny negative rate can round to a negative zero, which is shown as plain 0%.
    if (out.empty() || out == "-0") out = '0';
    return out + "%";
}

CCell TableTaxRate(uint16_t province, uint16_t bracket) {
    // The table holds percentages while the pages work in fractions.
    return AppTaxRateTable().GetAverageRatePercent(province, bracket).Value() / 100.0;
}

std::string TaxStatement(const std::string& pattern, const TaxRateEntry& entry, bool hasSpouse) {
    const std::string year = std::to_string(AppTaxRateTable().GetDataYear());
    const std::string yours = TaxRatePercentText(TableTaxRate(entry.province, entry.you.bracket));
    const std::string spouse =
        hasSpouse ? TaxRatePercentText(TableTaxRate(entry.province, entry.spouse.bracket)) : std::string();
    return FormatTemplate(pattern, year, yours, spouse);
}

// The limit comes from a text resource; the built-in default applies when that text does not read
// as a number.
CCell HighestAverageRate() { return ReadFixedNumber(ResText(kHighestRateId)).value_or(kHighestRateDefault); }

bool TaxReturnRateTooHigh(CCell incomeTax, CCell quebecTax, CCell totalIncome, std::string* rate,
                          std::string* highest) {
    const CCell given = CTaxInfo::AverageRateOf(incomeTax, quebecTax, totalIncome);
    const CCell most = HighestAverageRate();
    // A rate exactly at the highest is accepted, and the two output strings are then left
    // untouched.
    if (given <= most) return false;
    *rate = TaxRatePercentText(given);
    *highest = TaxRatePercentText(most);
    return true;
}

void StoreTaxRateEntry(CMoxDoc& doc, TaxRateEntry& entry, int yourBracket, int spouseBracket, int province) {
    StorePerson(doc, true, entry.you, entry.method, yourBracket, province);
    if (doc.HasSpouse()) StorePerson(doc, false, entry.spouse, entry.method, spouseBracket, province);
    // A negative province means none was chosen, and the entry keeps the one it was loaded with.
    if (province >= 0) entry.province = static_cast<uint16_t>(province);
}

void StoreRetirementRates(CMoxDoc& doc, CCell yourRate, CCell spouseRate) {
    const auto store = [&](bool first, CCell rate) {
        CTaxInfo& record = Record(doc, first, TaxPeriod::InRetirement);
        // A rate left as shown is none the user chose: storing it would stop
        // the record from following the person's income.
        if (rate != record.GetAverageRate()) record.SetAverageRate(rate);
    };
    store(true, yourRate);
    if (doc.HasSpouse()) store(false, spouseRate);
}
