#pragma once
// The plan's yearly table as CSV: the projection as a script or a
// spreadsheet reads it, the same bytes on every machine.
//
// A header line, then one line per calendar year of the plan, Start of Plan
// to End of Plan. Columns: "Year"; the 25 computed series in the document's
// member order, headed by their names (the CPP and EI series name their
// person once computed); "Reasons".
// Amounts have "." as the decimal point, two decimals and no grouping,
// whatever the stream's locale; a year a series does not cover reads 0.00.
// The reasons are the numbers of the year's reason bits, ascending and
// separated by single spaces, always in one quoted field ("" when none).
// Lines end with "\n"; a field holding a comma, a quote or a line break is
// quoted with its quotes doubled.

#include <iosfwd>
#include <string>

#include "core/cell.h"

class CMoxDoc;

void WriteProjectionCsv(CMoxDoc& doc, std::ostream& out);

// An amount as the table writes it: "-1234.50"; never "-0.00".
std::string FormatCsvAmount(CCell amount);
