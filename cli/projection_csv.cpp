#include "cli/projection_csv.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string_view>

#include "core/doc_series.h"
#include "core/fixed_format_number.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"

namespace {

// The headings of the first and the last column.
constexpr std::string_view kYearHeading = "Year";
constexpr std::string_view kReasonsHeading = "Reasons";

void AppendNumber(std::string& text, long long number) {
    char buffer[24];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

void WriteField(std::ostream& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << text;
        return;
    }
    out << '"';
    for (char c : text) {
        if (c == '"') out << '"';
        out << c;
    }
    out << '"';
}

void WriteHeader(CMoxDoc& doc, std::ostream& out) {
    WriteField(out, kYearHeading);
    for (int i = 0; i < kDocSeriesCount; ++i) {
        out << ',';
        WriteField(out, doc.GetSeries(static_cast<DocSeries>(i)).GetName());
    }
    out << ',';
    WriteField(out, kReasonsHeading);
    out << '\n';
}

// The year's reason bits as "8 11": the table's year looked up once, not
// once for each of the set's bits.
void AppendReasonsOfYear(std::string& line, const CYearFlagsA& flags, CSDate year) {
    const int index = flags.YearIndex(year);
    if (index < 0 || index >= flags.GetCount()) return;
    const CFlagSet& reasons = flags.At(index).reasons;
    bool first = true;
    for (int bit = 0; bit < CFlagSet::kBits; ++bit) {
        if (!reasons.Test(bit)) continue;
        if (!first) line += ' ';
        first = false;
        AppendNumber(line, bit);
    }
}

void AppendCsvAmount(std::string& text, CCell amount) {
    // An amount times 100 is exact in long double (a double's 53 significant
    // bits times the 5 of 25 x 4 fit in its 64), so rounding it to whole
    // cents, half to even, rounds the amount exactly as the fixed formatting
    // of the standard library does, without its general and slower path.
    static_assert(std::numeric_limits<long double>::digits >= 58);
    const long double cents = std::nearbyint(static_cast<long double>(amount.Get()) * 100);
    if (std::fabs(cents) < 1e18L) {
        long long whole = static_cast<long long>(cents);
        // A tiny negative rounds to zero cents: "0.00", never "-0.00", which
        // would differ from "0.00" between two runs for no reason a reader
        // could see.
        if (whole < 0) {
            text += '-';
            whole = -whole;
        }
        AppendNumber(text, whole / 100);
        const int hundredths = static_cast<int>(whole % 100);
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        text += static_cast<char>('0' + hundredths % 10);
        return;
    }
    text += FixedDecimalsText(amount.Get(), 2);
}

}  // namespace

std::string FormatCsvAmount(CCell amount) {
    std::string text;
    AppendCsvAmount(text, amount);
    return text;
}

void WriteProjectionCsv(CMoxDoc& doc, std::ostream& out) {
    WriteHeader(doc, out);
    const CStrDateA* events = doc.GetEventDateSource();
    const int first = CSDate::StartOfPlan().Resolve(events).GetYear();
    const int last = CSDate::EndOfPlan().Resolve(events).GetYear();
    // Each line is put together as text and handed to the stream whole: a
    // stream's locale could group the digits, and one call a field cost more
    // than the formatting itself.
    std::string line;
    for (int year = first; year <= last; ++year) {
        const CSDate date(year, 1);
        line.clear();
        AppendNumber(line, year);
        for (int i = 0; i < kDocSeriesCount; ++i) {
            line += ',';
            AppendCsvAmount(line, doc.GetSeries(static_cast<DocSeries>(i)).GetAtDate(date));
        }
        line += ",\"";
        AppendReasonsOfYear(line, doc.GetProjection().GetAuditCells(), date);
        line += "\"\n";
        out << line;
    }
}
