/*
 * Implements a growable array of fixed-size elements kept in one byte buffer, with count and
 * capacity held as 16-bit numbers. What an element needs is left to the copy, construct, destroy
 * and move hooks, whose versions here treat it as plain bytes. Growing, inserting, copying and
 * loading all go through SetSize, which zeroes new slots before constructing them. A move hands an
 * element over without constructing or destroying it, so the bytes left behind must be overwritten
 * or dropped, never destroyed.
 */
#include "core/gen_obj_array.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CGenObjA, CModelObj, CGenObjA::kSchema)

namespace {
std::unique_ptr<uint8_t[]> Allocate(int elements, int elementSize) {
    const size_t bytes = static_cast<size_t>(elements) * static_cast<size_t>(elementSize);
    // The bytes are left uninitialized, so slots must pass through ZeroAndConstruct or receive
    // moved elements before use. A request for no bytes still gets a one-byte buffer.
    return std::make_unique_for_overwrite<uint8_t[]>(bytes == 0 ? 1 : bytes);
}
}  // namespace

CGenObjA::CGenObjA(const CGenObjA& other)
    : CModelObj(other), m_growBy(other.m_growBy), m_elementSize(other.m_elementSize) {
    // While this constructor runs, hook calls reach the versions of CGenObjA, so the elements are
    // copied as plain bytes whatever a derived list defines.
    Copy(other);
}

CGenObjA::~CGenObjA() {
    // Derived lists run RemoveAll in their own destructors, while their hooks
    // still exist; what is left here are plain records.
    RemoveAll();
}

// Keeps each count within 0 to 32767, so that the casts to int16_t in SetSize lose nothing;
// SetSize calls it before changing anything.
void CGenObjA::CheckCount(int count) {
    if (count < 0 || count > std::numeric_limits<int16_t>::max()) throw std::bad_alloc();
}

void CGenObjA::Copy(const CGenObjA& other) {
    if (&other == this) return;
    SetInUse(other.GetInUse());
    RemoveAll();
    SetSize(other.m_count);
    for (int i = 0; i < m_count; ++i) CopyElement(other.GetAt(i), GetAt(i));
}

void CGenObjA::ZeroAndConstruct(int from, int to) {
    if (to <= from) return;
    std::memset(GetAt(from), 0, static_cast<size_t>(to - from) * m_elementSize);
    for (int i = from; i < to; ++i) ConstructElement(GetAt(i));
}

void CGenObjA::SetSize(int count, int growBy) {
    CheckCount(count);
    // A growBy of -1 keeps the present growth step.
    if (growBy != -1) m_growBy = static_cast<int16_t>(growBy);

    // Unlike RemoveAll, a size of 0 also gives the buffer back.
    if (count == 0) {
        for (int i = 0; i < m_count; ++i) DestroyElement(GetAt(i));
        m_data.reset();
        m_count = m_capacity = 0;
        return;
    }
    if (m_data == nullptr) {
        m_data = Allocate(count, m_elementSize);
        m_capacity = m_count = static_cast<int16_t>(count);
        ZeroAndConstruct(0, count);
        return;
    }
    if (count > m_capacity) {
        // Grows by at least the growth step: with capacity 10 and step 5, a count of 11 gives
        // capacity 15, while a count of 20 gives exactly 20.
        int capacity = m_capacity + m_growBy > count ? m_capacity + m_growBy : count;
        // Near the 16-bit limit the step is given up and the capacity is just the count, which
        // CheckCount has already passed.
        if (capacity > std::numeric_limits<int16_t>::max()) capacity = count;
        std::unique_ptr<uint8_t[]> data = Allocate(capacity, m_elementSize);
        MoveElements(data.get(), m_data.get(), m_count);
        // Frees the old buffer without destroying its elements, since they now live in the new
        // one.
        m_data = std::move(data);
        m_capacity = static_cast<int16_t>(capacity);
        const int oldCount = m_count;
        m_count = static_cast<int16_t>(count);
        ZeroAndConstruct(oldCount, count);
        return;
    }
    if (count > m_count) {
        const int oldCount = m_count;
        m_count = static_cast<int16_t>(count);
        ZeroAndConstruct(oldCount, count);
    } else {
        for (int i = count; i < m_count; ++i) DestroyElement(GetAt(i));
        std::memset(GetAt(count), 0, static_cast<size_t>(m_count - count) * m_elementSize);
        m_count = static_cast<int16_t>(count);
    }
}

