#pragma once
// Report rows as text for the comparisons of the plan-object tests.

#include <string>
#include <vector>

#include "core/report_def.h"

using Lines = std::vector<std::string>;

// The report's rows, each "<type>:" and its cells joined by "/".
inline Lines ReportLines(const CReportDef& report) {
    Lines lines;
    for (int i = 0; i < report.GetRowCount(); ++i) {
        std::string line = std::to_string(report.GetRow(i).type) + ":";
        for (const CReportCell& cell : report.GetRow(i).cells) line += cell.text + "/";
        lines.push_back(line);
    }
    return lines;
}

// Entry n of the fixture string database, unfilled.
inline std::string Db(int n) { return "<" + std::to_string(n) + "|%1|%2|%3|%4|%5>"; }
