/*
 * Finds, replaces and reads dated rates by bisecting a list kept in ascending month order. The
 * same search serves both setting and reading, and it resolves event dates through the table the
 * caller passes, so the list must be in order under that table.
 */
#include "core/rate_chg_array.h"

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CRateChgA, CGenObjA, CRateChgA::kSchema)

int CRateChgA::FindIndex(CSDate date, const CStrDateA* events) const {
    const CSDate wanted = date.Resolve(events);
    int low = 0;
    int high = GetUpperBound();
    while (low <= high) {
        const int mid = (low + high) / 2;
        const CSDate at = EntryAt(mid).GetDate().Resolve(events);
        if (at == wanted) return mid;
        if (wanted > at)
            low = mid + 1;
        else
            high = mid - 1;
    }
    // The loop ends with high just below low, on the last earlier entry: for months 3, 6, 9 and
    // wanted 7, low becomes 2, then high 1. It is -1 if none is earlier.
    return high;
}

int CRateChgA::SetRateAt(const RateChange& entry, const CStrDateA* events) {
    const int i = FindIndex(entry.GetDate(), events);
    if (i >= 0 && EntryAt(i).GetDate() == entry.GetDate()) {
        CopyElement(&entry, GetAt(i));
        return i;
    }
    // Going in right after the last earlier entry keeps the order; index -1 puts it at the front.
    InsertAt(i + 1, &entry, 1);
    return i + 1;
}

const RateChange& CRateChgA::RateAt(CSDate date, const CStrDateA* events) const {
    const int i = FindIndex(date, events);
    return i < 0 ? DefaultRateChange() : *static_cast<const RateChange*>(GetAt(i));
}

void CRateChgA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CRateChgA));
    CGenObjA::Serialize(ar);
    for (int i = 0; i < GetCount(); ++i) {
        auto& entry = *static_cast<RateChange*>(GetAt(i));
        entry.Serialize(ar);
        // The lookups bisect: an unordered list would give wrong rates. An
        // entry dated at an event cannot be judged here: the plan's event
        // dates are rebuilt only after the file has been read.
        if (ar.IsLoading() && i > 0) {
            const CSDate before = EntryAt(i - 1).GetDate();
            const CSDate date = entry.GetDate();
            if (!before.IsNamedDate() && !date.IsNamedDate() && !(before < date))
                throw CArchiveException(CArchiveException::generic);
        }
    }
}
