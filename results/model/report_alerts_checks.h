#pragma once
// The plan alerts' own checks of a plan's data: the assumptions that look
// doubtful (cautions) and the homes owned at the same time (a problem).

#include <cstdint>

class CMoxDoc;
class CReportDef;

// Inflation outside its usual range, an average tax rate of either person
// before or in retirement outside its usual range (the spouse's only in a
// plan with one), a large share of surplus cash swept into the portfolios:
// each a blue lead row and a sentence.
void AddAssumptionCautions(CMoxDoc& doc, CReportDef& report);
// Every pair of the plan's homes whose periods share a month, in list
// order, named in one sentence after one red lead row; nothing when none do.
void AddOverlappingHomesAlert(CMoxDoc& doc, CReportDef& report);

// String table: the long-term inflation rate the inflation caution names.
constexpr uint32_t kUsualInflationId = 6237;
// String database: the inflation caution's words for a rate above and
// below the usual range.
constexpr uint32_t kLowWord = 263;
constexpr uint32_t kHighWord = 264;
