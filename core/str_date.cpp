/*
 * Holds the plan's events in a list of fixed length, finds them by typed text and stores them. The
 * constructor creates every element at once, so an index stays tied to its event. In the archive
 * each element has its own block inside the list's block, after the base class data.
 */
#include "core/str_date.h"

#include <algorithm>
#include <cctype>
#include <new>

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

CStrDateA::CStrDateA() { SetSize(kCount); }

int CStrDateA::FindByText(std::string_view text) const {
    if (text.empty()) return -1;
    const std::string typed = Lowered(text);
    const int last = std::min(kTextEvents - 1, GetUpperBound());
    // The first match in list order wins: "retire" is shorter than "You Retire" and is found
    // inside it, so a later event with the same word is not reached.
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
    // Checked before the loop below, which trusts the count just read.
    if (ar.IsLoading() && GetCount() != kCount) throw CArchiveException(CArchiveException::generic);
    for (int i = 0; i < GetCount(); ++i) At(i).Serialize(ar);
}
