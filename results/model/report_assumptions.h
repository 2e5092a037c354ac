#pragma once
// Report 101, the assumptions: every input the plan rests on, section by
// section (people and dependants, incomes, economic and tax assumptions,
// planning options, accounts, assets, loans, expenses, pensions and
// portfolios). The plan objects write most rows themselves; the report adds
// the section headings, the group titles and the plan-wide values no object
// owns. It reads inputs only, so it is built over the plan as it stands,
// without a recalculation, and every answer comes from the plan it is given.

#include <string>

#include "core/eff_gen.h"
#include "core/generator_selector.h"

class CMoxDoc;
class CReportDef;

using ReportGroupSelector = GeneratorSelectorOf<CEffGen>;

void BuildAssumptionsReport(CMoxDoc& doc, CReportDef& report);

// A group of plan objects under a title: the title row (kept even when no
// object follows), the rows of every object in use the selector finds (only
// the first with its column headings), then a blank row. Without a title,
// the objects' rows alone.
void AddTitledGroupRows(const std::string& title, ReportGroupSelector& selector, CReportDef& report);
