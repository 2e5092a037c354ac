#include "toolkit/panels/tab_entry.h"

namespace {

bool Matches(WORD flags, WORD bits, bool exact) { return exact ? flags == bits : (flags & bits) == bits; }

}  // namespace

WORD FindNthTabEntry(const TabEntry* table, int n, WORD bits, bool exact) {
    if (!table) return kNoTabEntry;
    int seen = 0;
    for (int row = 0; table[row].flags != 0; ++row) {
        if (!Matches(table[row].flags, bits, exact)) continue;
        if (seen++ == n) return static_cast<WORD>(row);
    }
    return kNoTabEntry;
}

int CountTabEntries(const TabEntry* table, int rowCount, WORD bits, bool exact) {
    if (!table || rowCount <= 0) return 0;
    int count = 0;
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

WORD FindTabEntry(const TabEntry* table, const CRuntimeClass* pageClass, DWORD dialogId) {
    if (!table) return kNoTabEntry;
    for (int row = 0; table[row].flags != 0; ++row)
        if (table[row].pageClass == pageClass && table[row].value == dialogId) return static_cast<WORD>(row);
    return kNoTabEntry;
}

int CountTabRows(const TabEntry* table) {
    int count = 0;
    while (table && table[count].flags != 0) ++count;
    return count;
}
