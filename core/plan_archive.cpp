#include "core/plan_archive.h"

#include <cstring>

#include "platform/base/file.h"

CPlanArchive::CPlanArchive(CFile* file, Mode mode) : CArchive(file, mode, kBufferSize) {}

uint64_t CPlanArchive::GetPosition() const {
    const uint64_t filePosition = GetFile()->GetPosition();
    return IsStoring() ? filePosition + BufferedBytes() : filePosition - BufferedBytes();
}

uint64_t CPlanArchive::BeginBlock(const char*, uint16_t) {
    ++m_blockCount;
    ++m_depth;
    return GetPosition();
}

void CPlanArchive::EndBlock() {
    if (m_depth > 0) --m_depth;
}

void CPlanArchive::WriteAt(uint64_t position, const void* bytes, size_t n) {
    const uint64_t filePosition = GetFile()->GetPosition();
    const uint64_t logical = GetPosition();
    if (filePosition <= position && position + n <= logical) {
        std::memcpy(UnwrittenData() + (position - filePosition), bytes, n);
        return;
    }
    Flush();
    CFile* file = GetFile();
    file->Seek(static_cast<int64_t>(position), CFile::begin);
    file->Write(bytes, n);
    file->Flush();
    file->Seek(static_cast<int64_t>(logical), CFile::begin);
}

void CPlanArchive::SeekTo(uint64_t position) { DiscardBufferAndSeek(position); }

void WriteTimeValue(CArchive& ar, int32_t time) { ar << time; }

int32_t ReadTimeValue(CArchive& ar) {
    int32_t time = 0;
    ar >> time;
    return time;
}
