/*
 * Holds the archive places of three plan fields; both lists share one block helper, which stores a
 * zero count or skips the contents read.
 */
#include "document/pending_records.h"

#include "core/archive_block.h"
#include "platform/base/archive.h"

namespace {

// A list block of version 1: the element count, then the elements.
void SerializeEmptyList(CArchive& ar, uint16_t schema) {
    CArchiveBlock block(ar, 1, schema);
    if (ar.IsStoring())
        ar.WriteCount(0);
    else
        block.SkipToEnd();
}

}  // namespace

void SerializePendingDeskTops(CArchive& ar) { SerializeEmptyList(ar, 0xA6); }

void SerializePendingOnlineAccess(CArchive& ar) { SerializeEmptyList(ar, 391); }

void SerializePendingFpiInfo(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteObject(nullptr);
        return;
    }
    // The read has to happen even though null is expected: it takes the reference out of the
    // archive.
    if (ar.ReadObject(nullptr) != nullptr) throw CArchiveException(CArchiveException::badClass);
}
