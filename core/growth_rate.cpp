/*
 * Holds a rate as a kind and a 16-bit value, and converts it from typed text, fractions and
 * archive data. A fixed rate carries its own thousandths, while a named one carries only an index
 * that GetRate looks up on each call, so it follows later changes to the named rate. The overloads
 * without a rate source use the current one. Input that gives no usable number ends as a negative
 * fixed value, which IsValid refuses.
 */
#include "core/growth_rate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/leading_number.h"
#include "platform/base/archive.h"

namespace {

constexpr int16_t kRefused = std::numeric_limits<int16_t>::min();

// Whole thousandths (or tenths of a percent) that fit 16 bits, or nothing.
bool FitsShort(double value) {
    // NaN fails both comparisons, so it never fits. Callers round first: 32767.4 arrives as 32767
    // and is accepted.
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

// Case-insensitive equality of the first n characters, letters A-Z only.
bool SamePrefix(std::string_view a, std::string_view b, size_t n) {
    // The caller keeps n within both lengths. The casts matter because tolower is undefined for
    // negative char values.
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

int16_t RateSpec::ThousandthsOf(double rate) {
    const double thousandths = RoundToNearest(rate * 1000.0);
    // Must precede the clamp: NaN is not below zero, so it would otherwise become the largest
    // positive value.
    if (std::isnan(thousandths)) return kRefused;
    if (!FitsShort(thousandths))
        return thousandths < 0 ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(thousandths);
}

RateSpec::RateSpec(CCell rate) : m_kind(kFixed), m_value(ThousandthsOf(rate.Get())) {}

double RateSpec::GetRate() const { return GetRate(CurrentNamedRates()); }

double RateSpec::GetRate(const CNamedRateSource* rates) const {
    if (m_kind == kFixed) return m_value / 1000.0;
    // Only a damaged plan can name a rate the plan does not have: no growth.
    if (rates == nullptr || m_kind < 0 || m_kind >= rates->GetCount()) return 0.0;
    return rates->GetRate(m_kind).Get();
}

bool RateSpec::ParseText(std::string_view text) { return ParseText(text, CurrentNamedRates()); }

bool RateSpec::ParseText(std::string_view text, const CNamedRateSource* rates) {
    const bool numeric = BeginsWithNumber(text);
    double number = numeric ? LeadingNumber(text) : 0.0;
    if (number != 0.0) {
        // Without this, 100.04 would round to 1000 tenths and pass as a valid 100 %; as 101 it
        // becomes 1010, which IsValid refuses.
        if (number > 100.0 && number < 101.0) number = 101.0;
        const double tenths = RoundToNearest(number * 10.0);
        if (!FitsShort(tenths)) {
            *this = FixedThousandths(kRefused);
            return false;
        }
        *this = FixedThousandths(static_cast<int16_t>(tenths));
        return true;
    }

    if (rates != nullptr) {
        for (int i = 0; i < rates->GetCount(); ++i) {
            const std::string name = rates->GetName(i);
            // Only the shorter length is compared, so "infl" and "inflation rate" both match a
            // rate named "Inflation". The lowest matching index wins, and an empty text or name
            // matches nothing.
            const size_t m = std::min(text.size(), name.size());
            if (m > 0 && SamePrefix(name, text, m)) {
                *this = Named(static_cast<int16_t>(i));
                return true;
            }
        }
    }

    // An empty text or a zero is a fixed 0 %; a word that names no rate is
    // not a rate at all.
    const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
    if (numeric || blank) {
        *this = FixedThousandths(0);
        return true;
    }
    *this = FixedThousandths(kRefused);
    return false;
}

// A named rate becomes fixed here and stops following its name. For example, 0.035 with -0.06 is
// stored as -25, which IsValid refuses.
RateSpec& RateSpec::Offset(float delta) {
    *this = RateSpec(GetRate() + static_cast<double>(delta));
    return *this;
}

void RateSpec::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, static_cast<uint16_t>(kSchema));
    if (ar.IsStoring()) {
        ar << m_kind << m_value;
    } else {
        ar >> m_kind >> m_value;
        // -1 or a named-rate index; anything else is damage.
        if (m_kind < kFixed) throw CArchiveException(CArchiveException::generic);
    }
}

CArchive& SerializeRateSpec(CArchive& ar, RateSpec& rate) {
    rate.Serialize(ar);
    return ar;
}

void RateChange::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, static_cast<uint16_t>(kSchema));
    m_date.Serialize(ar);
    if (ar.IsStoring())
        ar << m_rate;
    else
        ar >> m_rate;
}

const RateChange& DefaultRateChange() {
    static const RateChange change(CSDate(int16_t{1}), CCell(0.0));
    return change;
}
