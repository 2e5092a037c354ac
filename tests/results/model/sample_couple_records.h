#pragma once
// The sample couple's projection as the command-line tool records it
// (tests/cli/sample_couple.csv), read by column heading, and a check of the
// values a table or graph shows against it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"

namespace sample_couple_records {

constexpr int kFirstYear = 2026;
constexpr int kLastYear = 2085;

// The recorded column of the CSV, by year.
inline std::map<int, double> Recorded(const std::string& heading) {
    std::ifstream file(std::string(MOX_SAMPLE_RECORDS) + "/sample_couple.csv");
    std::stringstream text;
    text << file.rdbuf();
    const CsvTable table = ParseCsv(text.str());
    std::map<int, double> values;
    if (table.empty()) return values;
    size_t column = 0;
    while (column < table[0].size() && table[0][column] != heading) ++column;
    for (size_t r = 1; r < table.size(); ++r)
        if (column < table[r].size()) values[std::stoi(table[r][0])] = std::stod(table[r][column]);
    return values;
}

// Each column against the record, within the rounding of whole dollars of
// each of the summed series (the five portfolios' balances at most); the
// years step from the first, discounted by the rate a year from it.
inline void ExpectRecorded(const std::vector<double>& shown, const std::map<int, double>& recorded, int step = 1,
                           double discount = 0.0) {
    ASSERT_FALSE(shown.empty());
    for (size_t c = 0; c < shown.size(); ++c) {
        const int year = kFirstYear + static_cast<int>(c) * step;
        SCOPED_TRACE(year);
        ASSERT_TRUE(recorded.count(year));
        const double expected = recorded.at(year) / std::pow(1.0 + discount, year - kFirstYear);
        EXPECT_NEAR(shown[c], expected, 2.5);
    }
}

}  // namespace sample_couple_records
