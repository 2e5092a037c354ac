/*
 * Archives a flag set as its four words in index order; loading rebuilds it bit by bit and
 * replaces the target only after the last read.
 */
#include "core/flag_set.h"

#include "platform/base/archive.h"

CArchive& operator<<(CArchive& ar, const CFlagSet& set) {
    for (int i = 0; i < 4; ++i) ar << set.Word(i);
    return ar;
}

CArchive& operator>>(CArchive& ar, CFlagSet& set) {
    CFlagSet loaded;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = 0;
        ar >> word;
        for (int bit = 0; bit < 32; ++bit)
            if ((word >> bit) & 1u) loaded.Set(i * 32 + bit);
    }
    set = loaded;
    return ar;
}
