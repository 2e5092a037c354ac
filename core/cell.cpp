#include "core/cell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/archive.h"

double RoundToNearest(double x) {
    // Halves away from zero, like floor(x + 0.5) / ceil(x - 0.5), but without
    // the inexact addition that turns 0.49999999999999994 into 1.
    return std::round(x);
}

void CCell::Round() { m_value = RoundToNearest(m_value); }

CCell CCell::Rounded() const { return CCell(RoundToNearest(m_value)); }

bool CCell::HasMoreDecimalsThan(int decimals) const {
    // The question is about the decimal figure the user typed, which a double
    // holds only approximately: 0.29 x 100 gives 28.999999999999996. A
    // distance from the nearest whole number within a few units of the last
    // place is representation error, not a further decimal.
    const double scaled = std::fabs(m_value * std::pow(10.0, decimals - 1));
    const double fraction = std::fabs(scaled - std::round(scaled));
    return fraction > 4.0 * std::numeric_limits<double>::epsilon() * std::max(scaled, 1.0);
}

CArchive& operator<<(CArchive& ar, const CCell& cell) { return ar << cell.Get(); }

CArchive& operator>>(CArchive& ar, CCell& cell) {
    double value = 0.0;
    ar >> value;
    cell.Set(value);
    return ar;
}
