#include "core/str_date.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <vector>

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CStrDateA, CGenObjA, CStrDateA::kSchema)

namespace {
std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void CStrDate::Copy(const CStrDate& other) {
    m_text = other.m_text;
    m_date = other.m_date;
}

void CStrDate::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, kSchema);
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
    m_date.Serialize(ar);
}

CStrDateA::CStrDateA() : CGenObjA(sizeof(CStrDate)) { SetSize(kCount); }

CStrDateA::CStrDateA(const CStrDateA& other) : CGenObjA(sizeof(CStrDate)) { Copy(other); }

CStrDateA::~CStrDateA() { RemoveAll(); }

int CStrDateA::FindByText(std::string_view text) const {
    if (text.empty()) return -1;
    const std::string typed = Lowered(text);
    const int last = std::min(kTextEvents - 1, GetUpperBound());
    for (int i = 0; i <= last; ++i) {
        if (GetTextAt(i).empty()) continue;
        // Event texts are stored after the partner's substitutions.
        const std::string event = Lowered(GetTextAt(i));
        const bool match = event.size() < typed.size() ? typed.find(event) != std::string::npos
                                                       : event.find(typed) != std::string::npos;
        if (match) return i;
    }
    return -1;
}

void CStrDateA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CStrDateA));
    CGenObjA::Serialize(ar);
    if (ar.IsLoading() && GetCount() != kCount) throw CArchiveException(CArchiveException::generic);
    for (int i = 0; i < GetCount(); ++i) At(i).Serialize(ar);
}

void CStrDateA::CopyElement(const void* source, void* target) {
    static_cast<CStrDate*>(target)->Copy(*static_cast<const CStrDate*>(source));
}

void CStrDateA::ConstructElement(void* element) { new (element) CStrDate(); }

void CStrDateA::DestroyElement(void* element) { static_cast<CStrDate*>(element)->~CStrDate(); }

void CStrDateA::MoveElements(void* target, void* source, int count) {
    if (count <= 0 || target == source) return;
    auto* from = static_cast<CStrDate*>(source);
    auto* to = static_cast<CStrDate*>(target);
    // Through a side buffer, so overlapping ranges need no care.
    std::vector<CStrDate> moved;
    moved.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        moved.push_back(std::move(from[i]));
        from[i].~CStrDate();
    }
    for (int i = 0; i < count; ++i) new (&to[i]) CStrDate(std::move(moved[static_cast<size_t>(i)]));
}
