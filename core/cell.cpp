#include "core/cell.h"

#include <cmath>

#include "platform/base/archive.h"

double RoundToNearest(double x) {
    return x >= 0.0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

void CCell::Round() { m_value = RoundToNearest(m_value); }

CCell CCell::Rounded() const { return CCell(RoundToNearest(m_value)); }

bool CCell::HasMoreDecimalsThan(int decimals) const {
    const double scaled = std::fabs(m_value * std::pow(10.0, decimals - 1));
    return scaled != std::floor(scaled);
}

CArchive& operator<<(CArchive& ar, const CCell& cell) { return ar << cell.Get(); }

CArchive& operator>>(CArchive& ar, CCell& cell) {
    double value = 0.0;
    ar >> value;
    cell.Set(value);
    return ar;
}
