#pragma once
// RateSpec: every growth, indexing and return rate of a plan. Either a fixed
// rate in tenths of a percent, or a reference to one of the plan's named rates
// (entry 0 is inflation), so that changing the named rate moves every figure
// that refers to it.
//
// RateChange: a rate that applies from a month on.

#include <cstdint>
#include <string_view>

#include "core/cell.h"
#include "core/month_date.h"

class CArchive;
class CNamedRateSource;

class RateSpec {
public:
    static constexpr int16_t kFixed = -1;
    static constexpr int16_t kSchema = 0x72;
    static constexpr int16_t kMaxValid = 1000;  // 100 %

    // Named rate 0 (inflation).
    constexpr RateSpec() = default;
    // A fixed rate: value = rate x 1000, rounded half away from zero. A rate
    // whose thousandths do not fit 16 bits is kept as an out-of-range value of
    // its sign (never wrapped), which IsValid refuses.
    explicit RateSpec(CCell rate);
    explicit RateSpec(double rate) : RateSpec(CCell(rate)) {}

    static RateSpec Fixed(double rate) { return RateSpec(rate); }
    // A fixed rate given in thousandths (35 is 3.5 %), stored unchanged.
    static constexpr RateSpec FixedThousandths(int16_t value) { return RateSpec(kFixed, value); }
    static constexpr RateSpec Named(int16_t index) { return RateSpec(index, 0); }

    constexpr int16_t GetKind() const { return m_kind; }
    constexpr int16_t GetRawValue() const { return m_value; }
    constexpr bool IsFixed() const { return m_kind == kFixed; }
    constexpr bool IsNamed() const { return m_kind >= 0; }

    // The rate as a fraction: value / 1000 for a fixed rate, else the named
    // rate's current value (0 when the plan has no such rate).
    double GetRate() const;
    double GetRate(const CNamedRateSource* rates) const;
    CCell GetValue() const { return CCell(GetRate()); }

    // Any named rate; a fixed rate from 0 to 1000.
    constexpr bool IsValid() const { return m_kind != kFixed || (m_value >= 0 && m_value <= kMaxValid); }

    // Reads a typed rate: a leading number (a percentage, "." as the decimal
    // point whatever the regional settings) gives a fixed rate; a text that
    // begins with no number or with 0 names a plan rate by a prefix of its name
    // ("infl"), or is an empty text or 0 itself (a fixed 0 %). Returns false,
    // leaving an invalid fixed rate, when the text names no rate or its number
    // does not fit 16 bits; a number outside 0-100 parses but IsValid refuses it.
    bool ParseText(std::string_view text);
    bool ParseText(std::string_view text, const CNamedRateSource* rates);

    // Becomes the fixed rate GetRate() + delta (which may lie outside 0-1000).
    RateSpec& Offset(float delta);
    RateSpec& MinusSixPercent() { return Offset(-0.06f); }
    RateSpec& PlusSixPercent() { return Offset(0.06f); }

    // One block of schema 0x72, version 1: kind, then value (16 bits each).
    void Serialize(CArchive& ar);

    friend constexpr bool operator==(const RateSpec&, const RateSpec&) = default;

private:
    constexpr RateSpec(int16_t kind, int16_t value) : m_kind(kind), m_value(value) {}
    static int16_t ThousandthsOf(double rate);

    int16_t m_kind = 0;
    int16_t m_value = 0;
};

// Named rate 0, the rate of the today's-dollars helpers.
constexpr RateSpec DefaultGrowthRate() { return RateSpec(); }

CArchive& SerializeRateSpec(CArchive& ar, RateSpec& rate);

class RateChange {
public:
    static constexpr int16_t kSchema = 182;

    constexpr RateChange() = default;
    constexpr RateChange(CSDate date, CCell rate) : m_date(date), m_rate(rate) {}

    constexpr CSDate GetDate() const { return m_date; }
    constexpr CCell GetRate() const { return m_rate; }
    constexpr void SetDate(CSDate date) { m_date = date; }
    constexpr void SetRate(CCell rate) { m_rate = rate; }

    // One block of schema 182, version 1: the date (its own block), the rate (8 bytes).
    void Serialize(CArchive& ar);

    friend bool operator==(const RateChange& a, const RateChange& b) {
        return a.m_date.GetRaw() == b.m_date.GetRaw() && a.m_rate == b.m_rate;
    }

private:
    CSDate m_date;
    CCell m_rate;
};

// The element of a rate-change list goes by this name there.
using CRateChg = RateChange;

// The rate change that applies when no entry of a list does: January 1900, 0.
const RateChange& DefaultRateChange();
