// Reading TAXRATES.TBL. The file is read line by line as the table has always
// been read: into a buffer of 1,024 characters in text mode, so a line gives
// at most 1,023 characters (its line feed included), the rest of a longer
// line being read as the next line, and CR LF reads as LF.
//
// Lines: header, data year, region count, bracket count, the bracket bounds,
// then per region its name and the rate lines of tables A, B and C. Numbers
// on a line are fields separated by "," or "=" outside double quotes.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/text_fields.h"
#include "core/text_to_amount.h"
#include "platform/base/file.h"
#include "tax/tax_rate_table.h"
#include "tax/tax_rate_texts.h"

namespace {

constexpr size_t kLineBuffer = 1024;

class CTextLineReader {
public:
    explicit CTextLineReader(CFile& file) : m_file(file) {}

    // False at the end of the file, when nothing was left to read. A read
    // error of the file is thrown on (CFileException).
    bool ReadLine(std::string& line) {
        line.clear();
        while (line.size() < kLineBuffer - 1) {
            int c = Next();
            if (c < 0) break;
            if (c == '\r' && Peek() == '\n') c = Next();
            line.push_back(static_cast<char>(c));
            if (c == '\n') break;
        }
        if (line.empty()) return false;
        // The line was a C string: a NUL byte ends it.
        line.erase(std::min(line.find('\0'), line.size()));
        return true;
    }

private:
    int Peek() {
        if (m_position == m_size) {
            m_size = m_file.Read(m_buffer.data(), m_buffer.size());
            m_position = 0;
            if (m_size == 0) return -1;
        }
        return static_cast<unsigned char>(m_buffer[m_position]);
    }
    int Next() {
        const int c = Peek();
        if (c >= 0) ++m_position;
        return c;
    }

    CFile& m_file;
    std::array<char, 4096> m_buffer{};
    size_t m_position = 0;
    size_t m_size = 0;
};

// The line without its trailing line feeds and a carriage return before
// them (a line of a CR LF file read without text mode).
std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A decimal integer as the C library's atoi reads it: leading white space,
// an optional sign, then digits up to the first other character; no digits
// give 0. Values beyond 32 bits stop at the limit of their sign.
int32_t ReadInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// A count the table can hold: from 1 to its limit. A negative count read as
// an unsigned number is far above the limit; a count of 0 would leave the
// lookups without a last region or bracket.
bool IsCountWithin(uint32_t count, uint32_t limit) { return count >= 1 && count <= limit; }

template <size_t N>
void ReadFields(const std::string& line, uint32_t count, std::array<CCell, N>& into) {
    size_t start = 0;
    for (uint32_t i = 0; i < count; ++i) {
        into[i] = TextToAmount(std::string_view(line).substr(start));
        start = NextCsvField(line, start);
    }
}

}  // namespace

CTaxRateTable::CTaxRateTable(const std::string& path) {
    CFile file;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        Load(file);
    else
        InstallDefault();
}

CTaxRateTable::CTaxRateTable(CFile& file) { Load(file); }

void CTaxRateTable::Load(CFile& file) {
    Clear();
    bool read = false;
    // A file that cannot be read to the end is as defective as one that is
    // cut short: start-up goes on with the default table.
    try {
        read = ReadFrom(file);
    } catch (const CFileException&) {}
    if (!read) InstallDefault();
}

bool CTaxRateTable::ReadFrom(CFile& file) {
    CTextLineReader reader(file);
    std::string header, year, regions, brackets;
    if (!reader.ReadLine(header) || !reader.ReadLine(year) || !reader.ReadLine(regions) || !reader.ReadLine(brackets))
        return false;
    const auto regionCount = static_cast<uint32_t>(ReadInteger(regions));
    const auto bracketCount = static_cast<uint32_t>(ReadInteger(brackets));
    if (WithoutLineEnd(header) != TaxRateText(kTaxRateHeaderId) || !IsCountWithin(regionCount, kMaxRegions) ||
        !IsCountWithin(bracketCount, kMaxBrackets))
        return false;
    m_dataYear = static_cast<int16_t>(ReadInteger(year));
    m_regionCount = regionCount;
    m_bracketCount = bracketCount;

    std::string line;
    if (!reader.ReadLine(line)) return false;
    ReadFields(line, bracketCount, m_bounds);
    for (uint32_t r = 0; r < regionCount; ++r) {
        if (!reader.ReadLine(line)) return false;
        m_regionNames.push_back(WithoutLineEnd(line));
        for (Rates* rates : {&m_rateA, &m_rateB, &m_rateC}) {
            if (!reader.ReadLine(line)) return false;
            ReadFields(line, bracketCount, (*rates)[r]);
        }
    }
    return true;
}
