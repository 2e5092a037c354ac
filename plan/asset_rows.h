#pragma once
// The report rows that assets, homes and stock option grants write alike: a
// label of the string database at an indent, then money, minus-money or
// rate cells, and the texts of the numbers the labels quote.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/cell.h"
#include "core/report_def.h"

namespace asset_rows {

// Indents of the label cell, in the report's indent units.
constexpr int32_t kItem = 2;
constexpr int32_t kLine = 4;
constexpr int32_t kSubLine = 6;
// Toolkit fonts: rate-column headings and marked values, section headings,
// an object's name.
constexpr int kMarkedFont = 1;
constexpr int kHeadingFont = 3;
constexpr int kNameFont = 4;

// A detail row of database text id (filled with texts) at the indent.
inline void Label(CReportDef& report, uint32_t id, int32_t indent, std::initializer_list<std::string_view> texts = {}) {
    report.NewRow(kRowDetail);
    report.AddDbFormatCell(id, texts);
    report.SetCellIndent(indent);
}

inline void Heading(CReportDef& report, uint32_t id) {
    Label(report, id, kItem);
    report.SetCellFont(kHeadingFont);
}

inline void Name(CReportDef& report, const std::string& name) {
    report.NewRow(kRowDetail);
    report.AddTextCell(name);
    report.SetCellFont(kNameFont);
}

inline void Money(CReportDef& report, CCell amount) { report.AddMoneyCell(amount.Get(), true, 0, false); }

inline void Minus(CReportDef& report, CCell amount) { report.AddMinusMoneyCell(amount.Get()); }

inline void Marked(CReportDef& report) { report.SetCellFont(kMarkedFont); }

inline void Blank(CReportDef& report) { report.NewRow(kRowPlain); }

// A figure quoted in a label: a percentage or an amount.
std::string NumberText(CCell value);

}  // namespace asset_rows