void CGenObjA::FreeExtra() {
    if (m_count == m_capacity) return;
    if (m_count == 0) {
        m_data.reset();
        m_capacity = 0;
        return;
    }
    // Allocates before touching any member, so a failed allocation leaves the list as it was.
    std::unique_ptr<uint8_t[]> data = Allocate(m_count, m_elementSize);
    MoveElements(data.get(), m_data.get(), m_count);
    m_data = std::move(data);
    m_capacity = m_count;
}

// Overwrites the slot byte for byte and bypasses the hooks: the old element is not destroyed and
// CopyElement is not asked.
void CGenObjA::SetRaw(int index, const void* bytes) {
    std::memcpy(GetAt(index), bytes, static_cast<size_t>(m_elementSize));
}

void CGenObjA::SetAtGrow(int index, const void* element) {
    // An index beyond the end also creates the slots in between, zeroed and constructed.
    if (index >= m_count) SetSize(index + 1);
    CopyElement(element, GetAt(index));
}

int CGenObjA::Append(const void* element) {
    const int index = m_count;
    SetAtGrow(index, element);
    return index;
}

void CGenObjA::InsertAt(int index, const void* element, int count) {
    if (count <= 0) return;
    if (index < m_count) {
        const int oldCount = m_count;
        SetSize(m_count + count);
        // The newly constructed tail slots are about to receive the moved
        // elements: give them back as raw bytes first.
        for (int i = oldCount; i < m_count; ++i) DestroyElement(GetAt(i));
        // With 5 elements and 2 inserted at index 1, elements 1 to 4 move to slots 3 to 6. Slots 1
        // and 2 then hold leftover bytes of moved elements, so they are zeroed and constructed
        // afresh, not destroyed.
        MoveElements(GetAt(index + count), GetAt(index), oldCount - index);
        ZeroAndConstruct(index, index + count);
    } else {
        SetSize(index + count);
    }
    for (int i = index; i < index + count; ++i) CopyElement(element, GetAt(i));
}

// Closes the gap without destroying the removed elements, so whatever they own must already be
// released or taken over; RemoveAtDestroy releases it first. The capacity stays.
void CGenObjA::RemoveAt(int index, int count) {
    if (count <= 0) return;
    const int tail = m_count - (index + count);
    if (tail > 0) MoveElements(GetAt(index), GetAt(index + count), tail);
    m_count = static_cast<int16_t>(m_count - count);
}

void CGenObjA::RemoveAtDestroy(int index, int count) {
    for (int i = 0; i < count; ++i) DestroyElement(GetAt(index + i));
    RemoveAt(index, count);
}

void CGenObjA::RemoveAll() {
    // Last first; the elements' buffer stays, as removing them one by one
    // would leave it.
    for (int i = m_count - 1; i >= 0; --i) DestroyElement(GetAt(i));
    m_count = 0;
}

void CGenObjA::CopyElement(const void* source, void* target) {
    if (source != target) std::memmove(target, source, static_cast<size_t>(m_elementSize));
}

void CGenObjA::ConstructElement(void*) {}

void CGenObjA::DestroyElement(void*) {}

void CGenObjA::MoveElements(void* target, void* source, int count) {
    if (count > 0) std::memmove(target, source, static_cast<size_t>(count) * m_elementSize);
}

// Handles only the count and growth step, not the contents of the elements; after loading, the
// list holds count freshly constructed slots.
void CGenObjA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CGenObjA));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_count << m_growBy;
    } else {
        int16_t count = 0;
        int16_t growBy = 0;
        ar >> count >> growBy;
        // Checked before RemoveAll, so a bad count or step leaves the present elements in place.
        if (count < 0 || growBy < 0) throw CArchiveException(CArchiveException::generic);
        // Emptying the list first makes SetSize construct every slot anew instead of keeping old
        // elements in the first ones.
        RemoveAll();
        SetSize(count, growBy);
    }
}
