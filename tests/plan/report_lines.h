#pragma once
// Report rows as text for the comparisons of the plan-object and report
// tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/report_def.h"

using Lines = std::vector<std::string>;

// What a line shows of each cell: its text, or its text and the attributes
// not left to the engine.
enum class CellDetail { Text, Attributes };

// The attributes a cell sets, in braces ("" for none): font "f3",
// alignment "a2", colour "c#ff0000" (red, green, blue) and indent "i1".
inline std::string CellAttributes(const CReportCell& cell) {
    std::string attributes;
    const auto add = [&](const std::string& attribute) { attributes += (attributes.empty() ? "" : ",") + attribute; };
    if (cell.font) add("f" + std::to_string(*cell.font));
    if (cell.alignment != kAlignDefault) add("a" + std::to_string(cell.alignment));
    if (cell.colour != kEngineColour) {
        char rgb[8];
        std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", cell.colour & 0xFFu, (cell.colour >> 8) & 0xFFu,
                      (cell.colour >> 16) & 0xFFu);
        add(std::string("c#") + rgb);
    }
    if (cell.indent != -1) add("i" + std::to_string(cell.indent));
    return attributes.empty() ? attributes : "{" + attributes + "}";
}

// The report's rows, each "<type>:" and its cells joined by "/", each
// cell's attributes after its text when asked. An object row shows the
// control it embeds, "[CEFReportCtl 10]".
inline Lines ReportLines(const CReportDef& report, CellDetail detail = CellDetail::Text) {
    Lines lines;
    for (int i = 0; i < report.GetRowCount(); ++i) {
        const CReportRow& row = report.GetRow(i);
        std::string line = std::to_string(row.type) + ":";
        if (row.embedded) line += "[" + row.embedded->className + " " + std::to_string(row.embedded->reportId) + "]";
        for (const CReportCell& cell : row.cells)
            line += cell.text + (detail == CellDetail::Attributes ? CellAttributes(cell) : "") + "/";
        lines.push_back(line);
    }
    return lines;
}

// Equal lines, or the first line that differs, with both texts.
inline ::testing::AssertionResult SameLines(const Lines& expected, const Lines& found) {
    const size_t common = std::min(expected.size(), found.size());
    for (size_t i = 0; i < common; ++i)
        if (expected[i] != found[i])
            return ::testing::AssertionFailure()
                   << "line " << i << ": \"" << found[i] << "\", expected \"" << expected[i] << "\"";
    if (expected.size() != found.size()) {
        const bool more = found.size() > expected.size();
        return ::testing::AssertionFailure()
               << found.size() << " lines, expected " << expected.size() << "; line " << common << " "
               << (more ? "found: \"" + found[common] + "\"" : "missing: \"" + expected[common] + "\"");
    }
    return ::testing::AssertionSuccess();
}

// Entry n of the fixture string database, unfilled.
inline std::string Db(int n) { return "<" + std::to_string(n) + "|%1|%2|%3|%4|%5>"; }
