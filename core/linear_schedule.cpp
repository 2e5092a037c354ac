#include "core/linear_schedule.h"

#include "core/archive_block.h"
#include "core/cell_array.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CNumbFct, CModelObj, CNumbFct::kSchema)
IMPLEMENT_SERIAL(CNumbFctA, CGenPtrA, CNumbFctA::kSchema)

CCell CNumbFct::ValueAt(CSDate date) const { return m_value + m_slope * CCell(date.GetYear() - m_start.GetYear()); }

int CNumbFct::FillSeries(CSDate from, CSDate to, int firstIndex, CCellA& series) const {
    const int count = to.GetYear() - from.GetYear();
    CCell value = ValueAt(from);
    for (int i = 0; i < count; ++i) {
        series.SetAtChecked(firstIndex + i, value);
        value += m_slope;
    }
    return count > 0 ? count : 0;
}

void CNumbFct::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CNumbFct));
    CModelObj::Serialize(ar);
    m_start.Serialize(ar);
    if (ar.IsStoring())
        ar << m_value << m_slope;
    else
        ar >> m_value >> m_slope;
}

int CNumbFctA::FindIndex(CSDate date) const {
    for (int i = GetUpperBound(); i >= 0; --i)
        if (FunctionAt(i)->GetStart() <= date) return i;
    return -1;
}

std::optional<CCell> CNumbFctA::ValueAt(CSDate date) const {
    const int index = FindIndex(date);
    if (index < 0) return std::nullopt;
    return FunctionAt(index)->ValueAt(date);
}

CSDate CNumbFctA::InEffectUntil(int index, CSDate pastEnd) const {
    if (index < GetUpperBound() && FunctionAt(index + 1)->GetStart() < pastEnd)
        return FunctionAt(index + 1)->GetStart();
    return pastEnd;
}

void CNumbFctA::FillSeries(CCellA& series) const {
    if (series.IsEmpty()) return;
    const CSDate pastEnd = series.GetEnd().PlusMonths(12);
    // The walk goes by date, not by cell: a function that starts later in a
    // year already begun by another takes that year over from its own start.
    CSDate date = series.GetStart();
    for (int i = 0; i < series.GetCount(); i = series.YearIndex(date)) {
        const int index = FindIndex(date);
        if (index < 0) {
            series.SetAtChecked(i, 0.0);
            date = date.PlusMonths(12);
            continue;
        }
        // The next function starts after the date (FindIndex took the last
        // one on or before it), so the walk always moves forward.
        const CSDate to = InEffectUntil(index, pastEnd);
        // A series sized without its dates has no end to walk to.
        if (!(date < to)) break;
        FunctionAt(index)->FillSeries(date, to, i, series);
        date = to;
    }
}

void CNumbFctA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CNumbFctA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) {
        for (int i = 0; i < GetSize(); ++i) {
            if (!GetAt(i)->IsKindOf(RUNTIME_CLASS(CNumbFct))) throw CArchiveException(CArchiveException::badClass);
        }
    }
}
