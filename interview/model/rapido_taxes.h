#pragma once
// What the RapidoPlan taxes and inflation page reads and stores: the
// province and each person's average rate of the before-retirement tax
// records, and the plan's inflation. In a RapidoPlan each person's
// after-retirement rate follows the before-retirement rate the page changes,
// or, while the user chose neither, the person's income in the province.

#include <cstdint>

#include "core/cell.h"

class CMoxDoc;

struct RapidoTaxes {
    uint16_t province = 0;
    CCell yourRate;  // fractions
    CCell spouseRate;
    CCell inflation;
    uint16_t yourBracket = 0;
    uint16_t spouseBracket = 0;
};

// The brackets settled as the recalculation settles them, then the
// records' figures and the first named rate. A stored province at or
// beyond the tax table's regions first becomes the first region, set into
// the records (the spouse's only with a spouse), so the rates read are the
// ones the records hold for it.
RapidoTaxes LoadRapidoTaxes(CMoxDoc& doc, bool hasSpouse);
// The rates that differ from the records' into the before-retirement
// records, the province (when one was chosen) into them, the
// after-retirement records as CDocTaxSettings::CarryIntoRetirement carries
// a before rate that changed into them, the inflation; the
// values come back with the rates the records now hold (a
// record in estimate mode recomputes its rate for a new province) and the
// brackets.
void StoreRapidoTaxes(CMoxDoc& doc, bool hasSpouse, RapidoTaxes& values);
// The table's average rate of the province and the bracket, in percent.
CCell StatementRatePercent(uint16_t province, uint16_t bracket);
