#pragma once
// The sample couple's projection as the command-line tool records it
// (tests/cli/sample_couple.csv): one column by its heading, year by year.

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/csv_table.h"

inline std::map<int, double> RecordedSeries(const std::string& heading) {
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
