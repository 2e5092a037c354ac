#pragma once
// CRateChgA: dated rate changes in ascending order of date, at most one per
// month; the rate at a date is that of the last change on or before it.
// A change may be dated at an event of the plan: the months are compared
// once resolved through the plan's event dates, which the caller gives.

#include <cstdint>

#include "core/gen_obj_array.h"
#include "core/growth_rate.h"

class CStrDateA;

class CRateChgA : public CGenObjA {
    DECLARE_SERIAL(CRateChgA)
public:
    static constexpr uint16_t kSchema = 0xAF;

    CRateChgA() : CGenObjA(sizeof(RateChange)) {}
    CRateChgA(const CRateChgA&) = default;
    CRateChgA& operator=(const CRateChgA&) = default;

    RateChange EntryAt(int index) const { return *static_cast<const RateChange*>(GetAt(index)); }
    // The entry with exactly this month, else the last one before it (-1
    // when none is), by bisection.
    int FindIndex(CSDate date, const CStrDateA* events) const;
    // Replaces the entry of the same month or inserts it in order; returns
    // its index.
    int SetRateAt(const RateChange& entry, const CStrDateA* events);
    // The change that applies at the date, or the default change (January
    // 1900, rate 0) when none does.
    const RateChange& RateAt(CSDate date, const CStrDateA* events) const;

    // The list header, then each entry's block (schema 182). Loading refuses
    // entries out of date order.
    void Serialize(CArchive& ar) override;
};
