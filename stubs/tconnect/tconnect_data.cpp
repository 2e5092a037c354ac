/*
 * Turns the text of the data file into a TConData, or into the line and wording of the first
 * fault. ReadTConData walks the lines: a "[name] count" line picks an entry of Sections(), and
 * each row under it is split at its bars, wrapped in a CFieldReader and handed to that entry's
 * read function. The read functions take their fields strictly in column order and append one row,
 * or set one header field or error text. A fault anywhere is thrown as a BadLine and ends the
 * reading, so the caller gets whole data or none.
 */
#include "stubs/tconnect/tconnect_data.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/base/codepage.h"
#include "stubs/tconnect/tconnect_layout.h"

namespace {

// A fault found while reading; caught once, at the top, so that nothing
// half-read leaves the reader.
struct BadLine {
    std::string what;
};

// Cuts blanks and tabs only, so a carriage return has to be taken off before. The result is a view
// into the caller's text, empty when there is nothing but blanks.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// n bars give n + 1 fields, empty ones included: "7 | Food |" gives "7", "Food" and "". There is
// no escape, so a text cannot hold a bar. The fields are views into the line, whose text must
// outlive them.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        fields.push_back(
            Trim(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

// Takes decimal digits with an optional minus, or hexadecimal after 0x; a plus sign or inner
// blanks give nullopt. Hexadecimal is not wrapped to a sign: 0xFFFFFFFF is 4294967295, which a
// signed 32-bit field then refuses.
std::optional<int64_t> ParseInteger(std::string_view text) {
    int base = 10;
    // The size test leaves a bare "0x" to the decimal branch, where parsing stops at the x and the
    // text is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be used up, so "12a" fails although from_chars reads 12 from it. A value
    // too large for 64 bits comes back as an error too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the fields of one record line in order, each checked as it is read.
class CFieldReader {
public:
    // The fields are views, so the text they were cut from must live as long as the reader.
    explicit CFieldReader(std::vector<std::string_view> fields) : m_fields(std::move(fields)) {}

    // Both bounds are allowed values. The message quotes the field as it was written.
    int64_t Integer(const char* what, int64_t low, int64_t high) {
        const std::string_view text = Next();
        const std::optional<int64_t> value = ParseInteger(text);
        if (!value || *value < low || *value > high)
            throw BadLine{std::string(what) + " \"" + std::string(text) + "\" is not a number from " +
                          std::to_string(low) + " to " + std::to_string(high)};
        return *value;
    }
    // Takes the range from T itself, so the cast cannot lose anything: uint8_t accepts 0 to 255
    // and refuses 256. T's limits must fit in int64_t, which rules out uint64_t.
    template <typename T>
    T Whole(const char* what) {
        return static_cast<T>(Integer(what, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    double Real(const char* what) {
        const std::string_view text = Next();
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also accepts "inf" and "nan"; the isfinite test keeps them out of the data.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            throw BadLine{std::string(what) + " \"" + std::string(text) + "\" is not a number"};
        return value;
    }
    // "-" for no value.
    std::optional<double> OptionalReal(const char* what) {
        // Peeks at the field without taking it, hence its own bounds test. Only a lone "-" means
        // no value; "-5" goes on to Real as a negative number.
        if (m_next < m_fields.size() && m_fields[m_next] == "-") {
            ++m_next;
            return std::nullopt;
        }
        return Real(what);
    }
    // A text as the records hold it: Windows-1252, at most `width` bytes.
    std::string Text(const char* what, size_t width) {
        const std::string_view text = Next();
        // Checked before the conversion; a tab inside a text is refused here as well, since Trim
        // only cuts the ends.
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x20) throw BadLine{std::string(what) + " holds a control character"};
        std::string bytes = Utf8ToCp1252(text);
        // The width counts converted bytes: an é takes two bytes in the file's UTF-8 but one in
        // the record.
        if (bytes.size() > width)
            throw BadLine{std::string(what) + " is longer than its " + std::to_string(width) + " bytes"};
        return bytes;
    }
    // Splits at every dash and wants exactly three parts: "2024-03-15" gives 2024, 3 and 15, while
    // a leading minus makes a fourth part and is refused. The ranges also make sure that the casts
    // into TConDate's small fields fit.
    TConDate Date(const char* what) {
        const std::string_view text = Next();
        const std::vector<std::string_view> parts = [&] {
            std::vector<std::string_view> out;
            size_t start = 0;
            for (size_t dash; (dash = text.find('-', start)) != std::string_view::npos; start = dash + 1)
                out.push_back(text.substr(start, dash - start));
            // The part after the last dash, or the whole text when it has no dash.
            out.push_back(text.substr(start));
            return out;
        }();
        std::optional<int64_t> y, m, d;
        if (parts.size() == 3) y = ParseInteger(parts[0]), m = ParseInteger(parts[1]), d = ParseInteger(parts[2]);
        if (!y || !m || !d || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1 || *d > 31)
            throw BadLine{std::string(what) + " \"" + std::string(text) + "\" is not a date yyyy-mm-dd"};
        return TConDate{static_cast<uint8_t>(*d), static_cast<uint8_t>(*m), static_cast<uint16_t>(*y)};
    }

private:
    // Has no bounds test. It relies on ReadTConData having compared the number of fields with the
    // section's, and on each read function taking no more than that.
    std::string_view Next() { return m_fields[m_next++]; }

    std::vector<std::string_view> m_fields;
    size_t m_next = 0;
};

// A key that is missing leaves TConHeader's default, and one given twice keeps its last value.
void ReadHeader(CFieldReader& in, TConData& data) {
    // The header's lines are "key | value"; the key picks the field.
    static const std::map<std::string, std::function<void(CFieldReader&, TConHeader&)>> kKeys = {
        {"challenge", [](CFieldReader& r, TConHeader& h) { h.challenge = r.Whole<uint32_t>("the challenge"); }},
        {"state", [](CFieldReader& r, TConHeader& h) { h.state = r.Whole<uint32_t>("the state"); }},
        {"start program",
         [](CFieldReader& r, TConHeader& h) { h.startProgram = r.Whole<int16_t>("the start answer"); }},
        {"open file",
         [](CFieldReader& r, TConHeader& h) { h.openFile = r.Text("the open file", tcon::kPathSize - 1); }},
    };
    // Taking the key moves the reader on to the value, which the function found for the key then
    // reads by its own type.
    const std::string key = in.Text("the key", 32);
    const auto found = kKeys.find(key);
    if (found == kKeys.end()) throw BadLine{"unknown header key \"" + key + "\""};
    found->second(in, data.header);
}

void ReadCategory(CFieldReader& in, TConData& data) {
    TConCategory row;
    row.id = in.Whole<int32_t>("the category id");
    row.kind = in.Whole<uint16_t>("the kind");
    row.level = in.Whole<uint8_t>("the level");
    // The width is 172 - 15 - 1 = 156 bytes; the byte held back keeps a NUL at the record's end.
    row.name = in.Text("the name", tcon::category::kSize - tcon::category::kName - 1);
    data.categories.push_back(std::move(row));
}

void ReadTransaction(CFieldReader& in, TConData& data) {
    TConTransactionRow row;
    row.date = in.Date("the date");
    row.record.account = in.Whole<uint16_t>("the account id");
    row.record.category = in.Whole<int32_t>("the category id");
    row.record.cents = in.Whole<int32_t>("the amount");
    data.transactions.push_back(row);
}

void ReadAccount(CFieldReader& in, TConData& data) {
    TConAccount row;
    row.id = in.Whole<uint16_t>("the account id");
    row.type = in.Whole<uint16_t>("the type");
    row.code = in.Whole<uint16_t>("the code");
    row.flags = in.Whole<uint16_t>("the flags");
    // 144 - 26 - 1 = 117 bytes, again with room for the NUL.
    row.name = in.Text("the name", tcon::account::kSize - tcon::account::kName - 1);
    data.accounts.push_back(std::move(row));
}

void ReadLoan(CFieldReader& in, TConData& data) {
    TConLoan row;
    row.account = in.Whole<uint16_t>("the account id");
    row.openingCents = in.Whole<int32_t>("the opening amount");
    row.length = in.Whole<int32_t>("the length");
    row.payoff = in.Whole<int32_t>("the payoff time");
    row.paymentsPerYear = in.Whole<uint16_t>("the payments a year");
    // The months get a true range of 1 to 12, not just the width of their byte.
    row.startMonth = static_cast<uint8_t>(in.Integer("the start month", 1, 12));
    row.startYear = in.Whole<uint16_t>("the start year");
    row.balanceMonth = static_cast<uint8_t>(in.Integer("the balance month", 1, 12));
    row.balanceYear = in.Whole<uint16_t>("the balance year");
    row.balanceCents = in.Whole<int32_t>("the balance");
    row.ratePercent = in.Real("the rate");
    row.originalCents = in.Whole<int32_t>("the original balance");
    data.loans.push_back(row);
}

void ReadSecurityType(CFieldReader& in, TConData& data) {
    TConSecurityType row;
    row.id = in.Whole<uint32_t>("the type id");
    // 28 - 6 - 1 = 21 bytes and the NUL.
    row.name = in.Text("the name", tcon::security_type::kSize - tcon::security_type::kName - 1);
    data.securityTypes.push_back(std::move(row));
}

void ReadSecurity(CFieldReader& in, TConData& data) {
    TConHolding row;
    row.security = in.Whole<uint32_t>("the security id");
    // Both texts may fill their field whole, without a NUL.
    row.name = in.Text("the name", tcon::holding::kNameWidth);
    row.symbol = in.Text("the symbol", tcon::holding::kSymbolWidth);
    row.type = in.Whole<uint8_t>("the type id");
    row.assetKind = in.Whole<uint16_t>("the asset kind");
    data.securities.push_back(std::move(row));
}

void ReadPosition(CFieldReader& in, TConData& data) {
    TConPositionRow row;
    row.account = in.Whole<uint16_t>("the account id");
    row.security = in.Whole<uint32_t>("the security id");
    row.quantity = in.OptionalReal("the quantity");
    row.value = in.OptionalReal("the value");
    row.costBasis = in.OptionalReal("the cost basis");
    data.positions.push_back(row);
}

void ReadErrorText(CFieldReader& in, TConData& data) {
    // Read in a statement of its own: in an assignment the right side is evaluated first, so
    // reading both fields in one line would take the text before the status. A status given twice
    // keeps the later text.
    const int16_t status = in.Whole<int16_t>("the status");
    data.errorTexts[status] = in.Text("the text", tcon::kErrorTextSize - 1);
}

void ReadFault(CFieldReader& in, TConData& data) {
    TConFaultRow row;
    row.ordinal = static_cast<int>(in.Integer("the ordinal", 1, 99));
    row.call = static_cast<int>(in.Integer("the call number", 1, 1000000));
    row.status = in.Whole<int16_t>("the status");
    data.faults.push_back(row);
}

struct SectionKind {
    // Must equal the number of fields that read takes, or CFieldReader runs past its end or leaves
    // fields unread.
    size_t fields;
    void (*read)(CFieldReader&, TConData&);
};

const std::map<std::string, SectionKind, std::less<>>& Sections() {
    // std::less<> lets find take a string_view without building a string. The map is static and
    // never changed, so pointers to its entries stay valid.
    static const std::map<std::string, SectionKind, std::less<>> kSections = {
        {"header", {2, ReadHeader}},       {"categories", {4, ReadCategory}}, {"transactions", {4, ReadTransaction}},
        {"accounts", {5, ReadAccount}},    {"loans", {12, ReadLoan}},         {"security types", {2, ReadSecurityType}},
        {"securities", {5, ReadSecurity}}, {"positions", {5, ReadPosition}},  {"errors", {2, ReadErrorText}},
        {"faults", {3, ReadFault}},
    };
    return kSections;
}

// The section a line "[name] count" opens, with its count.
std::pair<const SectionKind*, int64_t> ReadSectionLine(std::string_view line) {
    // Expects a trimmed line that starts with '['. "[loans] 3" has its bracket at 6, so the name
    // is the 5 characters from 1 and the count is 3. Blanks inside the brackets count as part of
    // the name.
    const size_t close = line.find(']');
    if (close == std::string_view::npos) throw BadLine{"a section line needs \"[name] count\""};
    const std::string_view name = line.substr(1, close - 1);
    const auto found = Sections().find(name);
    if (found == Sections().end()) throw BadLine{"unknown section [" + std::string(name) + "]"};
    const std::optional<int64_t> count = ParseInteger(Trim(line.substr(close + 1)));
    // 0 is allowed and declares an empty section; a missing count parses as empty text and is
    // refused.
    if (!count || *count < 0 || *count > 100000) throw BadLine{"the section's count is not a number from 0 to 100000"};
    return {&found->second, *count};
}

}  // namespace

TConReadResult ReadTConData(std::string_view text) {
    TConData data;
    const SectionKind* section = nullptr;
    // Rows the open section still owes. It must be 0 when another section starts and when the text
    // ends.
    int64_t left = 0;
    int sectionLine = 0;
    // Declared outside the try so that the catch can report where reading stopped.
    int lineNumber = 0;
    try {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // A last line without a newline runs to the end of the text; start then passes size()
            // and ends the loop.
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            line = Trim(line);
            // Skipped lines still raise lineNumber but do not use up the section's count. A '#'
            // further along a line is ordinary text.
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '[') {
                if (left > 0) {
                    // Blames the section line that holds the count, not the line where the
                    // shortage showed.
                    lineNumber = sectionLine;
                    throw BadLine{"the section counts more lines than it has"};
                }
                std::tie(section, left) = ReadSectionLine(line);
                sectionLine = lineNumber;
                continue;
            }
            // Catches rows before the first section as well as rows beyond a section's count.
            if (section == nullptr || left == 0) throw BadLine{"a line outside the count of any section"};
            std::vector<std::string_view> fields = SplitFields(line);
            // Must come before the reader is used, as the reader takes fields without testing for
            // the end.
            if (fields.size() != section->fields)
                throw BadLine{"expected " + std::to_string(section->fields) + " fields, found " +
                              std::to_string(fields.size())};
            CFieldReader reader(std::move(fields));
            section->read(reader, data);
            --left;
        }
        // The last section has no section line after it to trigger the same test in the loop.
        if (left > 0) {
            lineNumber = sectionLine;
            throw BadLine{"the section counts more lines than it has"};
        }
    } catch (const BadLine& bad) {
        return {std::nullopt, lineNumber, bad.what};
    }
    return {std::move(data), 0, {}};
}
