#pragma once
// Report rows as text for the comparisons of the tests that compose
// reports, with or without each cell's looks, and a comparison that names
// the first row that differs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/report_def.h"

using Lines = std::vector<std::string>;

// What a row's line says of each cell: the text alone, or the text and,
// where they are not the engine's defaults, the cell's font, alignment,
// colour and indent: "Title{font 21}", "<576|...>{colour 255,0,0}".
enum class CellDetail { Text, Looks };

inline std::string CellLooks(const CReportCell& cell) {
    std::vector<std::string> parts;
    if (cell.font) parts.push_back("font " + std::to_string(*cell.font));
    if (cell.alignment != kAlignDefault) parts.push_back("align " + std::to_string(cell.alignment));
    if (cell.colour != kEngineColour)
        parts.push_back("colour " + std::to_string(cell.colour & 0xFF) + "," + std::to_string(cell.colour >> 8 & 0xFF) +
                        "," + std::to_string(cell.colour >> 16 & 0xFF));
    if (cell.indent != -1) parts.push_back("indent " + std::to_string(cell.indent));
    if (parts.empty()) return std::string();
    std::string looks = "{" + parts[0];
    for (size_t i = 1; i < parts.size(); ++i) looks += ", " + parts[i];
    return looks + "}";
}

// The report's rows, each "<type>:" and its cells joined by "/". An object
// row shows the control it embeds, "[CEFReportCtl 10]".
inline Lines ReportLines(const CReportDef& report, CellDetail detail = CellDetail::Text) {
    Lines lines;
    for (int i = 0; i < report.GetRowCount(); ++i) {
        const CReportRow& row = report.GetRow(i);
        std::string line = std::to_string(row.type) + ":";
        if (row.embedded) line += "[" + row.embedded->className + " " + std::to_string(row.embedded->reportId) + "]";
        for (const CReportCell& cell : row.cells)
            line += cell.text + (detail == CellDetail::Looks ? CellLooks(cell) : std::string()) + "/";
        lines.push_back(line);
    }
    return lines;
}

// Equal lines, or the first row that differs, expected and found.
inline ::testing::AssertionResult SameLines(const Lines& expected, const Lines& found) {
    const size_t common = std::min(expected.size(), found.size());
    for (size_t i = 0; i < common; ++i)
        if (expected[i] != found[i])
            return ::testing::AssertionFailure()
                   << "row " << i << ":\n  expected " << expected[i] << "\n  found    " << found[i];
    if (expected.size() != found.size())
        return ::testing::AssertionFailure()
               << expected.size() << " rows expected, " << found.size() << " found; row " << common << ": "
               << (expected.size() > common ? "expected " + expected[common] : "found " + found[common]);
    return ::testing::AssertionSuccess();
}

// Entry n of the fixture string database, unfilled.
inline std::string Db(int n) { return std::string("<").append(std::to_string(n)).append("|%1|%2|%3|%4|%5>"); }
