#include "cli/projection_csv.h"

#include <charconv>
#include <ostream>
#include <string_view>

#include "core/current_plan.h"
#include "core/doc_series.h"
#include "core/flag_set.h"
#include "core/year_flags.h"
#include "document/moxdoc.h"

namespace {

// The headings of the first and the last column.
constexpr std::string_view kYearHeading = "Year";
constexpr std::string_view kReasonsHeading = "Reasons";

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

std::string ReasonsOfYear(const CYearFlagsA& flags, CSDate year) {
    std::string reasons;
    for (int bit = 0; bit < CFlagSet::kBits; ++bit) {
        if (!flags.TestBitAt(year, bit)) continue;
        if (!reasons.empty()) reasons += ' ';
        reasons += std::to_string(bit);
    }
    return reasons;
}

}  // namespace

std::string FormatCsvAmount(CCell amount) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount.Get(), std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    // A tiny negative rounds to "-0.00", which would differ from "0.00"
    // between two runs for no reason a reader could see.
    if (text == "-0.00") text = "0.00";
    return text;
}

void WriteProjectionCsv(CMoxDoc& doc, std::ostream& out) {
    ScopedCurrentPlan current(&doc);
    WriteHeader(doc, out);
    const int first = CSDate::StartOfPlan().Resolve().GetYear();
    const int last = CSDate::EndOfPlan().Resolve().GetYear();
    for (int year = first; year <= last; ++year) {
        const CSDate date(year, 1);
        // Written as text: a stream's locale could group the digits.
        out << std::to_string(year);
        for (int i = 0; i < kDocSeriesCount; ++i)
            out << ',' << FormatCsvAmount(doc.GetSeries(static_cast<DocSeries>(i)).GetAtDate(date));
        out << ",\"" << ReasonsOfYear(doc.GetAuditCells(), date) << "\"\n";
    }
}
