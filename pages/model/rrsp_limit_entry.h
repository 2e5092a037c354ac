#pragma once
// The RRSP limit pages on their model side: a person's record as the page
// shows it (the notice of assessment's limit or a rough estimate from the
// previous year's figures), the year's dollar maximum, the estimate, and
// the store that replaces the plan's record only when a figure changed.

class CMoxDoc;
class CRrspLimitInfo;

struct RrspLimitEntry {
    int method = 0;  // 0 the notice of assessment, 1 the rough estimate
    double previousLimit = 0;
    double earnedIncome = 0;
    double pensionAdjustment = 0;
    double computedLimit = 0;
    double noticeLimit = 0;
};

RrspLimitEntry LoadRrspLimitEntry(const CRrspLimitInfo& record);
// The dollar amount of the application's RRSP cap at today's month,
// rounded; 0 without one.
double RrspDollarMaximum();
// P + min(0.18 E, M) - A, never below 0.
double EstimateRrspLimit(double previousLimit, double earnedIncome, double pensionAdjustment, double maximum);
// The limit the entry gives (the estimate becomes its computed limit) into
// a new record; the person's record is replaced, and its limit series
// marked for recalculation, only when a figure or the method differs from
// it. True when it was replaced.
bool StoreRrspLimitEntry(CMoxDoc& doc, bool firstPerson, RrspLimitEntry& entry, double maximum);
