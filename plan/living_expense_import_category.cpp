/*
 * Stores imported living-expense categories and finds them by key with a binary search over their
 * list.
 */
#include "plan/living_expense_import_category.h"

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CLvImDet, CModelObj, CLvImDet::kSchema)
IMPLEMENT_SERIAL(CLvImDetA, CGenObjA, CLvImDetA::kSchema)

CLvImDet& CLvImDet::operator=(const CLvImDet& other) {
    m_name = other.m_name;
    m_categoryKey = other.m_categoryKey;
    m_parentKey = other.m_parentKey;
    m_annualAmount = other.m_annualAmount;
    return *this;
}

void CLvImDet::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CLvImDet));
    if (ar.IsStoring())
        ar << m_name << m_categoryKey << m_parentKey << m_annualAmount;
    else
        ar >> m_name >> m_categoryKey >> m_parentKey >> m_annualAmount;
}

void CLvImDetA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CLvImDetA));
    CGenObjA::Serialize(ar);
    // The base call comes first because, on loading, the count this loop runs to has to be
    // restored already.
    for (int i = 0; i < GetCount(); ++i) At(i).Serialize(ar);
}

// Needs the elements in ascending category key order. A miss with exact false returns the last
// element below the key: among 10, 20, 30, key 25 gives index 1 and key 5 gives -1.
int16_t CLvImDetA::FindKey(int32_t key, bool exact) const {
    if (GetCount() == 0) return -1;
    int32_t lo = 0;
    int32_t hi = GetCount() - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        const int32_t found = At(mid).GetCategoryKey();
        if (key == found) return static_cast<int16_t>(mid);
        if (key > found)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return exact ? int16_t{-1} : static_cast<int16_t>(hi);
}
