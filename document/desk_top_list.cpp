/*
 * Stores and loads the list of desk tops as one archive block and finds the frame or the book in
 * it by type rather than by position.
 */
#include "document/desk_top_list.h"

#include "core/archive_block.h"
#include "core/desk_top.h"
#include "core/eff_gen.h"
#include "document/desk_top_book.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CDeskTopA, CGenPtrA, CDeskTopA::kSchema)

namespace {

// The match is by dynamic type in list order, so later elements of the same type are ignored.
template <typename T>
T* FindFirst(const CGenPtrA& list) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (auto* found = dynamic_cast<T*>(list.GetAt(i))) return found;
    return nullptr;
}

}  // namespace

// The try covers the whole body, so an error in opening the block, reading elements or checking
// their class reaches the same handler.
void CDeskTopA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CDeskTopA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CDeskTop));
    block.End();
} catch (...) {
    // A failed load drops what was read so far before the error passes on; a failed save leaves
    // the list untouched.
    if (ar.IsLoading()) RemoveAll();
    throw;
}

CDeskTopFrame* CDeskTopA::GetFirstFrame() const { return FindFirst<CDeskTopFrame>(*this); }

CDeskTopBook* CDeskTopA::GetBook() const { return FindFirst<CDeskTopBook>(*this); }
