#pragma once
// The insurance needs page's figures for one person: the total needs the
// last analysis left in the person's needs record, the death benefits of the
// person's policies in force today, and what lies between them with the
// label (string-database entry) that says whether it is a shortfall or an
// excess of coverage.

#include <cstdint>
#include <string>

#include "core/cell.h"

class CMoxDoc;

struct NeedsFigures {
    CCell totalNeeds;
    CCell coverage;
    CCell difference;    // needs less coverage
    CCell shown;         // the difference's absolute value
    uint32_t label = 0;  // the string-database entry of the result's label
};

// Entries 572-575: a shortfall (or none) and an excess, first person and
// spouse.
NeedsFigures ComputeNeedsFigures(const CMoxDoc& doc, bool firstPerson);
// The result's label from the needs and the difference.
uint32_t NeedsResultLabel(bool firstPerson, CCell difference);
// Whether the spouse can be insured: a spouse who is alive today.
bool CanInsureSpouse(const CMoxDoc& doc);
