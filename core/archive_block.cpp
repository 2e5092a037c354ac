#include "core/archive_block.h"

#include <exception>
#include <typeinfo>

#include "core/plan_archive.h"
#include "platform/base/archive.h"

namespace {

CPlanArchive& AsPlanArchive(CArchive& ar) {
    // Blocks patch their length and skip unread bytes: only the plan archive
    // can do either. A plan's every object opens blocks, always on a plan
    // archive itself: its exact type is a comparison, the cast a search.
    if (typeid(ar) == typeid(CPlanArchive)) return static_cast<CPlanArchive&>(ar);
    auto* plan = dynamic_cast<CPlanArchive*>(&ar);
    if (plan == nullptr) throw CArchiveException(CArchiveException::generic);
    return *plan;
}

}  // namespace

CArchiveBlock::CArchiveBlock(CArchive& ar, uint8_t version, const CRuntimeClass* runtimeClass)
    : m_archive(AsPlanArchive(ar)), m_version(version), m_className(runtimeClass->m_lpszClassName),
      m_schema(runtimeClass->m_wSchema), m_uncaught(std::uncaught_exceptions()) {
    Open();
}

CArchiveBlock::CArchiveBlock(CArchive& ar, uint8_t version, uint16_t schema)
    : m_archive(AsPlanArchive(ar)), m_version(version), m_className("Unknown Class"), m_schema(schema),
      m_uncaught(std::uncaught_exceptions()) {
    Open();
}

void CArchiveBlock::Open() {
    m_start = m_archive.BeginBlock(m_className, m_schema);
    if (m_archive.IsStoring()) {
        m_archive << kStartMarker << uint32_t{0} << kFormat << m_schema << m_version;
        return;
    }
    // From here on a failure leaves the block half open: close the depth
    // count before the error passes on.
    try {
        uint16_t marker = 0;
        m_archive >> marker;
        if (marker != kStartMarker) throw CArchiveException(CArchiveException::generic);
        m_archive >> m_length >> m_format;
        if (m_format != kFormat || m_length < kFrameBytes) throw CArchiveException(CArchiveException::generic);
        uint16_t schema = 0;
        m_archive >> schema;
        if (schema != m_schema) throw CArchiveException(CArchiveException::badSchema);
        m_archive >> m_version;
    } catch (...) {
        m_archive.EndBlock();
        throw;
    }
}

void CArchiveBlock::SkipToEnd() {
    if (m_archive.IsLoading()) m_skip = true;
}

void CArchiveBlock::End() {
    if (m_ended) return;
    m_ended = true;
    Close();
}

CArchiveBlock::~CArchiveBlock() {
    if (m_ended) return;
    if (std::uncaught_exceptions() > m_uncaught) {
        // An error is passing out of the Serialize that opened this block;
        // the archive is abandoned and the first error is the one reported.
        m_archive.EndBlock();
        return;
    }
    try {
        Close();
    } catch (...) {
        m_archive.SetPendingError(std::current_exception());
    }
}

void CArchiveBlock::Close() {
    struct EndOnExit {
        CPlanArchive& ar;
        ~EndOnExit() { ar.EndBlock(); }
    } endBlock{m_archive};

    if (m_archive.IsStoring()) {
        const uint64_t length = m_archive.GetPosition() - m_start + 2;
        if (length > UINT32_MAX) throw CArchiveException(CArchiveException::generic);
        const uint32_t value = static_cast<uint32_t>(length);
        const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
        m_archive.WriteAt(m_start + 2, bytes, sizeof bytes);
        m_archive << kEndMarker;
        return;
    }

    const uint64_t end = m_start + m_length;
    if (m_skip) {
        // Straight to the end marker, which is then tested like any other.
        if (m_archive.GetPosition() + 2 > end) throw CArchiveException(CArchiveException::generic);
        m_archive.SeekTo(end - 2);
    }
    const uint64_t beforeMarker = m_archive.GetPosition();
    if (beforeMarker + 2 > end) throw CArchiveException(CArchiveException::generic);
    if (beforeMarker + 2 < end) {
        // A newer writer's fields that this reader does not know.
        m_archive.SeekTo(end);
        return;
    }
    uint16_t marker = 0;
    m_archive >> marker;
    if (marker != kEndMarker) throw CArchiveException(CArchiveException::generic);
}
