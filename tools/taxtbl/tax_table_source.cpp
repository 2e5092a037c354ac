#include "tools/taxtbl/tax_table_source.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>

namespace taxtbl {

namespace {

constexpr const char* kHeader = "BVP 2.0";

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ReadNumber(std::string_view word, double& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

class Parser {
public:
    Parser(const std::string& name, TaxTableSource& table, std::string& error)
        : m_name(name), m_table(table), m_error(error) {}

    bool Line(std::string_view line) {
        ++m_line;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].front() == '#') return true;
        const std::string_view keyword = words[0];
        const std::vector<std::string_view> values(words.begin() + 1, words.end());
        if (keyword == "year") return Year(values);
        if (keyword == "bounds") return Bounds(values);
        if (keyword == "region") return StartRegion(line);
        if (keyword == "A" || keyword == "B" || keyword == "C") return Rates(keyword[0], values);
        return Fail("unknown statement \"" + std::string(keyword) + "\"");
    }

    bool Finish() {
        if (m_table.year == 0) return Fail("no year");
        if (m_table.regions.empty()) return Fail("no region");
        return RegionComplete();
    }

private:
    bool Fail(const std::string& why) {
        m_error = m_name + ":" + std::to_string(m_line) + ": " + why;
        return false;
    }

    bool Year(const std::vector<std::string_view>& values) {
        int year = 0;
        if (values.size() != 1) return Fail("year takes one number");
        const auto [end, error] = std::from_chars(values[0].data(), values[0].data() + values[0].size(), year);
        if (error != std::errc() || end != values[0].data() + values[0].size() || year < 1900 || year > 2999)
            return Fail("year must be a year from 1900 to 2999");
        m_table.year = year;
        return true;
    }

    bool Numbers(const std::vector<std::string_view>& values, std::vector<double>& into) {
        into.clear();
        for (std::string_view word : values) {
            double value = 0;
            if (!ReadNumber(word, value)) return Fail(std::string("\"").append(word).append("\" is not a number"));
            if (value < 0) return Fail("negative number " + std::string(word));
            into.push_back(value);
        }
        return true;
    }

    bool Bounds(const std::vector<std::string_view>& values) {
        if (!m_table.bounds.empty()) return Fail("bounds given twice");
        if (!m_table.regions.empty()) return Fail("bounds must come before the regions");
        if (!Numbers(values, m_table.bounds)) return false;
        if (m_table.bounds.empty() || m_table.bounds.size() > kMaxBrackets)
            return Fail("between 1 and " + std::to_string(kMaxBrackets) + " bounds needed");
        for (size_t i = 1; i < m_table.bounds.size(); ++i) {
            if (m_table.bounds[i] <= m_table.bounds[i - 1]) return Fail("bounds must rise");
        }
        return true;
    }

    bool StartRegion(std::string_view line) {
        if (m_table.bounds.empty()) return Fail("bounds must come before the regions");
        if (!m_table.regions.empty() && !RegionComplete()) return false;
        if (m_table.regions.size() == kMaxRegions) return Fail("more than " + std::to_string(kMaxRegions) + " regions");
        const size_t start = line.find_first_not_of(" \t", line.find("region") + 6);
        if (start == std::string_view::npos) return Fail("region without a name");
        std::string name(line.substr(start));
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        m_table.regions.push_back({name, {}, {}, {}});
        m_next = 'A';
        return true;
    }

    bool Rates(char which, const std::vector<std::string_view>& values) {
        if (m_table.regions.empty()) return Fail("rates before the first region");
        if (which != m_next) return Fail(std::string("expected line ") + m_next);
        Region& region = m_table.regions.back();
        std::vector<double>& rates = which == 'A' ? region.a : which == 'B' ? region.b : region.c;
        if (!Numbers(values, rates)) return false;
        if (rates.size() != m_table.bounds.size())
            return Fail(std::to_string(m_table.bounds.size()) + " rates needed, one a bracket");
        m_next = which == 'C' ? '-' : static_cast<char>(which + 1);
        return true;
    }

    bool RegionComplete() {
        if (m_next != '-') return Fail("region \"" + m_table.regions.back().name + "\" lacks line " + m_next);
        return true;
    }

    const std::string& m_name;
    TaxTableSource& m_table;
    std::string& m_error;
    int m_line = 0;
    char m_next = 'A';
};

void WriteFields(std::ostringstream& out, const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, values[i], std::chars_format::fixed, 2);
        if (i > 0) out << ',';
        out.write(buffer, error == std::errc() ? end - buffer : 0);
    }
    out << '\n';
}

}  // namespace

bool ParseTaxTableSource(std::string_view text, const std::string& name, TaxTableSource& table, std::string& error) {
    table = TaxTableSource();
    Parser parser(name, table, error);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (!parser.Line(text.substr(start, end - start))) return false;
        start = end + 1;
    }
    return parser.Finish();
}

std::string WriteTaxTable(const TaxTableSource& table) {
    std::ostringstream out;
    out << kHeader << '\n' << table.year << '\n' << table.regions.size() << '\n' << table.bounds.size() << '\n';
    WriteFields(out, table.bounds);
    for (const Region& region : table.regions) {
        out << region.name << '\n';
        WriteFields(out, region.a);
        WriteFields(out, region.b);
        WriteFields(out, region.c);
    }
    return out.str();
}

}  // namespace taxtbl
