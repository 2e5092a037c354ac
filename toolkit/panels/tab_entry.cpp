/*
 * Searches and counts the rows of a TabEntry table by flags or by page class and value. Each walk
 * ends at the first row whose flags are 0, so a row meant to be found needs at least one flag.
 */
#include "toolkit/panels/tab_entry.h"

#include <cstring>

namespace {

// Flags 0x6 (a hidden tab) match bits 0x2 unless exact is set. Bits of 0 without exact match any
// row.
bool Matches(WORD flags, WORD bits, bool exact) { return exact ? flags == bits : (flags & bits) == bits; }

// Class names are unique, so a record of the name alone matches its class.
bool SameClass(const CRuntimeClass* a, const CRuntimeClass* b) {
    // Two null classes count as the same, so FindTabEntry with a null class finds rows that name
    // none.
    if (a == b) return true;
    return a && b && std::strcmp(a->m_lpszClassName, b->m_lpszClassName) == 0;
}

}  // namespace

WORD FindNthTabEntry(const TabEntry* table, int n, WORD bits, bool exact) {
    if (!table) return kNoTabEntry;
    int seen = 0;
    for (int row = 0; table[row].flags != 0; ++row) {
        if (!Matches(table[row].flags, bits, exact)) continue;
        // Only matching rows advance seen, so n counts matches and not rows; a negative n finds
        // nothing.
        if (seen++ == n) return static_cast<WORD>(row);
    }
    return kNoTabEntry;
}

int CountTabEntries(const TabEntry* table, int rowCount, WORD bits, bool exact) {
    if (!table || rowCount <= 0) return 0;
    int count = 0;
    // The end row stops the count even when rowCount is larger than the table.
    for (int row = 0; row < rowCount && table[row].flags != 0; ++row)
        if (Matches(table[row].flags, bits, exact)) ++count;
    return count;
}

int CountMatchingEntries(const TabEntry* table, WORD bits) {
    if (!table) return 0;
    int count = 0;
    for (int row = 0; table[row].flags != 0; ++row)
        if (Matches(table[row].flags, bits, false)) ++count;
    return count;
}

WORD FindTabEntry(const TabEntry* table, const CRuntimeClass* pageClass, DWORD value) {
    if (!table) return kNoTabEntry;
    for (int row = 0; table[row].flags != 0; ++row)
        if (SameClass(table[row].pageClass, pageClass) && table[row].value == value) return static_cast<WORD>(row);
    return kNoTabEntry;
}

const CRuntimeClass* ResolvePageClass(const CRuntimeClass* pageClass) {
    if (!pageClass || pageClass->m_pfnCreateObject) return pageClass;
    return CRuntimeClass::FromName(pageClass->m_lpszClassName);
}

int CountTabRows(const TabEntry* table) {
    int count = 0;
    while (table && table[count].flags != 0) ++count;
    return count;
}
