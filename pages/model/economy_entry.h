#pragma once
// The OAS adjustment and inflation pages on their model side: the OAS
// reduction both people's CPP benefits carry, and what today's $1,000 of
// spending costs at retirement.

class CMoxDoc;

// The first person's reduction as a whole percentage (the page shows it).
double OasReductionPercent(const CMoxDoc& doc);
// Whether a reduction (OAS, CPP) may be stored: cut to a whole percentage,
// 0 to 100.
bool IsReductionPercent(double percent);
// percent x 0.01 into both people's CPP benefits, the spouse's own value
// replaced.
void StoreOasReduction(CMoxDoc& doc, double percent);

// 1000 x (1 + rate)^years; 0 for a rate not above -1.
double InflatedThousand(double rate, int years);
