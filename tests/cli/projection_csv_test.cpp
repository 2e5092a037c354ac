// The yearly table's text: amounts, quoting, reasons and the years of the
// plan, the same whatever the locale of the stream it is written to.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <locale>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/projection_csv.h"
#include "core/doc_series.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "platform/base/clock.h"

namespace {

TEST(ProjectionCsv, AmountsHaveTwoDecimalsAndNoNegativeZero) {
    struct Case {
        double amount;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {0.0, "0.00", "zero"},
        {1234567.891, "1234567.89", "no grouping, rounded to the cent"},
        {-2.5, "-2.50", "a negative amount keeps its sign"},
        {-0.004, "0.00", "a tiny negative is written as zero"},
        {-0.0, "0.00", "negative zero is written as zero"},
        {99.995, "100.00", "rounding carries into the whole part"},
        {0.125, "0.12", "an exact half cent rounds to the even cent"},
        {-0.375, "-0.38", "an exact negative half cent rounds to the even cent"},
        {2.675, "2.67", "stored just below a half cent, it rounds down"},
        {0.005, "0.01", "stored just above a half cent, it rounds up"},
        {92233720368547.75, "92233720368547.75", "cents beyond 32 bits"},
        {1e18, "1000000000000000000.00", "beyond whole cents of 64 bits"},
        {-0x1p70, "-1180591620717411303424.00", "a whole number beyond 64-bit cents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatCsvAmount(c.amount), c.text);
    }
    EXPECT_EQ(FormatCsvAmount(-1e300).size(), 1 + 301 + 3u) << "near the largest double: every digit";
}

// The C library's "%.2f" rounds the exact value of the double to the cent,
// half to even: the amounts must read the same over every range of size.
TEST(ProjectionCsv, AmountsReadAsTheCLibraryRoundsThem) {
    std::mt19937_64 random(43);
    for (int i = 0; i < 100000; ++i) {
        // Amounts from a thousandth to a hundred thousand billion, both signs,
        // and whole numbers of thousandths, where a half cent sits.
        const double scale = std::pow(10.0, static_cast<double>(random() % 18) - 3);
        double amount = std::ldexp(static_cast<double>(random() >> 11), -53) * scale;
        if (i % 2 == 0) amount = std::round(amount * 1000) / 1000;
        if (i % 3 == 0) amount = -amount;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.2f", amount);
        const std::string text = FormatCsvAmount(amount);
        if (std::string_view(expected) == "-0.00") {
            ASSERT_EQ(text, "0.00") << amount;
        } else {
            ASSERT_EQ(text, expected) << std::hexfloat << amount;
        }
    }
}

// A locale that writes "1.234.567,5".
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// One line of the table: the year, the 25 series (0.00 unless given) and the
// reasons.
std::string Row(int year, const std::map<int, std::string>& amounts, const std::string& reasons) {
    std::string row = std::to_string(year);
    for (int i = 0; i < kDocSeriesCount; ++i) {
        const auto found = amounts.find(i);
        row += "," + (found != amounts.end() ? found->second : std::string("0.00"));
    }
    return row + ",\"" + reasons + "\"\n";
}

// A plan from January 2026 to June 2028 with two series and two years'
// reasons set by hand, written to a stream that groups digits and uses a
// decimal comma.
TEST(ProjectionCsv, WritesOneLineOfFiguresPerPlanYearWhateverTheLocale) {
    ScopedFixedTime clock{LocalTime{2026, 1, 15}};
    ProgramStringTable().Set(6823, "Total, \"Income\"");
    CMoxDoc doc;
    ScopedCurrentPlan current(&doc);
    doc.InitPlanDefaults();
    ProgramStringTable().Clear();
    doc.SetEventDate(5, CSDate(2028, 6));
    CSumEff& income = doc.GetSeries(DocSeries::TotalIncome);
    income.SetStart(CSDate(2026, 1));
    income.SetEnd(CSDate(2027, 12));
    income.SetAt(0, 1234567.5);
    income.SetAt(1, 1000.0);
    CSumEff& netWorth = doc.GetSeries(DocSeries::NetWorth);
    netWorth.SetStart(CSDate(2027, 1));
    netWorth.SetEnd(CSDate(2027, 12));
    netWorth.SetAt(0, -2.5);
    CYearFlagsA& reasons = doc.GetProjection().GetAuditCells();
    reasons.SetRange(CSDate(2026, 1), CSDate(2028, 6));
    reasons.ElementForDate(CSDate(2027, 1)).SetFlag(11, true);
    reasons.ElementForDate(CSDate(2027, 1)).SetFlag(8, true);
    reasons.ElementForDate(CSDate(2028, 1)).SetFlag(127, true);

    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new CommaDecimals));
    WriteProjectionCsv(doc, out);

    const std::string header = "Year,\"Total, \"\"Income\"\"\"" + std::string(24, ',') + ",Reasons\n";
    const int netWorthColumn = static_cast<int>(DocSeries::NetWorth);
    EXPECT_EQ(out.str(), header + Row(2026, {{0, "1234567.50"}}, "") +
                             Row(2027, {{0, "1000.00"}, {netWorthColumn, "-2.50"}}, "8 11") + Row(2028, {}, "127"));
}

}  // namespace
