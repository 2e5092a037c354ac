#pragma once
// The display options a plan keeps among its desk-top options: the screen's
// in options 5-12 (block 0), the printed plan's in 30-37 (block 1). A page
// loads its options from the plan it shows and, when the user changes them,
// saves back only the fields its presentation offers.
//
// What comes from the plan file is checked as it is read: a step other than
// 1, 2, 5 or 10 (columns divide by it) reads as 1, and a start or end that
// is unset or names no month or event reads as the plan's own start or end.

#include <cstdint>

struct CDisplayOptions;
class CMoxDoc;

// The blocks of desk-top options.
constexpr int kScreenOptions = 0;
constexpr int kPrintedPlanOptions = 1;

// Settings of the tables kept beside the blocks: the month of the first
// column shown, and the person choice (0 both persons, 1 the first person,
// 2 the spouse), and whether the graphs of tax-deferred savings show the
// RRSP alone.
constexpr int kFirstVisibleDateOption = 20;
constexpr int kPersonChoiceOption = 70;
constexpr int kRrspOnlyOption = 71;

// Every field but drillDown from the block's options of the plan; the
// printed plan's block has no monthly option and leaves it. Another block
// (or a plan without desk-top options) changes nothing.
void LoadFromDeskTop(CDisplayOptions& options, const CMoxDoc& plan, int block);
// Writes exactly the fields whose option bit is in the mask (monthly only in
// the screen's block); drillDown is never stored.
void SaveToDeskTop(const CDisplayOptions& options, uint16_t mask, CMoxDoc& plan, int block);
// SaveToDeskTop with the option mask of the report id.
void SaveOptionsForReport(const CDisplayOptions& options, int16_t reportId, CMoxDoc& plan, int block);
